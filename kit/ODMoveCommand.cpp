/*
 * Shifts each listed component by one stored offset and undoes that by shifting it back by the
 * negated offset, so no old positions are kept: a move by (5, -3) is undone by (-5, 3).
 */
#include "kit/ODMoveCommand.h"

#include "kit/ODComponent.h"

CODMoveCommand::CODMoveCommand(CODModel* model, std::vector<CODComponent*> components,
                               QPoint offset)
    : CODCommand(model), m_offset(offset) {
    setComponents(std::move(components));
}

QString CODMoveCommand::description() const {
    return QStringLiteral("Move %1 components").arg(components().size());
}

bool CODMoveCommand::doExecute() {
    for (CODComponent* c : components())
        c->moveBy(m_offset.x(), m_offset.y());
    return true;
}

bool CODMoveCommand::doUnexecute() {
    for (CODComponent* c : components())
        c->moveBy(-m_offset.x(), -m_offset.y());
    return true;
}
