// The controller's event handling: pressing, tracking, releasing, hovering and
// autoscroll. Its commands, clipboard, drops and text editing are in
// ODControllerCommands.cpp.
#include "kit/ODController.h"

#include "kit/ODEditProperties.h"
#include "kit/ODModel.h"
#include "kit/ODMoveCommand.h"
#include "kit/ODSizeCommand.h"
#include "kit/ODTextComponent.h"
#include "kit/ODViewport.h"
#include "kit/ODViewportHost.h"

#include <algorithm>
#include <cmath>

CODController::CODController(CODViewport* viewport)
    : m_viewport(viewport), m_selection(viewport->model()),
      m_defaults(std::make_unique<CODComponent>()) {
    connect(&m_selection, &CODSelection::changed, this, &CODController::selectionChanged);
    connect(&m_selection, &CODSelection::areaChanged, this,
            [this](const QRect& area) { m_viewport->invalidate(area); });
    CODModel* m = model();
    if (!m)
        return;
    // Connections of this controller's own: another controller of the model keeps its.
    CODCommandProcessor* processor = &m->commandProcessor();
    // The Batch object lives until the handler returns and so spans every selection change that
    // afterExecute() makes. The undo and removal handlers do the same.
    connect(processor, &CODCommandProcessor::executed, this, [this](CODCommand& c) {
        CODSelection::Batch batch(m_selection);
        afterExecute(c);
    });
    connect(processor, &CODCommandProcessor::undone, this, [this](CODCommand& c) {
        CODSelection::Batch batch(m_selection);
        afterUndo(c);
    });
    // The signal comes before the removal, so forgetComponent() can still use the component while
    // dropping pointers to it.
    connect(m, &CODModel::aboutToRemove, this, [this](const CODComponent* c) {
        CODSelection::Batch batch(m_selection);
        forgetComponent(c);
    });
}

CODController::~CODController() = default;

CODModel* CODController::model() const {
    return m_viewport ? m_viewport->model() : nullptr;
}

// A press is offered to its possible targets in a fixed order: the text being edited, a sizing
// handle, a component, then empty space. updateHoverCursor() tests in the same order, so the
// cursor shown matches what a press would do; change the two together.
void CODController::mousePress(const ODMouseEvent& event) {
    CODSelection::Batch batch(m_selection);
    m_lastPos = event.pos;
    m_lastModifiers = event.modifiers;
    if (event.button != ODButton::Left || !model())
        return;
    if (m_editing) {
        // A press inside the edited text moves its cursor. Elsewhere it ends the edit and then
        // goes on as an ordinary press.
        if (m_viewport->logicalToWindow(m_editing->bounds()).contains(event.pos)) {
            placeEditCursor(m_viewport->windowToLogical(event.pos));
            return;
        }
        endTextEdit(true);
    }
    // The placing tools act on the release, in mouseRelease(), and start no tracking.
    if (m_tool != ODTool::Select)
        return;
    // A press while still tracking means the release went astray: drop what it was doing.
    cancelTracking();
    m_pressWindow = event.pos;
    m_pressLogical = m_viewport->windowToLogical(event.pos);
    m_pressModifiers = event.modifiers;
    const bool shift = event.modifiers & ODModifier::Shift;

    CODComponent* handled = nullptr;
    const ODHandle handle = handleAt(event.pos, &handled);
    // Handles come before components, so one that lies over another component can still be
    // grabbed. With Shift they are passed over, leaving the press to extend or reduce the
    // selection.
    if (handle != ODHandle::None && !shift) {
        m_sized = handled;
        m_handle = handle;
        // Starting from the current bounds means a release without movement finds no difference
        // and executes no command.
        m_sizingRect = handled->bounds();
        startTracking(ODTracking::Sizing);
        return;
    }
    CODComponent* hit = componentAt(event.pos);
    if (!hit) {
        if (!shift)
            m_selection.clear();
        // The band starts empty at the press point, which stays its fixed corner. Without Shift
        // the selection was cleared just before; with Shift the band adds to it.
        m_rubberBand = QRect(m_pressLogical, QSize(0, 0));
        startTracking(ODTracking::RubberBand);
        return;
    }
    // Recorded before select() changes the answer, because finishTracking() needs to know whether
    // the component was selected before the press.
    m_pressSelected = m_selection.contains(hit);
    if (shift && m_pressSelected) {
        m_selection.deselect(hit);
        return;
    }
    // Pressing a component that is already selected keeps the others, so that a drag moves them
    // together. With A, B and C selected, a press on B keeps all three; releasing without a drag
    // then leaves just B.
    m_selection.select(hit, shift || m_pressSelected);
    m_pressed = hit;
    startTracking(ODTracking::Pressed);
}

