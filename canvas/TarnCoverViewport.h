// CTarnCoverViewport: the designer's viewport on the cover page model. It runs at 200
// logical units per inch, takes its grid from the user's settings, draws the page's
// margin guides in place of the kit's page bounds, and carries the zoom, grid and page
// size commands of the canvas. It creates and owns the CTarnCoverController, which tells
// the user through the viewport's feedback.
#pragma once

#include "kit/ODViewport.h"
#include "model/CoverFaxCheck.h"
#include "model/render/CoverGrid.h"

class CCanvasFeedback;
class CTarnCoverController;
class CTarnCoverModel;

// The grid as the settings and the Grid Properties dialog give it: spacings in tenths of
// an inch.
struct CCoverGridTenths {
    bool visible = true;
    bool snap = true;
    int horizontal = 1;
    int vertical = 1;
};

class CTarnCoverViewport : public CODViewport {
    Q_OBJECT
public:
    // The margin guides, in logical units from the page's edges.
    static constexpr int kGuideLeft = kCoverGuideLeft;
    static constexpr int kGuideTop = kCoverGuideTop;
    static constexpr int kGuideRight = kCoverGuideRight;
    static constexpr int kGuideBottomLetter = kCoverGuideBottomLetter;
    static constexpr int kGuideBottomOther = kCoverGuideBottomOther;

    explicit CTarnCoverViewport(CCanvasFeedback& feedback, QObject* parent = nullptr);
    ~CTarnCoverViewport() override;

    CCanvasFeedback& feedback() const { return m_feedback; }

    CTarnCoverModel* coverModel() const;
    CTarnCoverController* coverController() const;

    // Makes the controller and sets the model's page up afresh; a model already shown in
    // another viewport keeps its page.
    void initialUpdate() override;

    // Grid
    // Shown, snap and the spacings; a spacing below one tenth becomes one tenth.
    void setGridTenths(const CCoverGridTenths& grid);
    CCoverGridTenths gridTenths() const;
    // The grid as a cover page record carries it (spacings in inches).
    void setCoverGrid(const CCoverGrid& grid);
    CCoverGrid coverGrid() const;

    // Zoom
    // The magnification at which the page's height (or width) fills the window.
    bool zoomToFit(bool toHeight);
    // The largest magnification at which the whole page, with the desk's margin around
    // it, fits the window; the page then sits in the window's middle.
    bool zoomToFitPage();
    // The next step of the zoom ladder above (step 1) or below (step -1) the current
    // magnification; false at the end of the ladder.
    bool zoomStep(int step);
    // The ladder's step above or below percent, or percent itself past the ladder's end.
    static int zoomStepFrom(int percent, int step);

    // Page
    // After the page type changed: the page is set up again on the new size, keeping the
    // background and the placed pictures. The page counts as modified when it was, or
    // when its paper changed.
    void changePageSize();
    // Where the margin guides lie for the model's page: left, top, right and bottom.
    QRect marginGuides() const;

protected:
    std::unique_ptr<CODController> createController() override;
    void drawPageBounds(QPainter& painter, const QRect& area) override;

private:
    // The magnification at which the page's height (or width) fills the window; 0 for no
    // page.
    int fitPercent(bool toHeight) const;

    CCanvasFeedback& m_feedback;
};
