/*
 * Gives each listed component a new rectangle, with geometry snapshots taken around the first run:
 * undo restores the earlier one, redo the later.
 */
#include "kit/ODSizeCommand.h"

#include "kit/ODComponent.h"

#include <QCoreApplication>

CODSizeCommand::CODSizeCommand(CODModel* model, std::vector<CODComponent*> components,
                               std::vector<QRect> bounds)
    : CODCommand(model), m_bounds(std::move(bounds)) {
    setComponents(std::move(components));
}

QString CODSizeCommand::description() const {
    return QCoreApplication::translate("CODCommand", "Size");
}

bool CODSizeCommand::doExecute() {
    // Rectangles and components pair up by index, so lists of unequal length are refused before
    // any component changes.
    if (m_bounds.size() != components().size())
        return false;
    if (!m_after.isEmpty()) { // a redo: the first run's result, exactly
        m_after.restore();
        return true;
    }
    m_before = CODGeometrySnapshot(components());
    // normalized() swaps crossed edges, so setBounds gets no negative width or height.
    for (size_t i = 0; i < m_bounds.size(); ++i)
        components()[i]->setBounds(m_bounds[i].normalized());
    m_after = CODGeometrySnapshot(components());
    return true;
}

bool CODSizeCommand::doUnexecute() {
    m_before.restore();
    return true;
}