void CODController::mouseMove(const ODMouseEvent& event) {
    m_lastPos = event.pos;
    m_lastModifiers = event.modifiers;
    if (!(event.buttons & ODButton::Left) || !isTracking()) {
        updateHoverCursor(event.pos);
        // The point (-1, -1) lies outside the window, which makes updateAutoscroll() stop the
        // timer.
        updateAutoscroll(QPoint(-1, -1));
        return;
    }
    updateTracking(event.pos, event.modifiers);
    // updateTracking() can end the tracking itself, for instance when nothing in the selection may
    // be moved, so the state is asked again.
    if (isTracking())
        updateAutoscroll(event.pos);
}

void CODController::mouseRelease(const ODMouseEvent& event) {
    CODSelection::Batch batch(m_selection);
    m_lastPos = event.pos;
    m_lastModifiers = event.modifiers;
    if (event.button != ODButton::Left || !model())
        return;
    updateAutoscroll(QPoint(-1, -1));
    switch (m_tool) {
    case ODTool::PlaceText:
        placeText(event.pos);
        return;
    case ODTool::PlaceImage:
        placeImage(event.pos);
        return;
    case ODTool::PlaceSymbol:
        placeSymbol(event.pos);
        return;
    case ODTool::Select:
        break;
    }
    finishTracking(event.modifiers);
    updateHoverCursor(event.pos);
}

void CODController::mouseDoubleClick(const ODMouseEvent& event) {
    CODSelection::Batch batch(m_selection);
    m_lastPos = event.pos;
    if (event.button != ODButton::Left || m_tool != ODTool::Select)
        return;
    // The preceding press may have left a tracking state; dropping it keeps a later release from
    // acting on it after editing has begun.
    cancelTracking();
    auto* text = dynamic_cast<CODTextComponent*>(componentAt(event.pos));
    if (text && text->allows(OD_EDIT_TEXT)) {
        m_selection.select(text);
        beginTextEdit(text);
    }
}

bool CODController::wheel(const ODWheelEvent& event) {
    // The vertical delta takes precedence; the horizontal one counts when there is no vertical
    // movement.
    const int notches = event.angleDelta.y() != 0 ? event.angleDelta.y() : event.angleDelta.x();
    if (notches == 0)
        return false;
    if (event.modifiers & ODModifier::Control) {
        // An ordinary wheel notch is 120 units, so each one scales by 1.25: from 100, one notch up
        // gives 125, two give 156 and one down gives 80. Finer deltas give proportionally smaller
        // factors.
        const double factor = std::pow(1.25, notches / 120.0);
        const int next = int(std::lround(m_viewport->magnificationX() * factor));
        // The point under the pointer stays under it.
        const QPoint anchor = m_viewport->windowToLogical(event.pos);
        if (!m_viewport->zoom(
                qBound(CODViewport::kMinMagnification, next, CODViewport::kMaxMagnification)))
            return false;
        // The anchor was converted before the zoom, so converting it back now shows how far it
        // drifted. If it went from window x 200 to 250, scrolling by 50 brings it back under the
        // pointer.
        m_viewport->scrollBy(m_viewport->logicalToWindow(anchor) - event.pos);
        return true;
    }
    // One notch scrolls 40 pixels against the sign of the delta. Multiplying before dividing keeps
    // fractions of a notch: 30 units give -10, where 30 / 120 alone would be 0.
    const int pixels = -notches * 40 / 120;
    const bool horizontal = (event.modifiers & ODModifier::Shift) || event.angleDelta.y() == 0;
    return m_viewport->scrollBy(horizontal ? QPoint(pixels, 0) : QPoint(0, pixels));
}

