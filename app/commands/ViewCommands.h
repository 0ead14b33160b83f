// CViewCommands: the View menu's canvas commands and the canvas menu's view items: rulers
// and the unit they measure in, page bounds, grid, snap, Grid Properties, the zoom
// commands with the Zoom dialog, and Page Size. Each is registered with the router with its handler
// and update rule; the dialogs are asked through the UI seam.
#pragma once

#include "app/UiSeam.h"

class CCommandRouter;
class CTarnCoverView;
class CTarnCoverViewport;
struct CPreferences;

class CViewCommands {
public:
    // Page Size makes its answer the page type of the view's page (its host's).
    // The view measures in the preferences' unit, and View ▸ Units changes both.
    CViewCommands(CCommandRouter& router, CTarnCoverView& view, CUiSeam& ui,
                  CPreferences& preferences);

    // The choice the Zoom dialog opens with at a magnification: 75, 100 and 200 % their
    // own, anything else the custom one.
    static ZoomChoice ZoomPreselection(int percent);
    // Carries out the dialog's answer on the viewport.
    static bool ApplyZoom(CTarnCoverViewport& viewport, const CZoomValues& answer);

private:
    void Zoom();
    void GridProperties();
    void PageSize();

    CTarnCoverView& m_view;
    CUiSeam& m_ui;
    CPreferences& m_preferences;
};
