// The viewport widget on the offscreen platform: it shows the viewport's layers, turns
// Qt's events into the controller's, follows the scroll position and accepts drops.
#include "canvas/ODViewportWidget.h"
#include "kit/ODController.h"
#include "kit/ODFillProperties.h"
#include "kit/ODLineProperties.h"
#include "kit/ODModel.h"
#include "kit/ODRectComponent.h"
#include "kit/ODTransfer.h"
#include "kit/ODViewport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct WidgetFixture : ::testing::Test {
    // The viewport has its model and its first update before the widget is made around it.
    // Resolution and scroll position are set after the widget is shown, so that showing it cannot
    // change them again.
    WidgetFixture() {
        viewport.setModel(&model);
        viewport.initialUpdate();
        viewport.setGridShown(false);
        widget = std::make_unique<CODViewportWidget>(&viewport);
        widget->resize(420, 320);
        widget->show();
        QApplication::processEvents();
        viewport.setDpi(QSizeF(96, 96)); // whatever the offscreen screen says
        viewport.setScrollPosition(QPoint(0, 0));
        rect = model.append(std::make_unique<CODRectComponent>(odRect(200, 200, 400, 300)));
        rect->setProperty(CODFillProperties(Qt::black, false));
        // Without an outline the rectangle is one flat black area, and a pixel read near its edge
        // is either fill or page.
        rect->setProperty(CODLineProperties::none());
    }

    // The inner widget that paints and takes the mouse. In these tests the name viewport means the
    // CODViewport, not this widget.
    QWidget* area() const { return widget->viewport(); }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), area()->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(area(), &e);
    }
    // RGB32 pixels read back with full alpha, as qRgb makes them, so the two can be compared
    // directly.
    QImage shot() { return area()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The widget is declared after the viewport and the viewport after the model, so each is
    // destroyed before what it points to. The model owns the rectangle; rect is a plain pointer
    // into it.
    CODModel model;
    CODViewport viewport;
    std::unique_ptr<CODViewportWidget> widget;
    CODComponent* rect = nullptr;
};

TEST_F(WidgetFixture, ShowsTheViewportsLayers) {
    ASSERT_EQ(viewport.windowSize(), area()->size());
    const QImage image = shot();
    EXPECT_EQ(image.pixel(100, 100), qRgb(0, 0, 0));       // the rectangle at 96..192, 96..144
    EXPECT_EQ(image.pixel(100, 150), qRgb(255, 255, 255)); // the page
}