void CODController::timer(const ODTimerEvent& event) {
    // A step calls out to the host to repaint, so a timer event that arrives during one is dropped
    // and steps do not nest.
    if (event.id != kAutoscrollTimer || m_inTimer)
        return;
    m_inTimer = true;
    autoscrollStep();
    m_inTimer = false;
}

void CODController::contextMenu(QPoint, bool) {
    // The kit has no menus of its own; applications show theirs here.
}

namespace {
ODCursor toolCursor(ODTool tool) {
    switch (tool) {
    case ODTool::PlaceText:
        return ODCursor::Text;
    case ODTool::PlaceImage:
        return ODCursor::Image;
    case ODTool::PlaceSymbol:
        return ODCursor::Symbol;
    case ODTool::Select:
        break;
    }
    return ODCursor::Arrow;
}
} // namespace

// The edit and the tracking are ended while the old tool is still set, so neither carries over
// into the new one.
void CODController::setTool(ODTool tool) {
    if (m_editing)
        endTextEdit(true);
    cancelTracking();
    m_tool = tool;
    setCursorShape(toolCursor(tool));
}

void CODController::setPendingComponent(std::unique_ptr<CODComponent> component) {
    m_pending = std::move(component);
}

std::unique_ptr<CODComponent> CODController::takePendingComponent() {
    // Moving the pointer out leaves m_pending null, so a second call returns null until another
    // component is set.
    return std::move(m_pending);
}

void CODController::setCursorShape(ODCursor cursor) {
    // The host is told just of changes, since this runs on every hover move. The shape is
    // remembered even without a host.
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    if (m_viewport->host())
        m_viewport->host()->setCursorShape(cursor);
}

void CODController::updateHoverCursor(QPoint windowPoint) {
    if (m_tool != ODTool::Select) {
        setCursorShape(toolCursor(m_tool));
        return;
    }
    if (m_editing && m_viewport->logicalToWindow(m_editing->bounds()).contains(windowPoint)) {
        setCursorShape(ODCursor::IBeam);
        return;
    }
    CODComponent* sized = nullptr;
    switch (handleAt(windowPoint, &sized)) {
    case ODHandle::TopLeft:
    case ODHandle::BottomRight:
        setCursorShape(ODCursor::SizeNwse);
        return;
    case ODHandle::TopRight:
    case ODHandle::BottomLeft:
        setCursorShape(ODCursor::SizeNesw);
        return;
    case ODHandle::Left:
    case ODHandle::Right:
        setCursorShape(ODCursor::SizeWe);
        return;
    case ODHandle::Top:
    case ODHandle::Bottom:
        setCursorShape(ODCursor::SizeNs);
        return;
    case ODHandle::None:
        break;
    }
    CODComponent* hit = componentAt(windowPoint);
    setCursorShape(hit && hit->allows(OD_EDIT_MOVE) ? ODCursor::Move : ODCursor::Arrow);
}

// m_pressed, m_sized and m_moving are raw pointers that would dangle after the removal. Losing one
// component of a move cancels the whole move, and cancelTracking() still calls paintExtent() on
// it, so this has to run before the component is destroyed.
void CODController::forgetComponent(const CODComponent* removed) {
    if (m_editing == removed)
        m_editing = nullptr;
    if (m_pressed == removed || m_sized == removed ||
        std::find(m_moving.begin(), m_moving.end(), removed) != m_moving.end())
        cancelTracking();
}

// Searches from the last component to the first, so the one with the highest index wins where
// several overlap. A component without OD_EDIT_SELECT is passed over and one beneath it can be
// hit. A hit on a group's child returns the group, because hitTest() covers the children and the
// loop visits the model's own components.
CODComponent* CODController::componentAt(QPoint windowPoint) const {
    if (!model())
        return nullptr;
    const QPoint logical = m_viewport->windowToLogical(windowPoint);
    // Converted from pixels so that the tolerance stays the same on screen at different
    // magnifications.
    const int tolerance = m_viewport->pixelsToLogical(CODViewport::kHitTolerance);
    for (int i = model()->componentCount() - 1; i >= 0; --i) {
        CODComponent* c = model()->component(i);
        if (c->allows(OD_EDIT_SELECT) && c->hitTest(logical, tolerance))
            return c;
    }
    return nullptr;
}

