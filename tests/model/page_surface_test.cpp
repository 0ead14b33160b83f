/*
 * Checks that a page surface gives the same one-bit page whether it is composed in one go or
 * brought up to date after its pictures change. Helpers make the pictures, and two reference
 * composers rebuild the expected page from the surface's own background and placements, one
 * through a new surface and one with bitmap calls alone. Whole pages are compared after moves and
 * resizes, while the smaller tests look at single pixels at positions worked out by hand. A
 * placement is named by its bitmap's address, so a test keeps the shared pointer of a picture it
 * means to move or remove.
 */
#include "model/render/PageSurface.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A bitmap black in its left half: stamped, it shows where it landed and where it did not.
CBitmapRef halfBlack(int width, int height) {
    CMonoBitmap bitmap(width, height);
    bitmap.fillRect(QRect(0, 0, width / 2, height), true);
    // Two calls with the same size give equal pixels but separate objects, so the placements made
    // from them can still be told apart by address.
    return std::make_shared<const CMonoBitmap>(bitmap);
}

CBitmapRef checkerBackground(int width, int height) {
    CMonoBitmap bitmap(width, height);
    // Squares of five pixels, black at the origin: (0, 0) and (5, 5) are black, (5, 0) is white.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setBlack(x, y, (x / 5 + y / 5) % 2 == 0);
    return std::make_shared<const CMonoBitmap>(bitmap);
}

// The page the same placements give when composed from scratch.
CMonoBitmap composedAfresh(const CPageSurface& surface) {
    // The new surface has no earlier page to build on, so anything left behind by a partial
    // repaint of the tested surface shows up as a difference. Placements are added in their stored
    // order.
    CPageSurface fresh;
    fresh.Create(surface.Width(), surface.Height());
    fresh.SetBackground(surface.Background());
    for (const CPageSurface::Placement& p : surface.Placements())
        fresh.AddPlacement(p.bitmap, p.rect);
    return fresh.Compose();
}

// The page as the plain kit calls draw it: the background stretched over a white page,
// then every placement's bitmap stretched into its rectangle, nothing kept in between.
CMonoBitmap composedPlainly(const CPageSurface& surface) {
    CMonoBitmap page(surface.Width(), surface.Height());
    // Without a background the page simply stays white beneath the placements.
    if (surface.Background())
        page.stretchAnd(*surface.Background(), page.rect());
    for (const CPageSurface::Placement& p : surface.Placements())
        page.stretchAnd(*p.bitmap, p.rect);
    return page;
}

// About a third of the pixels are black, so where two pictures overlap some four ninths are still
// white and a misplaced pixel remains visible. The generator is passed by reference because
// successive pictures must differ.
CBitmapRef randomPicture(std::mt19937& random, int width, int height) {
    CMonoBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setBlack(x, y, random() % 3 == 0);
    return std::make_shared<const CMonoBitmap>(bitmap);
}

// Pictures kept stretched and laid on the page's bytes give the pixels of the plain
// calls: at every bit offset, enlarged, shrunk and one to one, cut off at each edge, and
// after moves and resizes.
TEST(PageSurface, ComposeMatchesThePlainStretches) {
    // The fixed seed lets a failure be repeated with the same build.
    std::mt19937 random(5);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        CPageSurface surface;
        // Widths run from 300 to 499, so the last byte of a row is often only partly used.
        surface.Create(300 + int(random() % 200), 150 + int(random() % 50));
        surface.SetBackground(randomPicture(random, 40, 30));
        std::vector<CBitmapRef> pictures;
        // About one rectangle in three keeps the picture's own size, which covers the one to one
        // case. Left edges run from -60 to 19 past the page width and top edges from -30 to 9 past
        // its height, so a rectangle may hang over an edge or miss the page altogether.
        const auto randomRect = [&](QSize source) {
            const QSize size =
                random() % 3 ? QSize(1 + int(random() % 200), 1 + int(random() % 60)) : source;
            return QRect(QPoint(int(random() % (surface.Width() + 80)) - 60,
                                int(random() % (surface.Height() + 40)) - 30),
                         size);
        };
        for (int i = 0; i < 8; ++i) {
            pictures.push_back(
                randomPicture(random, 1 + int(random() % 150), 1 + int(random() % 40)));
            surface.AddPlacement(pictures.back(), randomRect(pictures.back()->size()));
        }
        // Composing before the loop means that the steps below change a page which already exists,
        // not one still to be built.
        ASSERT_EQ(surface.Compose(), composedPlainly(surface));
        for (int step = 0; step < 12; ++step) {
            const CBitmapRef& picture = pictures[random() % pictures.size()];
            // Odd steps move and keep the size; even steps, starting with the first, may change
            // both.
            if (step % 2)
                surface.MovePlacement(picture.get(), int(random() % surface.Width()) - 40,
                                      int(random() % surface.Height()) - 20);
            else
                surface.MoveAndSizePlacement(picture.get(), randomRect(picture->size()));
            // The page is compared after each step and the test stops at the first mismatch, so
            // the step reported is the one that spoiled the page.
            ASSERT_EQ(surface.Page(), composedPlainly(surface)) << "step " << step;
        }
    }
}