TEST_F(WidgetFixture, MouseEventsReachTheController) {
    const QPoint from(120, 120), to(168, 168); // 48 pixels are 100 units at 100 %
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // A move on the way, so that the drag is under way before the last one. The result still
    // counts from the press: 168 - 120 = 48 pixels, or 100 units, takes the left edge from 200 to
    // 300.
    mouse(QEvent::MouseMove, QPoint(140, 140), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(viewport.controller()->tracking(), ODTracking::Moving);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(rect->bounds(), odRect(300, 300, 500, 400));
    EXPECT_EQ(area()->cursor().shape(), Qt::SizeAllCursor); // over the moved rectangle

    // Ctrl+Z belongs to the window's Undo action: the canvas passes it on untouched.
    QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QApplication::sendEvent(widget.get(), &undo);
    // A new key event starts out accepted, so false here means that the widget turned it down,
    // which lets it travel on to the window.
    EXPECT_FALSE(undo.isAccepted());
    EXPECT_EQ(rect->bounds(), odRect(300, 300, 500, 400));
    ASSERT_TRUE(viewport.controller()->undo());
    EXPECT_EQ(rect->bounds(), odRect(200, 200, 400, 300));
}

TEST(ViewportWidget, TabWalksTheComponentsBeforeTheFocusMovesOn) {
    CODModel model;
    CODViewport viewport;
    viewport.setModel(&model);
    viewport.initialUpdate();
    QWidget window;
    // The layout gives both widgets to the window, which deletes them. The window is declared
    // after the viewport and the model, so the canvas is gone before they are.
    auto* layout = new QVBoxLayout(&window);
    auto* canvas = new CODViewportWidget(&viewport);
    auto* next = new QLineEdit;
    layout->addWidget(canvas);
    layout->addWidget(next);
    window.show();
    canvas->setFocus();
    // Events are run so that the window is active and the canvas really has the focus; the focus
    // checks below rely on it.
    QApplication::processEvents();
    CODComponent* a = model.append(std::make_unique<CODRectComponent>(odRect(0, 0, 99, 99)));
    CODComponent* b = model.append(std::make_unique<CODRectComponent>(odRect(200, 0, 299, 99)));
    auto tab = [&](Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(canvas, &press);
        QApplication::processEvents();
    };
    tab(Qt::Key_Tab);
    EXPECT_EQ(viewport.controller()->selection().components(), std::vector<CODComponent*>{a});
    tab(Qt::Key_Tab);
    EXPECT_EQ(viewport.controller()->selection().components(), std::vector<CODComponent*>{b});
    tab(Qt::Key_Backtab);
    EXPECT_EQ(viewport.controller()->selection().components(), std::vector<CODComponent*>{a});
    EXPECT_TRUE(canvas->hasFocus());

    model.removeAll(); // nothing to walk: Tab leaves the canvas
    tab(Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
}

TEST_F(WidgetFixture, ScrollBarsFollowTheViewport) {
    ASSERT_TRUE(viewport.zoom(200));
    const QRect range = viewport.scrollRange();
    EXPECT_EQ(widget->verticalScrollBar()->minimum(), range.top());
    EXPECT_EQ(widget->verticalScrollBar()->maximum(), range.bottom());
    // Both directions are checked: moving the bar scrolls the viewport, and scrolling the viewport
    // moves the bar.
    widget->verticalScrollBar()->setValue(300);
    EXPECT_EQ(viewport.scrollPosition().y(), 300);
    viewport.setScrollPosition(QPoint(0, 100));
    EXPECT_EQ(widget->verticalScrollBar()->value(), 100);

    // An angle of 120 is one notch of a common mouse wheel. With Ctrl held it zooms instead of
    // scrolling, one step up from 200 to 250.
    QWheelEvent wheel(QPointF(10, 10), area()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area(), &wheel);
    EXPECT_EQ(viewport.magnificationX(), 250);
}

TEST_F(WidgetFixture, AutoscrollTimerScrollsWhileDraggingNearTheEdge) {
    ASSERT_TRUE(viewport.zoom(200));
    viewport.setScrollPosition(QPoint(0, 0));
    // The point 300, 250 is the middle of the rectangle, so the press takes hold of it and the
    // moves drag it.
    const QPoint grab = viewport.logicalToWindow(QPoint(300, 250));
    const QPoint nearBottom(grab.x(), area()->height() - 5);
    mouse(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, grab + QPoint(0, 20), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, nearBottom, Qt::NoButton, Qt::LeftButton);
    QElapsedTimer clock;
    clock.start();
    // No more mouse events are sent here, so any scrolling has to come from the timer. The limit
    // of 2 seconds ends the wait if it does not run.
    while (viewport.scrollPosition().y() == 0 && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GT(viewport.scrollPosition().y(), 0);
    mouse(QEvent::MouseButtonRelease, nearBottom, Qt::LeftButton, Qt::NoButton);
    const int stopped = viewport.scrollPosition().y();
    clock.restart();
    // Gives a timer that was still running time to scroll again; an unchanged position shows that
    // the release stopped it.
    while (clock.elapsed() < 150)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(viewport.scrollPosition().y(), stopped);
}

TEST_F(WidgetFixture, DropsInsertTransferredComponents) {
    CODRectComponent carried(odRect(-10, -10, 10, 10));
    // The reference point 0, 0 is the middle of the carried rectangle, so that middle lands on the
    // pointer. The rectangle stays the test's own: the drop adds a new component to the model.
    std::unique_ptr<QMimeData> mime(CODTransfer::toMimeData(QPoint(0, 0), {&carried}));
    QDragEnterEvent enter(QPoint(240, 240), Qt::CopyAction, mime.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(area(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // The larger zoom gives the page room to scroll. A move 3 pixels from the bottom edge then
    // scrolls by one step of 10, without waiting for a timer.
    ASSERT_TRUE(viewport.zoom(200));
    viewport.setScrollPosition(QPoint(0, 0));
    QDragMoveEvent nearEdge(QPoint(200, area()->height() - 3), Qt::CopyAction, mime.get(),
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area(), &nearEdge);
    EXPECT_EQ(viewport.scrollPosition(), QPoint(0, 10));
    ASSERT_TRUE(viewport.zoom(100));
    viewport.setScrollPosition(QPoint(0, 0));

    QDropEvent drop(QPointF(240, 240), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area(), &drop);
    ASSERT_EQ(model.componentCount(), 2);
    // 240 pixels at 96 dpi are 500 units, and the rectangle reaches 10 units to each side: 490 to
    // 510.
    EXPECT_EQ(model.component(1)->bounds(), odRect(490, 490, 510, 510));

    QMimeData text;
    text.setText(QStringLiteral("plain"));
    QDragEnterEvent refused(QPoint(240, 240), Qt::CopyAction, &text, Qt::LeftButton,
                            Qt::NoModifier);
    // Cleared first, so that the event ends up accepted only if the widget takes plain text.
    refused.setAccepted(false);
    QApplication::sendEvent(area(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

} // namespace