std::vector<ODHandle> CODController::handlesOf(const CODComponent* component) const {
    if (!component->allows(OD_EDIT_SIZE))
        return {};
    // An edge handle changes one dimension alone, so a component that may not stretch gets the
    // corners.
    if (!component->allows(OD_EDIT_STRETCH))
        return {ODHandle::TopLeft, ODHandle::TopRight, ODHandle::BottomRight, ODHandle::BottomLeft};
    return {ODHandle::TopLeft,     ODHandle::Top,    ODHandle::TopRight,   ODHandle::Right,
            ODHandle::BottomRight, ODHandle::Bottom, ODHandle::BottomLeft, ODHandle::Left};
}

QPoint CODController::handlePosition(const QRect& b, ODHandle handle) {
    // odRight() and odBottom() give the true edges: x 10 with width 50 puts the right handles at
    // 60, where QRect::right() would say 59.
    const int l = b.x(), t = b.y(), r = odRight(b), bt = odBottom(b);
    const int cx = l + b.width() / 2, cy = t + b.height() / 2;
    switch (handle) {
    case ODHandle::TopLeft:
        return {l, t};
    case ODHandle::Top:
        return {cx, t};
    case ODHandle::TopRight:
        return {r, t};
    case ODHandle::Right:
        return {r, cy};
    case ODHandle::BottomRight:
        return {r, bt};
    case ODHandle::Bottom:
        return {cx, bt};
    case ODHandle::BottomLeft:
        return {l, bt};
    case ODHandle::Left:
        return {l, cy};
    case ODHandle::None:
        break;
    }
    return {l, t};
}

// Works in window pixels, so handles keep their size at different magnifications. The selection is
// searched from its end, so the last component in it wins where handles overlap. When nothing is
// hit, *component is left unchanged.
ODHandle CODController::handleAt(QPoint windowPoint, CODComponent** component) const {
    const int reach = CODViewport::kHandleSize / 2 + 1;
    for (auto it = m_selection.components().rbegin(); it != m_selection.components().rend(); ++it) {
        for (ODHandle h : handlesOf(*it)) {
            const QPoint p = m_viewport->logicalToWindow(handlePosition((*it)->bounds(), h));
            if (qAbs(p.x() - windowPoint.x()) <= reach && qAbs(p.y() - windowPoint.y()) <= reach) {
                if (component)
                    *component = *it;
                return h;
            }
        }
    }
    return ODHandle::None;
}

// True while the component is being moved, but not while merely pressed or once the state is
// DraggingOut. Code that enters or leaves Moving therefore has to invalidate the original places
// as well.
bool CODController::isHidden(const CODComponent* component) const {
    return m_tracking == ODTracking::Moving &&
           std::find(m_moving.begin(), m_moving.end(), component) != m_moving.end();
}

// The area of the current feedback in logical units. It depends on m_tracking and the state's own
// fields, so callers that need the old area must ask before they reset them. The extra unit around
// the two frames covers lines drawn on their edges.
QRect CODController::trackingExtent() const {
    switch (m_tracking) {
    case ODTracking::Moving: {
        QRect area;
        for (const CODComponent* c : m_moving)
            area = area.united(c->paintExtent().translated(m_moveOffset));
        return area;
    }
    case ODTracking::RubberBand:
        return m_rubberBand.adjusted(-1, -1, 1, 1);
    case ODTracking::Sizing:
        return m_sizingRect.adjusted(-1, -1, 1, 1);
    default:
        return QRect();
    }
}

// For Moving, m_moving has to be filled before this call, as the original places are invalidated
// from it. The last extent is emptied so that no area of an earlier tracking is carried along.
void CODController::startTracking(ODTracking tracking) {
    m_tracking = tracking;
    m_lastExtent = QRect();
    if (tracking == ODTracking::Moving)
        for (const CODComponent* c : m_moving)
            m_viewport->invalidate(c->paintExtent());
}