TEST(PageSurface, OverlappingImagesAreBothVisible) {
    CPageSurface surface;
    surface.Create(200, 100);
    // On rows 10 to 49 the first picture is black in columns 10 to 29 and the second in columns 20
    // to 39.
    surface.AddPlacement(halfBlack(40, 40), QRect(10, 10, 40, 40));
    surface.AddPlacement(halfBlack(40, 40), QRect(20, 10, 40, 40)); // its white half over the first
    // No Compose() came before, so Page() has to bring the page up to date itself.
    const CMonoBitmap& page = surface.Page();
    EXPECT_TRUE(page.isBlack(15, 20));  // first image's black, under the second's white
    EXPECT_TRUE(page.isBlack(25, 20));  // both black
    EXPECT_TRUE(page.isBlack(35, 20));  // second image's black over first's white
    EXPECT_FALSE(page.isBlack(45, 20)); // both white
    EXPECT_FALSE(page.isBlack(5, 5));
}

TEST(PageSurface, BackgroundIsStretchedOverThePage) {
    CPageSurface surface;
    surface.Create(100, 50);
    // Stretched from 10 to 100 columns, the black columns 0 to 4 become 0 to 49, hence the checks
    // at 49 and 50.
    surface.SetBackground(halfBlack(10, 10));
    EXPECT_FALSE(surface.IsComposed());
    const CMonoBitmap& page = surface.Compose();
    EXPECT_TRUE(surface.IsComposed());
    EXPECT_TRUE(page.isBlack(0, 0));
    EXPECT_TRUE(page.isBlack(49, 49));
    EXPECT_FALSE(page.isBlack(50, 0));
}

TEST(PageSurface, MovingRepaintsTheOldPlaceFromWhatLiesBeneath) {
    CPageSurface surface;
    surface.Create(300, 200);
    surface.SetBackground(checkerBackground(60, 40));
    surface.Compose();
    const CBitmapRef moving = halfBlack(100, 100);
    surface.AddPlacement(halfBlack(80, 80), QRect(40, 40, 80, 80));
    // It lies over the first picture, so the place it leaves must be refilled from both the
    // background and that picture.
    surface.AddPlacement(moving, QRect(20, 20, 100, 100));
    surface.AddPlacement(halfBlack(30, 30), QRect(250, 150, 30, 30));

    surface.MovePlacement(moving.get(), 150, 60);
    // A move keeps the size and the index in the list, and with it the stacking order.
    EXPECT_EQ(surface.Placements()[1].rect, QRect(150, 60, 100, 100));
    EXPECT_EQ(surface.Page(), composedAfresh(surface));

    // Only columns 0 to 29 and rows 170 to 199 of the new rectangle are on the page.
    surface.MoveAndSizePlacement(moving.get(), QRect(-30, 170, 60, 90)); // partly off the page
    EXPECT_EQ(surface.Page(), composedAfresh(surface));
}

TEST(PageSurface, RemoveAndClearRecompose) {
    CPageSurface surface;
    surface.Create(100, 100);
    const CBitmapRef first = halfBlack(20, 20);
    const CBitmapRef second = halfBlack(20, 20);
    surface.AddPlacement(first, QRect(0, 0, 20, 20));
    surface.AddPlacement(second, QRect(50, 50, 20, 20));

    EXPECT_TRUE(surface.RemovePlacement(first.get()));
    // The first call took the placement out, so the same address is no longer found.
    EXPECT_FALSE(surface.RemovePlacement(first.get()));
    EXPECT_FALSE(surface.IsComposed());
    EXPECT_FALSE(surface.Compose().isBlack(5, 5));
    EXPECT_TRUE(surface.Page().isBlack(55, 55));

    surface.ClearPlacements();
    EXPECT_TRUE(surface.Placements().empty());
    EXPECT_FALSE(surface.Page().isBlack(55, 55));
}

TEST(PageSurface, ResizeKeepsBackgroundAndPlacementsResetDropsThem) {
    CPageSurface surface;
    surface.Create(1700, 2200);
    surface.SetBackground(halfBlack(10, 10));
    // The background's black ends at column 849, so black at column 1005 can come only from this
    // placement.
    surface.AddPlacement(halfBlack(20, 20), QRect(1000, 100, 20, 20));

    // Row 2700 exists only on the longer page; black there shows that the background was stretched
    // anew.
    surface.Resize(1700, 2800);
    EXPECT_FALSE(surface.IsComposed());
    const CMonoBitmap& page = surface.Compose();
    EXPECT_EQ(page.size(), QSize(1700, 2800));
    EXPECT_TRUE(page.isBlack(10, 2700));
    EXPECT_TRUE(page.isBlack(1005, 105));

    surface.Reset();
    EXPECT_EQ(surface.Background(), nullptr);
    EXPECT_TRUE(surface.Placements().empty());
    // Reset drops the contents but not the size.
    EXPECT_EQ(surface.Page(), CMonoBitmap(1700, 2800));
}

} // namespace
