/*
 * Registers the commands that change how the page is shown, and runs the zoom, grid and page size
 * dialogs. Commands with a check mark (rulers, units, page bounds, grid, snap) go to the router
 * directly with a full state; the rest go through RegisterCanvasCommand, at most with an enabling
 * rule. The dialog methods share one pattern: read the current values, ask through the UI seam,
 * and apply the answer to the viewport unless the user cancelled. The length unit is kept in the
 * preferences and copied to the view, so both have to be set together.
 */
#include "app/commands/ViewCommands.h"

#include "app/Preferences.h"
#include "app/commands/CanvasCommand.h"
#include "app/commands/CommandIds.h"
#include "canvas/TarnCoverController.h"
#include "canvas/TarnCoverView.h"
#include "canvas/TarnCoverViewport.h"
#include "model/CoverModelHost.h"
#include "model/TarnCoverModel.h"

CViewCommands::CViewCommands(CCommandRouter& router, CTarnCoverView& view, CUiSeam& ui,
                             CPreferences& preferences)
    : m_view(view), m_ui(ui), m_preferences(preferences) {
    // Dereferences without a check, so it is meant for handlers that already have a controller
    // with its viewport.
    const auto viewport = [](CTarnCoverController& c) -> CTarnCoverViewport& {
        return *c.coverViewport();
    };
    // Takes the flip and the matching query as member pointers, so that one helper serves three
    // commands. The query must report what the flip changes, or the check mark would not follow
    // the command.
    const auto toggle = [&](int id, void (CODController::*flip)(),
                            bool (CODViewport::*shown)() const) {
        router.Register(
            id,
            [&view, flip] {
                if (CTarnCoverController* c = view.coverController())
                    (c->*flip)();
            },
            [&view, shown] {
                // Without a controller the command is disabled and unchecked; the second test
                // keeps the query from being called on null.
                const CTarnCoverController* c = view.coverController();
                return CCommandState{c != nullptr, c && (c->viewport()->*shown)()};
            });
    };
    // The rulers belong to the view itself, so this command stays enabled even when there is no
    // controller.
    router.Register(
        Cmd::ViewRulers, [&view] { view.setRulersShown(!view.rulersShown()); },
        [&view] {
            return CCommandState{true, view.rulersShown()};
        });
    // Gives the view the stored unit at the start; later changes come through the unit commands
    // below.
    view.setLengthUnit(preferences.Units());
    const struct {
        int id;
        LengthUnit unit;
    } units[] = {{Cmd::ViewUnitInches, LengthUnit::Inch},
                 {Cmd::ViewUnitCentimetres, LengthUnit::Centimetre},
                 {Cmd::ViewUnitMillimetres, LengthUnit::Millimetre}};
    // Each entry's fields are copied out: clang does not let a lambda capture the names
    // of a structured binding.
    for (const auto& entry : units) {
        const LengthUnit unit = entry.unit;
        router.Register(
            entry.id,
            [this, &router, unit] {
                // The preference is set first because the check marks are worked out from it, and
                // the refresh comes last. Going from inches to centimetres, the rule for
                // ViewUnitInches then gives false and the one for ViewUnitCentimetres true.
                m_preferences.units = unit;
                m_view.setLengthUnit(unit);
                router.Refresh();
            },
            [this, unit] {
                return CCommandState{true, m_preferences.Units() == unit};
            });
    }
    toggle(Cmd::ViewPageBounds, &CODController::togglePageBounds, &CODViewport::isPageBoundsShown);
    toggle(Cmd::ViewGrid, &CODController::toggleGrid, &CODViewport::isGridShown);
    toggle(Cmd::ViewSnapToGrid, &CODController::toggleSnap, &CODViewport::isSnapToGrid);

    // Two commands, ViewZoomNormal and ViewZoom100, lead to the same 100 percent.
    const struct {
        int id, percent;
    } zooms[] = {
        {Cmd::ViewZoomNormal, 100}, {Cmd::ViewZoom50, 50},   {Cmd::ViewZoom75, 75},
        {Cmd::ViewZoom100, 100},    {Cmd::ViewZoom200, 200},
    };
    for (const auto& z : zooms) {
        const int percent = z.percent;
        RegisterCanvasCommand(router, view, z.id,
                              [percent](CTarnCoverController& c) { c.zoom(percent); });
    }
    // The argument picks the side to fit: true for the height, false for the width. ApplyZoom uses
    // it the same way.
    RegisterCanvasCommand(router, view, Cmd::ViewZoomToHeight,
                          [viewport](CTarnCoverController& c) { viewport(c).zoomToFit(true); });
    RegisterCanvasCommand(router, view, Cmd::ViewZoomToWidth,
                          [viewport](CTarnCoverController& c) { viewport(c).zoomToFit(false); });
    RegisterCanvasCommand(
        router, view, Cmd::ViewZoomIn,
        [viewport](CTarnCoverController& c) { viewport(c).zoomStep(1); },
        [](const CTarnCoverController& c) {
            // The comparison is strict, so the command is disabled once the largest magnification
            // is reached. Zoom Out mirrors this at the smallest one.
            return c.viewport()->magnificationX() < CODViewport::kMaxMagnification;
        });
    RegisterCanvasCommand(
        router, view, Cmd::ViewZoomOut,
        [viewport](CTarnCoverController& c) { viewport(c).zoomStep(-1); },
        [](const CTarnCoverController& c) {
            return c.viewport()->magnificationX() > CODViewport::kMinMagnification;
        });
    RegisterCanvasCommand(router, view, Cmd::ViewFitPage,
                          [viewport](CTarnCoverController& c) { viewport(c).zoomToFitPage(); });
    // The controller argument goes unused in these three, as the dialog methods reach the viewport
    // through m_view.
    RegisterCanvasCommand(router, view, Cmd::ViewZoom, [this](CTarnCoverController&) { Zoom(); });
    RegisterCanvasCommand(router, view, Cmd::ViewGridProperties,
                          [this](CTarnCoverController&) { GridProperties(); });
    RegisterCanvasCommand(router, view, Cmd::FilePageSize,
                          [this](CTarnCoverController&) { PageSize(); });
}