void CODController::updateTracking(QPoint windowPoint, ODModifiers modifiers) {
    const QPoint logical = m_viewport->windowToLogical(windowPoint);
    switch (m_tracking) {
    case ODTracking::Pressed: {
        const QPoint d = windowPoint - m_pressWindow;
        // Measured in window pixels along the larger axis, so a slight shake during a click does
        // not become a move, whatever the magnification.
        if (qMax(qAbs(d.x()), qAbs(d.y())) < kDragThreshold)
            return;
        m_moving = m_selection.movable();
        // Nothing in the selection may be moved: tracking ends, and the rest of this drag is
        // ignored.
        if (m_moving.empty()) {
            m_tracking = ODTracking::None;
            return;
        }
        m_moveOffset = QPoint();
        startTracking(ODTracking::Moving);
        // The event that crosses the threshold already applies its own offset.
        [[fallthrough]];
    }
    case ODTracking::Moving: {
        if (!QRect(QPoint(0, 0), m_viewport->windowSize()).contains(windowPoint)) {
            // The order matters: trackingExtent() gives the moved area just while the state is
            // still Moving. Setting DraggingOut next makes isHidden() false, so the originals
            // reappear, and this is done before dragSelection() takes over.
            m_viewport->invalidate(m_lastExtent.united(trackingExtent()));
            for (const CODComponent* c : m_moving)
                m_viewport->invalidate(c->paintExtent());
            m_tracking = ODTracking::DraggingOut;
            updateAutoscroll(QPoint(-1, -1));
            dragSelection();
            return;
        }
        // Measured from the press point in logical units each time, not summed up from event to
        // event, so snapping errors do not build up and scrolling during the drag is accounted
        // for.
        QPoint delta = logical - m_pressLogical;
        // Shift held while moving keeps to the axis moved along the most.
        if (modifiers & ODModifier::Shift) {
            if (qAbs(delta.x()) >= qAbs(delta.y()))
                delta.setY(0);
            else
                delta.setX(0);
        }
        m_moveOffset = snappedMoveOffset(delta);
        break;
    }
    case ODTracking::RubberBand:
        // Sorting the coordinates keeps the size from going negative when dragging up or left: a
        // press at (100, 100) and a pointer at (40, 130) give a band at (40, 100) of 60 by 30.
        m_rubberBand =
            odRect(qMin(logical.x(), m_pressLogical.x()), qMin(logical.y(), m_pressLogical.y()),
                   qMax(logical.x(), m_pressLogical.x()), qMax(logical.y(), m_pressLogical.y()));
        break;
    case ODTracking::Sizing:
        m_sizingRect = sizedRect(logical);
        break;
    default:
        return;
    }
    const QRect extent = trackingExtent();
    // Repaints both where the feedback was and where it is now; without the old part, traces of it
    // would stay behind.
    m_viewport->invalidate(m_lastExtent.united(extent));
    m_lastExtent = extent;
}

QPoint CODController::snappedMoveOffset(QPoint delta) const {
    if (m_moving.empty())
        return delta;
    if (m_viewport->isSnapToGrid()) {
        // The first component's corner is put on the grid and the others follow by the same
        // offset, keeping their distances. If snapPoint() takes 113 to 120, a corner at 103
        // dragged by 10 moves by 17.
        const QPoint corner = m_moving.front()->bounds().topLeft();
        delta = m_viewport->snapPoint(corner + delta) - corner;
    }
    // Clamping comes after snapping, so staying on the page takes precedence over the grid.
    if (m_keepInside)
        delta = clampToPage(boundsOf(m_moving), delta);
    return delta;
}

