/*
 * Stands between Qt and a viewport object it does not own: events from Qt are repacked into plain
 * structs for the viewport's controller, while requests coming back (repaints, cursor, timers,
 * drags, scroll state) are carried out on the scroll area. Two viewports meet here: m_viewport
 * holds the page, and QAbstractScrollArea::viewport() is the inner widget that is painted on. The
 * scroll position travels both ways, through syncScrollBars and scrollContentsBy, and m_syncing
 * keeps one from setting off the other. The controller can be null, so handlers that use it test
 * it first.
 */
#include "canvas/ODViewportWidget.h"

#include "canvas/ODViewportAccessible.h"
#include "kit/ODController.h"
#include "kit/ODViewport.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Buttons without a counterpart, such as the side buttons, become None. So does Qt::NoButton,
// which a move event reports as its button.
ODButton odButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return ODButton::Left;
    case Qt::RightButton:
        return ODButton::Right;
    case Qt::MiddleButton:
        return ODButton::Middle;
    default:
        return ODButton::None;
    }
}

// Several flags can be set at once: left and right held together give both. Held buttons without a
// counterpart are dropped.
ODButtons odButtons(Qt::MouseButtons buttons) {
    ODButtons b;
    if (buttons & Qt::LeftButton)
        b |= ODButton::Left;
    if (buttons & Qt::RightButton)
        b |= ODButton::Right;
    if (buttons & Qt::MiddleButton)
        b |= ODButton::Middle;
    return b;
}

ODModifiers odModifiers(Qt::KeyboardModifiers modifiers) {
    ODModifiers m;
    if (modifiers & Qt::ShiftModifier)
        m |= ODModifier::Shift;
    if (modifiers & Qt::ControlModifier)
        m |= ODModifier::Control;
    if (modifiers & Qt::AltModifier)
        m |= ODModifier::Alt;
    return m;
}

// The position is rounded to whole pixels. On a release, buttons() no longer contains the button
// let go; it is found in button() alone.
ODMouseEvent odMouse(const QMouseEvent* e) {
    return {e->position().toPoint(), odButton(e->button()), odButtons(e->buttons()),
            odModifiers(e->modifiers())};
}

} // namespace

CODViewportWidget::CODViewportWidget(CODViewport* viewport, QWidget* parent)
    : QAbstractScrollArea(parent), m_viewport(viewport) {
    installODViewportAccessible();
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    QWidget* area = QAbstractScrollArea::viewport();
    area->setMouseTracking(true);
    area->setAcceptDrops(true);
    // The viewport paints every pixel; nothing need be erased first.
    area->setAttribute(Qt::WA_OpaquePaintEvent);
    area->setAttribute(Qt::WA_NoSystemBackground);
    m_cursors.insert(ODCursor::Arrow, QCursor(Qt::ArrowCursor));
    m_cursors.insert(ODCursor::Move, QCursor(Qt::SizeAllCursor));
    m_cursors.insert(ODCursor::SizeNwse, QCursor(Qt::SizeFDiagCursor));
    m_cursors.insert(ODCursor::SizeNesw, QCursor(Qt::SizeBDiagCursor));
    m_cursors.insert(ODCursor::SizeWe, QCursor(Qt::SizeHorCursor));
    m_cursors.insert(ODCursor::SizeNs, QCursor(Qt::SizeVerCursor));
    m_cursors.insert(ODCursor::IBeam, QCursor(Qt::IBeamCursor));
    m_cursors.insert(ODCursor::Forbidden, QCursor(Qt::ForbiddenCursor));
    m_cursors.insert(ODCursor::Symbol, QCursor(Qt::CrossCursor));
    m_cursors.insert(ODCursor::Text, QCursor(Qt::CrossCursor));
    m_cursors.insert(ODCursor::Image, QCursor(Qt::CrossCursor));
    // The host is set before resolution and size, so that a request the viewport makes while
    // taking them already reaches this widget, whose cursor table is filled by now.
    m_viewport->setHost(this);
    m_viewport->setDpi(QSizeF(logicalDpiX(), logicalDpiY()));
    m_viewport->setWindowSize(area->size());
    syncScrollBars();
}

CODViewportWidget::~CODViewportWidget() {
    // Another widget may have become the host in the meantime, and its registration must stay. The
    // viewport has to be alive here, since it is asked.
    if (m_viewport->host() == this)
        m_viewport->setHost(nullptr);
}

