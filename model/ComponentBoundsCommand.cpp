/*
 * Turns the one typed extent into a rectangle for each selected component, in selection order, and
 * hands these to the base size command. Execute and undo let the base class set the rectangles and
 * then tell the model about the resized components.
 */
#include "model/ComponentBoundsCommand.h"

#include "kit/ODComponent.h"
#include "model/ComponentGeometry.h"
#include "model/TarnCoverModel.h"

#include <QCoreApplication>

namespace {

std::vector<QRect> boundsGiven(const std::vector<CODComponent*>& selection, const QRect& extent) {
    if (selection.size() == 1)
        return {extent};
    // Only the corner of the typed extent counts here: with (100, 50) typed and the selection at
    // (40, 30), each component shifts by (60, 20).
    const QPoint offset =
        extent.topLeft() - CComponentGeometry(selection, QRect()).Extent().topLeft();
    std::vector<QRect> bounds;
    bounds.reserve(selection.size());
    for (const CODComponent* component : selection)
        bounds.push_back(component->bounds().translated(offset));
    return bounds;
}

} // namespace

CComponentBoundsCommand::CComponentBoundsCommand(CTarnCoverModel* model,
                                                 const std::vector<CODComponent*>& selection,
                                                 const QRect& extent)
    : CODSizeCommand(model, selection, boundsGiven(selection, extent)), m_coverModel(model) {}

QString CComponentBoundsCommand::description() const {
    return QCoreApplication::translate("CODCommand", "Position and Size");
}

bool CComponentBoundsCommand::doExecute() {
    if (!CODSizeCommand::doExecute())
        return false;
    // Comes after the base class has succeeded; on failure the model is not told.
    m_coverModel->ImagesResized(components());
    return true;
}

bool CComponentBoundsCommand::doUnexecute() {
    if (!CODSizeCommand::doUnexecute())
        return false;
    m_coverModel->ImagesResized(components());
    return true;
}
