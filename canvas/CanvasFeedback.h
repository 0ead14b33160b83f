// CCanvasFeedback: what the canvas tells the user while it works: why a picture, a
// pasted component or a typed character was refused, and the wait cursor while a
// picture is read and made black and white. The designer implements it over its UI
// seam; tests log it. The viewport that is given it does not own it.
#pragma once

#include <QString>

class CCanvasFeedback {
public:
    virtual ~CCanvasFeedback() = default;
    // A message box with an OK button.
    virtual void showMessage(const QString& text) = 0;
    // The wait cursor on (nested calls balance).
    virtual void beginWait() = 0;
    virtual void endWait() = 0;
};

// The wait cursor for one scope.
class CCanvasWaitCursor {
public:
    explicit CCanvasWaitCursor(CCanvasFeedback& feedback) : m_feedback(feedback) {
        m_feedback.beginWait();
    }
    ~CCanvasWaitCursor() { m_feedback.endWait(); }
    CCanvasWaitCursor(const CCanvasWaitCursor&) = delete;
    CCanvasWaitCursor& operator=(const CCanvasWaitCursor&) = delete;

private:
    CCanvasFeedback& m_feedback;
};
