// CODViewportHost: what a viewport needs of the window that shows it. The canvas widget
// implements it; tests implement it to watch what the viewport and controller ask for.
#pragma once

#include "kit/ODEvents.h"

#include <QRect>
#include <Qt>

class QMimeData;

class CODViewportHost {
public:
    virtual ~CODViewportHost() = default;

    // Repaint window pixels soon (or everything).
    virtual void updateArea(const QRect& windowRect) = 0;
    virtual void updateAll() = 0;
    // Repaint what is pending now (during autoscroll).
    virtual void repaintNow() = 0;
    // The scroll range or position changed.
    virtual void scrollStateChanged() = 0;
    virtual void setCursorShape(ODCursor cursor) = 0;
    virtual void startTimer(int id, int milliseconds) = 0;
    virtual void stopTimer(int id) = 0;
    // Runs a drag and drop with data (the host takes it) and returns what the target did.
    virtual Qt::DropAction runDrag(QMimeData* data, Qt::DropActions actions) = 0;
};
