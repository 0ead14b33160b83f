/*
 * Adapts the kit's viewport to the cover page: it sets the logical scale, creates the cover
 * controller, and adds grid settings, zoom fitting and stepping, paper changes and margin guides.
 * The initial update comes first, since it runs the page set-up and refreshes the printable
 * bounds, without which no guides are drawn. Zoom commands work out a whole percentage and hand it
 * to the base class's zoom(). The model owns paper and page size, so they are read from it
 * whenever they are needed.
 */
#include "canvas/TarnCoverViewport.h"

#include "canvas/TarnCoverController.h"
#include "model/CoverModelHost.h"
#include "model/TarnCoverModel.h"
#include "model/render/CoverPaper.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

// The feedback object is held by reference and must outlive the viewport.
CTarnCoverViewport::CTarnCoverViewport(CCanvasFeedback& feedback, QObject* parent)
    : CODViewport(parent), m_feedback(feedback) {
    setLogicalUnitsPerInch(QSizeF(kCoverUnitsPerInch, kCoverUnitsPerInch));
}

CTarnCoverViewport::~CTarnCoverViewport() = default;

// Null when there is no model or when it is not a cover model, so callers test the result.
CTarnCoverModel* CTarnCoverViewport::coverModel() const {
    return dynamic_cast<CTarnCoverModel*>(model());
}

// The unchecked cast relies on createController(), which makes no other kind of controller.
CTarnCoverController* CTarnCoverViewport::coverController() const {
    return static_cast<CTarnCoverController*>(controller());
}

std::unique_ptr<CODController> CTarnCoverViewport::createController() {
    return std::make_unique<CTarnCoverController>(this);
}

void CTarnCoverViewport::initialUpdate() {
    CODViewport::initialUpdate();
    // A second viewport on the model (print, preview) finds the page set up and leaves it.
    CTarnCoverModel* cover = coverModel();
    if (cover && !cover->IsPageSetUp())
        cover->SetUpPage(true);
    updatePrintablePageBounds();
}

// Grid

void CTarnCoverViewport::setGridTenths(const CCoverGridTenths& grid) {
    setGridShown(grid.visible);
    setSnapToGrid(grid.snap);
    // A spacing below one tenth is raised to it, so 0 gives a grid of 0.1 inch.
    setGridSpacing(qMax(1, grid.horizontal) / 10.0, qMax(1, grid.vertical) / 10.0);
    invalidateAll();
}

// Spacings are in inches here and pass through unrounded; unlike setGridTenths(), this asks for no
// repaint itself.
void CTarnCoverViewport::setCoverGrid(const CCoverGrid& grid) {
    setGridShown(grid.visible);
    setSnapToGrid(grid.snap);
    setGridSpacing(grid.hspacing, grid.vspacing);
}

CCoverGrid CTarnCoverViewport::coverGrid() const {
    return {isGridShown(), isSnapToGrid(), gridSpacingXInches(), gridSpacingYInches()};
}

CCoverGridTenths CTarnCoverViewport::gridTenths() const {
    // Truncated as the dialog shows them; the nudge of 1e-9 keeps 2.3 inches from
    // reading as 22 tenths.
    return {isGridShown(), isSnapToGrid(), int(gridSpacingXInches() * 10 + 1e-9),
            int(gridSpacingYInches() * 10 + 1e-9)};
}

// Zoom

int CTarnCoverViewport::fitPercent(bool toHeight) const {
    if (!model())
        return 0;
    const QSize page = model()->pageSize();
    const double pageInches =
        toHeight ? logicalToInchesY(page.height()) : logicalToInchesX(page.width());
    // What the window shows, in inches of paper, measured in whole millimetres.
    const double pixels = toHeight ? windowSize().height() : windowSize().width();
    const double dpi = toHeight ? this->dpi().height() : this->dpi().width();
    const double scale = (toHeight ? magnificationY() : magnificationX()) / 100.0;
    // Cutting to whole millimetres makes the fit slightly small. At 100 percent and 96 dpi, 816
    // pixels show 8.5 inches or 215.9 mm, which is cut to 215 mm; a page 8.5 inches wide then
    // gives 99 percent.
    const double visibleInches = std::trunc(pixels / (dpi * scale) * 25.4) / 25.4;
    if (pageInches <= 0)
        return 0;
    return int(magnificationY() * (visibleInches / pageInches));
}

