// CSeamCanvasFeedback: what the canvas tells the user, through the designer's UI seam (a
// warning box with OK, the seam's wait cursor). The seam outlives it.
#pragma once

#include "app/UiSeam.h"
#include "canvas/CanvasFeedback.h"

class CSeamCanvasFeedback : public CCanvasFeedback {
public:
    explicit CSeamCanvasFeedback(CUiSeam& ui) : m_ui(ui) {}

    void showMessage(const QString& text) override {
        m_ui.MessageBox(text, MsgButtons::Ok, MsgIcon::Warning);
    }
    void beginWait() override { m_ui.BeginWait(); }
    void endWait() override { m_ui.EndWait(); }

private:
    CUiSeam& m_ui;
};
