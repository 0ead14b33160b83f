// Canvas feedback for tests: what the canvas tells the user joins the host's log of
// texts shown, and its waits count with the host's.
#pragma once

#include "canvas/CanvasFeedback.h"
#include "model/CoverTestHost.h"

class CCanvasTestFeedback : public CCanvasFeedback {
public:
    explicit CCanvasTestFeedback(CCoverTestHost& host) : m_host(host) {}

    void showMessage(const QString& text) override { m_host.shown << text; }
    void beginWait() override {
        ++m_host.waitDepth;
        ++m_host.waits;
    }
    void endWait() override { --m_host.waitDepth; }

private:
    CCoverTestHost& m_host;
};