bool CTarnCoverViewport::zoomToFit(bool toHeight) {
    const int percent = fitPercent(toHeight);
    // Zero from fitPercent() means no fit could be worked out, and the zoom stays as it is.
    return percent > 0 && zoom(percent);
}

bool CTarnCoverViewport::zoomToFitPage() {
    if (!model())
        return false;
    // The sheet with the desk's margin on every side: fitted bare, the sheet would lose
    // its far edge to the margin the scrolling keeps before its near one.
    const QSize room = windowSize() - QSize(2 * kScrollMargin, 2 * kScrollMargin);
    const QSize page = model()->pageSize();
    const double fitX = room.width() / (logicalToInchesX(page.width()) * dpi().width());
    const double fitY = room.height() / (logicalToInchesY(page.height()) * dpi().height());
    // The tighter direction decides, so the whole sheet fits: 0.75 across and 1.0 down gives 75
    // percent.
    const int percent = int(std::min(fitX, fitY) * 100);
    // The sign is tested before clamping. A window smaller than its margins gives zero or less,
    // which the clamp would otherwise turn into the smallest zoom.
    return percent > 0 && zoom(std::clamp(percent, kMinMagnification, kMaxMagnification));
}

namespace {
// Must stay in ascending order, because zoomStepFrom() takes the first rung that matches from
// either end.
constexpr int kZoomLadder[] = {5,   10,  25,  50,  75,  100,  125, 150,
                               200, 300, 400, 600, 800, 1200, 1500};
} // namespace

// Only the sign of step counts, and zero goes down. A percentage between rungs moves to the
// nearest rung on that side: 110 goes up to 125 or down to 100. Past the last rung it comes back
// unchanged, which zoomStep() reports as false.
int CTarnCoverViewport::zoomStepFrom(int percent, int step) {
    if (step > 0) {
        for (const int rung : kZoomLadder)
            if (rung > percent)
                return rung;
    } else {
        for (auto it = std::rbegin(kZoomLadder); it != std::rend(kZoomLadder); ++it)
            if (*it < percent)
                return *it;
    }
    return percent;
}

bool CTarnCoverViewport::zoomStep(int step) {
    const int percent = zoomStepFrom(magnificationX(), step);
    return percent != magnificationX() && zoom(percent);
}

// Page

void CTarnCoverViewport::changePageSize() {
    CTarnCoverModel* cover = coverModel();
    if (!cover)
        return;
    // The old state is read before anything changes, for the comparison after the set-up.
    const bool modified = cover->isModified();
    const int oldPaperCode = cover->paperCode();
    const QSize oldSize = cover->pageSize();
    cover->setPaperCode(coverPaper(cover->Host().CurrentPageType()).paperCode);
    updatePrintablePageBounds();
    invalidateAll();
    // The set-up clears the modified flag, meant for a page just made or loaded; here it
    // must not hide unsaved work, and a new paper size is itself a change to save.
    cover->SetUpPage(false);
    // Unsaved work stays marked; otherwise the page counts as modified only if its paper code or
    // size really differs.
    cover->setModified(modified || cover->paperCode() != oldPaperCode ||
                       cover->pageSize() != oldSize);
    // Done again because the set-up may have altered the page that the first update measured.
    updatePrintablePageBounds();
    invalidateAll();
}

QRect CTarnCoverViewport::marginGuides() const {
    const QSize page = model() ? model()->pageSize() : QSize(1700, 2200);
    const bool letter = model() && model()->paperCode() == OD_PAPER_LETTER;
    return coverMarginGuides(page, letter);
}

void CTarnCoverViewport::drawPageBounds(QPainter& painter, const QRect& area) {
    if (!isPageBoundsShown() || isPrinting() || printablePageBounds().isEmpty())
        return;
    const QRect guides = marginGuides();
    painter.save();
    // A pen of width 0 is cosmetic in Qt: the line stays one pixel wide at any zoom.
    painter.setPen(QPen(QColor(128, 128, 128), 0, Qt::DashLine));
    painter.setBackgroundMode(Qt::TransparentMode);
    const int left = area.x(), right = odRight(area), top = area.y(), bottom = odBottom(area);
    // Guides outside the area being painted are skipped, and the others run only across that area.
    for (const int x : {guides.x(), odRight(guides)})
        if (x >= left && x <= right)
            painter.drawLine(QPoint(x, top), QPoint(x, bottom));
    for (const int y : {guides.y(), odBottom(guides)})
        if (y >= top && y <= bottom)
            painter.drawLine(QPoint(left, y), QPoint(right, y));
    painter.restore();
}
