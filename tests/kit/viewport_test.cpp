// Viewport mapping, magnification and scrolling, and what it paints: a small model
// painted into an image at 100 % and 200 % and checked pixel by pixel.
#include "kit/ODFillProperties.h"
#include "kit/ODLineProperties.h"
#include "kit_fixture.h"

#include <QImage>
#include <QPainter>

namespace {

// The tests set up the fixture's viewport, directly or through its controller, and check the
// numbers it reports, the pixels it paints or the areas it asks its host to update. Most expected
// values follow from one scale: 200 logical units to the inch at 96 dpi make 0.48 pixels per unit
// at 100 %, in a window of 800 by 600. The scroll position is in window pixels and is subtracted
// after scaling, so tests that name fixed pixels set it first. PaintFixture adds painting into an
// image in memory.
TEST_F(KitFixture, MapsLogicalUnitsToWindowPixelsAndBack) {
    // 96 dpi at 100 %: 200 units are one inch, 96 pixels.
    EXPECT_EQ(win(200, 400), QPoint(96, 192));
    EXPECT_EQ(viewport.windowToLogical(QPoint(96, 192)), QPoint(200, 400));
    EXPECT_EQ(viewport.logicalToWindow(odRect(200, 200, 400, 300)), QRect(96, 96, 96, 48));
    EXPECT_DOUBLE_EQ(viewport.logicalToInchesX(1700), 8.5);
    EXPECT_DOUBLE_EQ(viewport.inchesToLogicalY(11.0), 2200);
    EXPECT_DOUBLE_EQ(viewport.logicalUnitSizeInches().width(), 0.005);
    // 800 / 0.48 is 1666.7 and 600 / 0.48 is 1250, so the partly visible last unit is counted.
    EXPECT_EQ(viewport.visibleRect(), QRect(0, 0, 1667, 1250));

    viewport.setScrollPosition(QPoint(20, 30));
    EXPECT_EQ(win(200, 400), QPoint(76, 162));
    EXPECT_EQ(viewport.windowToLogical(QPoint(76, 162)), QPoint(200, 400));
    viewport.setScrollPosition(QPoint(500, -500)); // clamped to the page and its margin
    // The page is 1700 units wide, 816 pixels, and 16 pixels of margin may show beyond it: 816 +
    // 16 - 800 = 32 is the furthest right. Upwards the limit is the margin alone, -16.
    EXPECT_EQ(viewport.scrollPosition(), QPoint(816 + 16 - 800, -16));

    // Different resolutions per axis show that x and y scale separately: 300 units are 1.5 inches,
    // 300 pixels across at 200 dpi but 150 down at 100 dpi.
    viewport.setDpi(QSizeF(200, 100));
    viewport.setScrollPosition(QPoint(0, 0));
    EXPECT_EQ(win(300, 300), QPoint(300, 150));
}

TEST_F(KitFixture, MagnificationOutsideItsLimitsIsIgnored) {
    // The limits are 5 and 1500, both included, and one axis outside them refuses the pair. The
    // order matters, because a refused case must leave the value of the last accepted one: 1501 is
    // tried while 1500 is set.
    struct Case {
        int x, y;
        bool accepted;
    } cases[] = {{4, 4, false},      {5, 5, true},    {1500, 1500, true},
                 {1501, 100, false}, {100, 0, false}, {200, 75, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        const int beforeX = viewport.magnificationX();
        EXPECT_EQ(viewport.setMagnification(k.x, k.y), k.accepted);
        EXPECT_EQ(viewport.magnificationX(), k.accepted ? k.x : beforeX);
    }
    EXPECT_EQ(viewport.magnificationY(), 75);
    // 0.48 pixels per unit at 100 % becomes 0.96 at 200 % and 0.36 at 75 %.
    EXPECT_DOUBLE_EQ(viewport.scaleX(), 0.96);
    EXPECT_DOUBLE_EQ(viewport.scaleY(), 0.36);
}

TEST_F(KitFixture, ZoomKeepsTheCentreAndZoomToRectFitsTheWindow) {
    viewport.setScrollPosition(QPoint(10, 200));
    // Window pixel (400, 300) is the middle of the window; with this scroll position its x is (400
    // + 10) / 0.48, about 854 units.
    const QPoint centre = viewport.windowToLogical(QPoint(400, 300));
    ASSERT_TRUE(ctl().zoom(200));
    EXPECT_EQ(viewport.windowToLogical(QPoint(400, 300)), centre);

    // The whole Letter page in 800 × 600: the height decides, 600 / 1056 -> 56 %.
    ASSERT_TRUE(viewport.zoomToRect(model.pageRect()));
    // The 56.8 % that would fit is rounded down, since 57 % would make the page 602 pixels high.
    EXPECT_EQ(viewport.magnificationX(), 56);
    EXPECT_EQ(viewport.magnificationY(), 56);

    // A page smaller than the window sits centred and cannot be scrolled.
    ASSERT_TRUE(ctl().zoom(25));
    const QRect range = viewport.scrollRange();
    EXPECT_EQ(range.left(), range.right());
    // At 25 % the page is 204 pixels wide, so the only position is -298, which leaves 298 pixels
    // on either side.
    EXPECT_EQ(range.left(), -(800 - 204) / 2);
    EXPECT_FALSE(viewport.scrollBy(QPoint(5, 5)));
}

TEST_F(KitFixture, CtrlWheelZoomsAroundThePointer) {
    viewport.setScrollPosition(QPoint(20, 200));
    const QPoint pointer(300, 250);
    const QPoint under = viewport.windowToLogical(pointer);
    ASSERT_TRUE(ctl().wheel({pointer, QPoint(0, 120), ODModifier::Control}));
    EXPECT_EQ(viewport.magnificationX(), 125);
    // Scrolling goes by whole pixels, and at 125 % one pixel is about 1.7 units, so the point
    // under the pointer cannot be held exactly.
    EXPECT_LE((viewport.windowToLogical(pointer) - under).manhattanLength(), 2);
    // The plain wheel turned towards the user scrolls down the page.
    ASSERT_TRUE(ctl().wheel({pointer, QPoint(0, -120), {}}));
    EXPECT_GT(viewport.windowToLogical(pointer).y(), under.y());
}

TEST_F(KitFixture, GridSnapsToItsSpacingInInches) {
    viewport.setGridSpacing(0.25, 0.1);
    EXPECT_EQ(viewport.gridSpacingLogical(), QSize(50, 20));
    // Each axis goes to the nearest grid line: 74 / 50 = 1.48 gives 50 and 31 / 20 = 1.55 gives
    // 40.
    EXPECT_EQ(viewport.snapPoint(QPoint(74, 31)), QPoint(50, 40));
    // The negative values tell rounding to nearest from its neighbours: cutting towards zero would
    // turn -26 into 0, and rounding down would turn -9 into -20.
    EXPECT_EQ(viewport.snapPoint(QPoint(-26, -9)), QPoint(-50, 0));
    viewport.setGridSpacing(0, 0); // below one unit becomes one unit
    EXPECT_EQ(viewport.gridSpacingLogical(), QSize(1, 1));
}

class PaintFixture : public KitFixture {
protected:
    QImage paint() {
        QImage image(800, 600, QImage::Format_RGB32);
        // Red is used by none of the expected colours, so a pixel that paint() leaves untouched
        // fails the comparison.
        image.fill(Qt::red);
        QPainter painter(&image);
        viewport.paint(painter, image.rect());
        return image;
    }
    void addBlackRect(QRect r) {
        CODRectComponent* c = addRect(r.x(), r.y(), odRight(r), odBottom(r));
        c->setProperty(CODFillProperties(Qt::black, false));
        // Without an outline the black ends exactly at the rectangle's edges, which the pixel
        // checks rely on.
        c->setProperty(CODLineProperties::none());
    }
};

TEST_F(PaintFixture, PaintsGridDotsAndAFilledRectangleAt100And200Percent) {
    viewport.setGridShown(true);
    viewport.setGridSpacing(0.1, 0.1); // 20 units: 9.6 pixels at 100 %
    viewport.setPageBoundsShown(false);
    addBlackRect(odRect(200, 200, 400, 300));

    const QRgb dot = qRgb(64, 64, 64), black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    // Positions are scaled and cut to whole pixels: unit 20 lies at 9.6, pixel 9, at 100 % and at
    // 19.2, pixel 19, at 200 %. The rectangle's units 200 to 400 cover pixels 96 to 191, as the
    // right edge is exclusive. The samples just outside it lie between grid dots in at least one
    // direction, so a dot cannot be mistaken for the rectangle.
    struct Pixel {
        int zoom, x, y;
        QRgb colour;
        const char* what;
    } pixels[] = {
        {100, 9, 9, dot, "grid dot of (20, 20)"},
        {100, 19, 19, dot, "grid dot of (40, 40)"},
        {100, 12, 12, white, "between dots"},
        {100, 96, 96, black, "rectangle's top-left"},
        {100, 191, 143, black, "rectangle's bottom-right"},
        {100, 192, 120, white, "right of the rectangle"},
        {100, 120, 144, white, "below the rectangle"},
        {100, 150, 150, white, "page"},
        {200, 192, 192, black, "rectangle's top-left"},
        {200, 383, 287, black, "rectangle's bottom-right"},
        {200, 384, 250, white, "right of the rectangle"},
        {200, 300, 300, white, "below the rectangle"},
        {200, 19, 19, dot, "grid dot of (20, 20) at 19.2"},
        {200, 9, 9, white, "no dot at half the spacing"},
    };
    for (int zoom : {100, 200}) {
        ASSERT_TRUE(viewport.zoom(zoom));
        // The table holds for scroll position (0, 0), so it is set after the zoom, which may move
        // it.
        viewport.setScrollPosition(QPoint(0, 0));
        const QImage image = paint();
        for (const Pixel& p : pixels) {
            if (p.zoom == zoom) {
                EXPECT_EQ(image.pixel(p.x, p.y), p.colour) << zoom << "% " << p.what;
            }
        }
    }
}

TEST_F(PaintFixture, DeskAroundThePageAndSelectionHandles) {
    viewport.setGridShown(false);
    ASSERT_TRUE(viewport.zoom(25)); // the page is 204 × 264 pixels, centred
    // The centred page starts at (298, 168), so the first sample, 5 pixels to its left, is desk
    // and the second is page.
    const QPoint corner = win(0, 0);
    QImage image = paint();
    EXPECT_EQ(image.pixel(corner.x() - 5, corner.y() + 20), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(corner.x() + 20, corner.y() + 20), qRgb(255, 255, 255));

    ASSERT_TRUE(viewport.zoom(100));
    viewport.setScrollPosition(QPoint(0, 0));
    CODRectComponent* r = addRect(400, 400, 600, 500);
    r->setProperty(CODLineProperties::none());
    ctl().selection().select(r);
    image = paint();
    const QPoint handle = win(600, 500); // a filled black square on the first selected
    // Black at 2 pixels to both sides of the corner shows that the handle is centred on it and at
    // least 5 pixels wide.
    EXPECT_EQ(image.pixel(handle + QPoint(2, 2)), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(handle - QPoint(2, 2)), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(win(500, 450)), qRgb(255, 255, 255));
}

TEST_F(PaintFixture, HandlesRepaintWhereOnlyTheirOuterPixelsAreDamaged) {
    CODRectComponent* r = addRect(400, 400, 600, 500);
    r->setProperty(CODLineProperties::none());
    ctl().selection().select(r);
    for (int zoom : {10, 100}) {
        ASSERT_TRUE(viewport.zoom(zoom));
        // At 10 % a handle's outer pixels lie some 60 units beyond the bounds.
        const QPoint handle = win(600, 500);
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter painter(&image);
        // The damaged area is 2 by 2 pixels, starting 2 pixels outside the corner, so it does not
        // touch the rectangle itself. A paint that skips components by their bounds alone would
        // leave out the handle here.
        viewport.paint(painter, QRect(handle + QPoint(2, 2), QSize(2, 2)));
        EXPECT_EQ(image.pixel(handle + QPoint(2, 2)), qRgb(0, 0, 0)) << zoom << "%";
    }
}

TEST_F(KitFixture, ChangesRepaintOnlyTheirArea) {
    CODComponent* r = addRect(400, 400, 600, 500);
    // Reset after the rectangle is added, so that only the selection and the nudge are measured.
    host.updated = QRect();
    host.updatedAll = false;
    ctl().selection().select(r);
    ctl().nudge(1, 0);
    EXPECT_FALSE(host.updatedAll);
    EXPECT_TRUE(host.updated.contains(viewport.logicalToWindow(r->bounds())));
    // The rectangle is 96 pixels wide; the limit leaves room for its handles and the move but not
    // for a repaint of the whole window.
    EXPECT_LT(host.updated.width(), 150);
}

} // namespace
