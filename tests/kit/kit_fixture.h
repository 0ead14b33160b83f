// Helpers shared by the kit tests: a host that records what the viewport asks of its
// window, and a Letter model shown at 100 % on a 96-dpi screen.
#pragma once

#include "kit/ODController.h"
#include "kit/ODModel.h"
#include "kit/ODRectComponent.h"
#include "kit/ODViewport.h"
#include "kit/ODViewportHost.h"

#include <QMimeData>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>

class RecordingHost : public CODViewportHost {
public:
    void updateArea(const QRect& r) override { updated = updated.united(r); }
    void updateAll() override { updatedAll = true; }
    void repaintNow() override { ++repaints; }
    void scrollStateChanged() override {}
    void setCursorShape(ODCursor c) override { cursor = c; }
    void startTimer(int id, int) override { timers.insert(id); }
    void stopTimer(int id) override { timers.erase(id); }
    Qt::DropAction runDrag(QMimeData* data, Qt::DropActions) override {
        std::unique_ptr<QMimeData> owned(data);
        dragged = data->data(QStringLiteral("application/x-objective-views"));
        return onDrag ? onDrag(*data) : Qt::IgnoreAction;
    }

    QRect updated;
    bool updatedAll = false;
    int repaints = 0;
    ODCursor cursor = ODCursor::Arrow;
    std::set<int> timers;
    QByteArray dragged;
    std::function<Qt::DropAction(const QMimeData&)> onDrag;
};

// A Letter page (1700 × 2200) at 100 % on a 96-dpi screen, window 800 × 600 scrolled to
// the page's top-left corner, so a window pixel is 1 / 0.48 logical units.
struct KitFixture : ::testing::Test {
    KitFixture() {
        viewport.setHost(&host);
        viewport.setModel(&model);
        viewport.setWindowSize(QSize(800, 600));
        viewport.initialUpdate();
        viewport.setScrollPosition(QPoint(0, 0));
        viewport.setGridShown(false);
    }

    CODController& ctl() { return *viewport.controller(); }
    // The window point of a logical point.
    QPoint win(int x, int y) const { return viewport.logicalToWindow(QPoint(x, y)); }

    CODRectComponent* addRect(int l, int t, int r, int b) {
        return static_cast<CODRectComponent*>(
            model.append(std::make_unique<CODRectComponent>(odRect(l, t, r, b))));
    }

    void press(QPoint p, ODModifiers mods = {}) {
        ctl().mousePress({p, ODButton::Left, ODButton::Left, mods});
    }
    void moveTo(QPoint p, ODModifiers mods = {}) {
        ctl().mouseMove({p, ODButton::None, ODButton::Left, mods});
    }
    void release(QPoint p, ODModifiers mods = {}) {
        ctl().mouseRelease({p, ODButton::Left, ODButton::None, mods});
    }
    void click(QPoint p, ODModifiers mods = {}) {
        press(p, mods);
        release(p, mods);
    }
    void drag(QPoint from, QPoint to, ODModifiers mods = {}) {
        press(from, mods);
        moveTo((from + to) / 2, mods);
        moveTo(to, mods);
        release(to, mods);
    }

    CODModel model;
    RecordingHost host;
    CODViewport viewport;
};