// Asked afresh each time instead of being kept, because the controller can appear after this
// widget was built.
CODController* CODViewportWidget::controller() const {
    return m_viewport->controller();
}

// Host

void CODViewportWidget::updateArea(const QRect& windowRect) {
    QAbstractScrollArea::viewport()->update(windowRect);
}

void CODViewportWidget::updateAll() {
    QAbstractScrollArea::viewport()->update();
}

// Paints before it returns, whereas updateArea and updateAll queue a paint that Qt may merge with
// others. Calling it from within paintEvent would recurse.
void CODViewportWidget::repaintNow() {
    QAbstractScrollArea::viewport()->repaint();
}

void CODViewportWidget::scrollStateChanged() {
    syncScrollBars();
}

void CODViewportWidget::setCursorShape(ODCursor cursor) {
    // A cursor missing from the table falls back to the arrow. A shape changed through
    // setCursorFor shows from the next call on.
    QAbstractScrollArea::viewport()->setCursor(m_cursors.value(cursor, QCursor(Qt::ArrowCursor)));
}

void CODViewportWidget::startTimer(int id, int milliseconds) {
    // Restarting an id first kills its running Qt timer. Otherwise the insert would overwrite that
    // timer's Qt id, and it would go on firing with no way to stop it.
    stopTimer(id);
    m_timers.insert(id, QObject::startTimer(milliseconds));
}

// Stopping an id that is not running does nothing, which startTimer relies on.
void CODViewportWidget::stopTimer(int id) {
    const auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    killTimer(it.value());
    m_timers.erase(it);
}

Qt::DropAction CODViewportWidget::runDrag(QMimeData* mime, Qt::DropActions actions) {
    auto* drag = new QDrag(this); // deletes itself after exec
    drag->setMimeData(mime);
    // Blocks until the drag ends, running an event loop meanwhile, and returns the action the
    // target took, or Qt::IgnoreAction. Move is the default when the target could accept several.
    return drag->exec(actions, Qt::MoveAction);
}

// Copies the viewport's scroll state to the bars. Setting a bar's value can make Qt call
// scrollContentsBy; with m_syncing set that call returns at once, so a half-updated pair of bars
// is never written back to the viewport.
void CODViewportWidget::syncScrollBars() {
    if (m_syncing)
        return;
    m_syncing = true;
    const QRect range = m_viewport->scrollRange();
    const QSize window = m_viewport->windowSize();
    const QPoint at = m_viewport->scrollPosition();
    // The range goes before the value because a scroll bar clamps its value to the range it has.
    // With an old range of 0 to 100, a new position of 300 set first would end up as 100.
    horizontalScrollBar()->setRange(range.left(), range.right());
    horizontalScrollBar()->setPageStep(window.width());
    horizontalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setValue(at.x());
    verticalScrollBar()->setRange(range.top(), range.bottom());
    verticalScrollBar()->setPageStep(window.height());
    verticalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setValue(at.y());
    m_syncing = false;
}

// Painting and geometry

void CODViewportWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(QAbstractScrollArea::viewport());
    // Painting rectangle by rectangle leaves out what lies between them: two small damaged spots
    // in opposite corners do not cost a paint of the whole window.
    for (const QRect& r : event->region())
        m_viewport->paint(painter, r);
}

void CODViewportWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    m_viewport->setWindowSize(QAbstractScrollArea::viewport()->size());
    syncScrollBars();
}

void CODViewportWidget::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // The resolution is read again because the widget may be shown on a screen other than the one
    // assumed at construction.
    m_viewport->setDpi(QSizeF(logicalDpiX(), logicalDpiY()));
}

// Called by Qt when a bar moves. The deltas are ignored and the absolute values of both bars are
// passed on, so no error can add up. If the viewport answers through scrollStateChanged,
// syncScrollBars returns at once.
void CODViewportWidget::scrollContentsBy(int, int) {
    if (m_syncing)
        return;
    m_syncing = true;
    m_viewport->setScrollPosition(
        QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    m_syncing = false;
}

// Input

void CODViewportWidget::mousePressEvent(QMouseEvent* event) {
    if (CODController* c = controller())
        c->mousePress(odMouse(event));
}

void CODViewportWidget::mouseMoveEvent(QMouseEvent* event) {
    if (CODController* c = controller())
        c->mouseMove(odMouse(event));
}

void CODViewportWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (CODController* c = controller())
        c->mouseRelease(odMouse(event));
}

void CODViewportWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (CODController* c = controller())
        c->mouseDoubleClick(odMouse(event));
}

void CODViewportWidget::keyPressEvent(QKeyEvent* event) {
    CODController* c = controller();
    // Keys the controller does not take go to the scroll area, which uses the arrow and page keys
    // to move the bars and so ends up in scrollContentsBy.
    if (c && c->keyPress({event->key(), odModifiers(event->modifiers()), event->text()}))
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void CODViewportWidget::wheelEvent(QWheelEvent* event) {
    CODController* c = controller();
    if (c && c->wheel({event->position().toPoint(), event->angleDelta(),
                       odModifiers(event->modifiers())}))
        event->accept();
    else
        QAbstractScrollArea::wheelEvent(event);
}

void CODViewportWidget::contextMenuEvent(QContextMenuEvent* event) {
    // A menu opened from the keyboard has no meaningful mouse position, so a fixed point stands in
    // and the flag tells the controller to disregard the pointer.
    if (CODController* c = controller())
        c->contextMenu(event->reason() == QContextMenuEvent::Keyboard ? QPoint(1, 1) : event->pos(),
                       event->reason() == QContextMenuEvent::Keyboard);
}

void CODViewportWidget::focusOutEvent(QFocusEvent* event) {
    // Another control took the keyboard: the text being edited is finished. A menu or a
    // switch to another window leaves the edit open.
    CODController* c = controller();
    if (c && c->isEditingText() && event->reason() != Qt::PopupFocusReason &&
        event->reason() != Qt::ActiveWindowFocusReason)
        c->endTextEdit(true);
    QAbstractScrollArea::focusOutEvent(event);
}

bool CODViewportWidget::focusNextPrevChild(bool next) {
    // Qt turns Tab and Shift+Tab into focus moves before the key reaches keyPressEvent:
    // on a canvas they walk the selection, and only an empty one lets the focus move on.
    CODController* c = controller();
    // Returning true tells Qt that the key is used up, so the focus stays here. During a text edit
    // the selection is not walked and the base class decides.
    if (c && !c->isEditingText() && c->selection().selectNext(next ? 1 : -1))
        return true;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void CODViewportWidget::timerEvent(QTimerEvent* event) {
    // The table is keyed by the controller's id, so Qt's id has to be searched for. The return
    // right after the call matters: the controller may start or stop timers in it, which changes
    // the table and invalidates the iterator. Timers not in the table belong to the base class.
    for (auto it = m_timers.cbegin(); it != m_timers.cend(); ++it) {
        if (it.value() == event->timerId()) {
            if (CODController* c = controller())
                c->timer({it.key()});
            return;
        }
    }
    QAbstractScrollArea::timerEvent(event);
}

void CODViewportWidget::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the moves and the drop of a drag only if its entry was accepted.
    if (controller() && controller()->canDrop(event->mimeData()))
        event->acceptProposedAction();
}

void CODViewportWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (!controller() || !controller()->canDrop(event->mimeData()))
        return;
    event->acceptProposedAction();
    // Near an edge the page scrolls, so a drop can reach what the window does not show.
    const QPoint p = event->position().toPoint();
    const QSize size = QAbstractScrollArea::viewport()->size();
    const int margin = CODController::kAutoscrollMargin, step = CODController::kAutoscrollStep;
    QPoint scroll;
    // The axes are judged separately, so a corner scrolls diagonally. If the margin were 20 in a
    // window 800 wide, x from 0 to 19 would scroll left and from 780 on right. In a window
    // narrower than two margins, left and top win.
    if (p.x() < margin)
        scroll.setX(-step);
    else if (p.x() >= size.width() - margin)
        scroll.setX(step);
    if (p.y() < margin)
        scroll.setY(-step);
    else if (p.y() >= size.height() - margin)
        scroll.setY(step);
    if (!scroll.isNull())
        m_viewport->scrollBy(scroll);
}

void CODViewportWidget::dropEvent(QDropEvent* event) {
    CODController* c = controller();
    if (!c)
        return;
    if (c->drop(event->mimeData(), event->position().toPoint(), event->dropAction()))
        event->acceptProposedAction();
}