// Works from the component's bounds, which stay unchanged until the size command runs, so
// successive moves do not add up. m_sized must be set.
QRect CODController::sizedRect(QPoint p) const {
    const QRect o = m_sized->bounds();
    int l = o.x(), t = o.y(), r = odRight(o), b = odBottom(o);
    const QRect page = model()->pageRect();
    if (m_viewport->isSnapToGrid())
        p = m_viewport->snapPoint(p);
    if (m_keepInside)
        p = QPoint(qBound(page.x(), p.x(), odRight(page)), qBound(page.y(), p.y(), odBottom(page)));
    const ODHandle h = m_handle;
    const bool moveL = h == ODHandle::TopLeft || h == ODHandle::Left || h == ODHandle::BottomLeft;
    const bool moveR =
        h == ODHandle::TopRight || h == ODHandle::Right || h == ODHandle::BottomRight;
    const bool moveT = h == ODHandle::TopLeft || h == ODHandle::Top || h == ODHandle::TopRight;
    const bool moveB =
        h == ODHandle::BottomLeft || h == ODHandle::Bottom || h == ODHandle::BottomRight;
    // Edges move freely when stretching is allowed or when the handle is not a corner. Each stops
    // one unit short of the opposite edge, so the rectangle cannot turn over: with edges at 100
    // and 200, dragging the left one to 250 puts it at 199.
    if (m_sized->allows(OD_EDIT_STRETCH) || !(moveL || moveR) || !(moveT || moveB)) {
        if (moveL)
            l = qMin(p.x(), r - 1);
        if (moveR)
            r = qMax(p.x(), l + 1);
        if (moveT)
            t = qMin(p.y(), b - 1);
        if (moveB)
            b = qMax(p.y(), t + 1);
        return odRect(l, t, r, b);
    }
    // A corner that keeps the proportions: the opposite corner stays, and the larger of
    // the two relative changes wins.
    const int fx = moveL ? r : l, fy = moveT ? b : t;
    // At least 1, as both are divisors below.
    const int ow = qMax(1, o.width()), oh = qMax(1, o.height());
    // The distance from the fixed corner towards the pointer; it would be zero or negative once
    // the pointer crosses that corner, hence the lower limit.
    const int w = qMax(1, moveL ? fx - p.x() : p.x() - fx);
    const int hgt = qMax(1, moveT ? fy - p.y() : p.y() - fy);
    // For a component of 200 by 100 dragged to 300 by 120 the factors are 1.5 and 1.2; 1.5 wins
    // and gives 300 by 150.
    double f = qMax(double(w) / ow, double(hgt) / oh);
    if (m_keepInside) {
        // The room between the fixed corner and the page edge in the direction of growth. Limiting
        // the common factor, not each side, keeps the proportions: with 130 units of height left,
        // the 200 by 100 component stops at 260 by 130.
        const int roomX = moveL ? fx - page.x() : odRight(page) - fx;
        const int roomY = moveT ? fy - page.y() : odBottom(page) - fy;
        f = qMin(f, qMin(double(roomX) / ow, double(roomY) / oh));
    }
    const int nw = qMax(1, int(std::lround(ow * f))), nh = qMax(1, int(std::lround(oh * f)));
    l = moveL ? fx - nw : fx;
    t = moveT ? fy - nh : fy;
    return QRect(l, t, nw, nh);
}