// Only an exact match selects a fixed choice. At 50 percent the result is Custom, although there
// is a menu command for 50.
ZoomChoice CViewCommands::ZoomPreselection(int percent) {
    switch (percent) {
    case 75:
        return ZoomChoice::Percent75;
    case 100:
        return ZoomChoice::Percent100;
    case 200:
        return ZoomChoice::Percent200;
    default:
        return ZoomChoice::Custom;
    }
}

// Turns the dialog's answer into one viewport call and returns that call's result. The percent in
// the answer is read for Custom only; the other choices ignore it.
bool CViewCommands::ApplyZoom(CTarnCoverViewport& viewport, const CZoomValues& answer) {
    switch (answer.choice) {
    case ZoomChoice::Percent200:
        return viewport.zoom(200);
    case ZoomChoice::Percent100:
        return viewport.zoom(100);
    case ZoomChoice::Percent75:
        return viewport.zoom(75);
    case ZoomChoice::ToHeight:
        return viewport.zoomToFit(true);
    case ZoomChoice::ToWidth:
        return viewport.zoomToFit(false);
    case ZoomChoice::Custom:
        // A percent outside 5..1500 is ignored by the viewport.
        return viewport.zoom(answer.percent);
    }
    // Reached only by a choice that the switch does not list; the zoom is left as it was.
    return false;
}

void CViewCommands::Zoom() {
    CTarnCoverViewport& viewport = *m_view.coverViewport();
    CZoomRequest request;
    request.choice = static_cast<int>(ZoomPreselection(viewport.magnificationX()));
    request.lowest = CODViewport::kMinMagnification;
    request.highest = CODViewport::kMaxMagnification;
    // Passed along with the choice so that a custom zoom can be shown: at 150 percent the request
    // holds Custom and 150. If the user then picks Percent75, ApplyZoom calls zoom(75).
    request.currentPercent = viewport.magnificationX();
    if (const std::optional<CZoomValues> answer = m_ui.ZoomDialog(request))
        ApplyZoom(viewport, *answer);
}

void CViewCommands::GridProperties() {
    CTarnCoverViewport& viewport = *m_view.coverViewport();
    const CCoverGridTenths grid = viewport.gridTenths();
    // The spacing travels in tenths both ways, so nothing is converted here; the preferred unit is
    // passed along for the dialog. On Cancel the answer is empty and the grid stays as it is.
    const std::optional<CGridValues> answer = m_ui.GridDialog(
        {grid.visible, grid.snap, grid.horizontal, grid.vertical, m_preferences.Units()});
    if (answer)
        viewport.setGridTenths(
            {answer->visible, answer->snap, answer->horizontal, answer->vertical});
}

void CViewCommands::PageSize() {
    // The dialog opens with the user's preference; the preference itself stays.
    const std::optional<CoverPageType> pageType =
        m_ui.PageSizeDialog(coverPageTypeFromNumber(m_preferences.pageType));
    CTarnCoverViewport* viewport = m_view.coverViewport();
    // A cancelled dialog and a viewport without a model end the same way, with the page unchanged.
    if (!pageType || viewport->coverModel() == nullptr)
        return;
    // The host gets the new type first, since changePageSize is not told the size.
    // CUserCommands::ApplyPageType keeps the same order but also stores the type as the
    // preference.
    viewport->coverModel()->Host().SetCurrentPageType(*pageType);
    viewport->changePageSize();
}
