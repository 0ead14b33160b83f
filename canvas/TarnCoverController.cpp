// The controller's layout side: End-to-End, what labels and fields may hold, the context
// menu and dragging the selection out. Putting things on the page is in TarnCoverInsertion.cpp.
#include "canvas/TarnCoverController.h"

#include "canvas/CanvasFeedback.h"
#include "canvas/CanvasMessages.h"
#include "canvas/TarnCoverViewport.h"
#include "kit/ODModel.h"
#include "kit/ODMoveCommand.h"
#include "kit/ODTextComponent.h"
#include "kit/ODViewport.h"
#include "model/CoverTagConverter.h"
#include "model/TarnCoverModel.h"
#include "model/render/CodePage.h"

CTarnCoverController::CTarnCoverController(CTarnCoverViewport* viewport)
    : CODController(viewport), m_coverViewport(viewport) {}

CTarnCoverController::~CTarnCoverController() = default;

CTarnCoverModel* CTarnCoverController::coverModel() const {
    return dynamic_cast<CTarnCoverModel*>(model());
}

void CTarnCoverController::showMessage(const QString& text) const {
    m_coverViewport->feedback().showMessage(text);
}

// End-to-End

bool CTarnCoverController::endToEnd() {
    const std::vector<CODComponent*> movable = selection().movable();
    if (movable.size() < 2)
        return false;
    const QRect first = movable[0]->bounds();
    CODComponent* second = movable[1];
    m_coverViewport->invalidateAll();
    int dx = odRight(first) - second->bounds().x();
    // One unit short of the first's right edge, from whichever side it came.
    if (dx < 0)
        ++dx;
    else if (dx > 0)
        --dx;
    const int dy = first.y() - second->bounds().y();
    if ((dx == 0 && dy == 0) || !model()->canMoveInside({second}, dx, dy))
        return false;
    return execute(std::make_unique<CODMoveCommand>(model(), std::vector<CODComponent*>{second},
                                                    QPoint(dx, dy)));
}

void CTarnCoverController::dragSelection() {
    const std::vector<CODComponent*> dragged = selection().movable();
    CODController::dragSelection();
    // Whatever the drop did, the pictures still on the page sit where their frames are.
    std::vector<CODComponent*> remaining;
    for (CODComponent* component : dragged)
        if (model()->indexOf(component) >= 0)
            remaining.push_back(component);
    if (CTarnCoverModel* cover = coverModel())
        cover->ImagesMoved(remaining);
}

// What labels and fields may hold

bool CTarnCoverController::acceptsTypedText(const QString& text) {
    const QString problem = codePageProblem(text);
    if (problem.isEmpty())
        return true;
    const QRect box = viewport()->logicalToWindow(editPreview()->bounds());
    emit typedTextRefused(problem, QPoint(box.left(), box.bottom() + 1));
    return false;
}

void CTarnCoverController::screenTransferred(
    std::vector<std::unique_ptr<CODComponent>>& components) {
    std::erase_if(components, [this](const std::unique_ptr<CODComponent>& component) {
        QString caption;
        const QString problem = CCoverTagConverter::CharacterProblem(*component, &caption);
        if (!problem.isEmpty())
            showMessage(CanvasMessages::CharacterRefused(caption, problem));
        return !problem.isEmpty();
    });
}

// Context menu

void CTarnCoverController::contextMenu(QPoint windowPoint, bool fromKeyboard) {
    if (isEditingText())
        endTextEdit(true);
    // A right click on a component the selection does not hold makes it the selection, so
    // the menu offers what the user pointed at.
    if (!fromKeyboard) {
        CODComponent* hit = componentAt(windowPoint);
        if (hit && !selection().contains(hit))
            selection().select(hit);
    }
    setCursorShape(ODCursor::Arrow);
    emit contextMenuRequested(windowPoint, !selection().empty());
}