void CODController::finishTracking(ODModifiers modifiers) {
    const ODTracking tracking = m_tracking;
    // Taken before the state is reset, because trackingExtent() returns an empty rectangle without
    // one.
    const QRect last = m_lastExtent.united(trackingExtent());
    // Cleared before any command runs, so that a removal signalled meanwhile finds no tracking to
    // cancel and isHidden() no longer applies.
    m_tracking = ODTracking::None;
    m_lastExtent = QRect();
    m_viewport->invalidate(last);
    switch (tracking) {
    case ODTracking::Pressed:
        // A click on a component of a larger selection makes it the only one.
        if (m_pressed && m_pressSelected && !(modifiers & ODModifier::Shift))
            m_selection.select(m_pressed, false);
        break;
    case ODTracking::Moving: {
        // The list is moved into a local so it stays intact while the command executes, whatever
        // happens to m_moving. The originals were hidden during the move and need repainting even
        // when the offset is zero and no command follows.
        std::vector<CODComponent*> moving = std::move(m_moving);
        for (const CODComponent* c : moving)
            m_viewport->invalidate(c->paintExtent());
        if (!m_moveOffset.isNull())
            execute(std::make_unique<CODMoveCommand>(model(), moving, m_moveOffset));
        break;
    }
    case ODTracking::RubberBand:
        if (m_rubberBand.width() > 0 || m_rubberBand.height() > 0)
            for (int i = 0; i < model()->componentCount(); ++i) {
                CODComponent* c = model()->component(i);
                // A component has to lie wholly inside the band, so touching it is not enough.
                // Matches are added to what is selected already.
                if (m_rubberBand.contains(c->bounds()))
                    m_selection.select(c, true);
            }
        break;
    case ODTracking::Sizing: {
        CODComponent* sized = m_sized;
        m_sized = nullptr;
        // An unchanged rectangle executes no command, so a mere click on a handle adds nothing to
        // undo.
        if (sized && m_sizingRect != sized->bounds()) {
            execute(std::make_unique<CODSizeCommand>(model(), std::vector<CODComponent*>{sized},
                                                     std::vector<QRect>{m_sizingRect}));
            afterSizing();
        }
        break;
    }
    default:
        break;
    }
    m_pressed = nullptr;
    m_sized = nullptr;
    m_moving.clear();
    m_moveOffset = QPoint();
}

// Nothing has to be restored: during tracking just the offset or the sizing rectangle changed, not
// the components. The areas are invalidated first, while the state and m_moving still describe
// them.
void CODController::cancelTracking() {
    if (m_tracking == ODTracking::None)
        return;
    m_viewport->invalidate(m_lastExtent.united(trackingExtent()));
    for (const CODComponent* c : m_moving)
        m_viewport->invalidate(c->paintExtent());
    m_tracking = ODTracking::None;
    m_lastExtent = QRect();
    m_pressed = nullptr;
    m_sized = nullptr;
    m_moving.clear();
    m_moveOffset = QPoint();
    updateAutoscroll(QPoint(-1, -1));
}

void CODController::updateAutoscroll(QPoint windowPoint) {
    const QRect window(QPoint(0, 0), m_viewport->windowSize());
    const QRect inner = window.adjusted(kAutoscrollMargin, kAutoscrollMargin, -kAutoscrollMargin,
                                        -kAutoscrollMargin);
    // Scrolling is wanted in the margin just inside the window edge. A point outside the window
    // does not count, and neither does a press that has not passed the drag threshold.
    const bool wanted = isTracking() && m_tracking != ODTracking::Pressed &&
                        window.contains(windowPoint) && !inner.contains(windowPoint);
    // The timer is touched just on a change; restarting it on every mouse move would keep putting
    // off its next tick.
    if (wanted == m_autoscrolling)
        return;
    m_autoscrolling = wanted;
    if (CODViewportHost* host = m_viewport->host()) {
        if (wanted)
            host->startTimer(kAutoscrollTimer, kAutoscrollInterval);
        else
            host->stopTimer(kAutoscrollTimer);
    }
}

void CODController::autoscrollStep() {
    if (!isTracking() || m_tracking == ODTracking::DraggingOut)
        return;
    const QSize w = m_viewport->windowSize();
    QPoint step;
    // A pointer at rest sends no events, so its last known position decides. In a corner both axes
    // are set and the view scrolls diagonally.
    if (m_lastPos.x() < kAutoscrollMargin)
        step.setX(-kAutoscrollStep);
    else if (m_lastPos.x() >= w.width() - kAutoscrollMargin)
        step.setX(kAutoscrollStep);
    if (m_lastPos.y() < kAutoscrollMargin)
        step.setY(-kAutoscrollStep);
    else if (m_lastPos.y() >= w.height() - kAutoscrollMargin)
        step.setY(kAutoscrollStep);
    // When scrollBy() reports no scrolling, the pointer still marks the same logical point and the
    // tracking needs no update.
    if (step.isNull() || !m_viewport->scrollBy(step))
        return;
    // The pointer stayed where it was in the window, so it now points elsewhere on the page.
    updateTracking(m_lastPos, m_lastModifiers);
    if (CODViewportHost* host = m_viewport->host())
        host->repaintNow();
}
