/*
 * Shifts components by a stored offset and undoes this by shifting them back by the same amount.
 * Merged nudges add up: (1, 0) and then (2, 0) undo together as (-3, 0).
 */
#include "kit/ODMoveCommand.h"

#include "kit/ODComponent.h"

#include <QCoreApplication>

CODMoveCommand::CODMoveCommand(CODModel* model, std::vector<CODComponent*> components,
                               QPoint offset, Merging merging)
    : CODCommand(model), m_offset(offset), m_merging(merging) {
    setComponents(std::move(components));
}

int CODMoveCommand::id() const {
    // Qt never merges commands whose id is -1, so a Never move stays an undo step of its own.
    return m_merging == Merging::Nudges ? OD_CMD_MOVE : -1;
}

bool CODMoveCommand::mergeWith(const QUndoCommand* other) {
    // Only nudges share the id, so other is a nudge too.
    const auto* next = static_cast<const CODMoveCommand*>(other);
    // The lists must match in order as well as in content.
    if (next->components() != components())
        return false;
    m_offset += next->m_offset;
    return true;
}

QString CODMoveCommand::description() const {
    return QCoreApplication::translate("CODCommand", "Move");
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
