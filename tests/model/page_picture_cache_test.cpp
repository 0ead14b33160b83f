// The viewport keeps the page picture it drew at the current zoom and repaints from it.
// Reference: the same viewport with the background drawn straight into the window.
// Both paint the window whole and in tiles, as a widget's paint events do, at several
// zooms and scroll positions and on a high-density display, and must agree pixel for pixel;
// the kept picture follows a change of the background's picture and of the zoom.
#include "kit/ODImageComponent.h"
#include "kit/ODModel.h"
#include "kit/ODViewport.h"
#include "kit/kit_fixture.h"
#include "model/PageComponent.h"

#include <QImage>
#include <QPainter>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The background drawn straight into the window on every paint.
class DirectViewport : public CODViewport {
protected:
    void drawBackground(QPainter& painter, const QRect& area) override {
        const CODComponent* background = model() ? model()->background() : nullptr;
        if (background && background->paintExtent().intersects(area))
            background->draw(painter);
    }
};

std::shared_ptr<CMonoBitmap> randomPage(std::mt19937& random) {
    auto page =
        std::make_shared<CMonoBitmap>(kODDefaultPageSize.width(), kODDefaultPageSize.height());
    for (int i = 0; i < 400; ++i)
        page->fillRect(QRect(int(random() % 1700), int(random() % 2200), 1 + int(random() % 60),
                             1 + int(random() % 9)),
                       true);
    return page;
}

struct Views {
    explicit Views(CODModel& model) {
        for (CODViewport* view : {&kept, static_cast<CODViewport*>(&direct)}) {
            view->setHost(&host);
            view->setModel(&model);
            view->setDpi(QSizeF(96, 96));
            view->initialUpdate();
            view->setGridShown(false);
            view->setWindowSize(QSize(700, 500));
        }
    }

    void show(int percent, QPoint scroll) {
        for (CODViewport* view : {&kept, static_cast<CODViewport*>(&direct)}) {
            view->zoom(percent);
            view->setScrollPosition(scroll);
        }
    }

    // The window painted whole, or in tiles of tile × tile pixels, on a display of the
    // given density.
    static QImage painted(CODViewport& view, int tile, qreal ratio = 1) {
        QImage window(view.windowSize() * ratio, QImage::Format_RGB32);
        window.setDevicePixelRatio(ratio);
        QPainter painter(&window);
        const QRect area(QPoint(0, 0), view.windowSize());
        for (int y = 0; y < area.height(); y += tile)
            for (int x = 0; x < area.width(); x += tile)
                view.paint(painter, QRect(x, y, tile, tile) & area);
        return window;
    }

    void expectSamePixels(const std::string& what) {
        for (int tile : tiles) {
            SCOPED_TRACE(what + ", tiles of " + std::to_string(tile));
            const QImage fromKept = painted(kept, tile, ratio),
                         direct_ = painted(direct, tile, ratio);
            ASSERT_EQ(fromKept.size(), direct_.size());
            if (ratio != 1) {
                // At twice the density the two ways round a few edge pixels apart (about
                // one in 100 000); a picture stretched from window pixels differs along
                // every edge of the page's marks (a thousand pixels and more).
                const int differing = DifferingPixels(fromKept, direct_);
                EXPECT_LE(differing, direct_.width() * direct_.height() / 10000);
                continue;
            }
            for (int y = 0; y < direct_.height(); ++y)
                ASSERT_EQ(0, std::memcmp(fromKept.constScanLine(y), direct_.constScanLine(y),
                                         size_t(direct_.bytesPerLine())))
                    << "row " << y;
        }
    }
    static int DifferingPixels(const QImage& a, const QImage& b) {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += a.pixel(x, y) != b.pixel(x, y);
        return differing;
    }

    // Tile sizes painted: a stretched colour picture drawn straight into a tile is
    // sampled from the tile's corner, so it is compared on whole windows only.
    std::vector<int> tiles{1000, 97};
    // Device pixels per window pixel: 2 on a high-density display.
    qreal ratio = 1;
    RecordingHost host;
    CODViewport kept;
    DirectViewport direct;
};

void expectSameAtEveryZoomAndScroll(Views& views) {
    for (int percent : {25, 56, 100, 133, 200, 400}) {
        for (QPoint scroll : {QPoint(0, 0), QPoint(37, 91), QPoint(5000, 9000)}) {
            views.show(percent, scroll);
            views.expectSamePixels(std::to_string(percent) + " %, scrolled to " +
                                   std::to_string(views.kept.scrollPosition().x()) + "," +
                                   std::to_string(views.kept.scrollPosition().y()));
        }
    }
}

TEST(PagePictureCache, DesignerPageMatchesTheDirectDrawingAndFollowsItsChanges) {
    std::mt19937 random(18);
    CODModel model;
    auto page = std::make_unique<CPageComponent>();
    CPageComponent* pageComponent = page.get();
    std::shared_ptr<CMonoBitmap> bitmap = randomPage(random);
    pageComponent->SetBitmap(bitmap);
    model.setBackground(std::move(page));
    Views views(model);
    expectSameAtEveryZoomAndScroll(views);

    // The page surface changes its bitmap in place and says so.
    views.show(200, QPoint(0, 0));
    Views::painted(views.kept, 1000);
    bitmap->fillRect(QRect(10, 10, 300, 200), true);
    model.backgroundChanged(QRect(10, 10, 300, 200));
    views.expectSamePixels("after a change of the page's bitmap");

    // Several changes between two paints, and more than the model remembers.
    for (int changes : {3, 12}) {
        for (int i = 0; i < changes; ++i) {
            const QRect area(40 * i, 250 + 20 * i, 120, 90);
            bitmap->fillRect(area, i % 2 == 0);
            model.backgroundChanged(area);
        }
        views.expectSamePixels("after " + std::to_string(changes) + " changes");
    }

    // Only what a change names is drawn again: the picture is not made afresh.
    bitmap->fillRect(QRect(600, 100, 60, 60), false);
    bitmap->fillRect(QRect(600, 300, 60, 60), false);
    bitmap->fillRect(QRect(610, 110, 40, 40), true);
    bitmap->fillRect(QRect(610, 310, 40, 40), true);
    model.backgroundChanged(QRect(600, 100, 60, 60));
    const QImage kept = Views::painted(views.kept, 1000);
    const QImage direct = Views::painted(views.direct, 1000);
    const QPoint named = views.kept.logicalToWindow(QPoint(630, 130));
    const QPoint unnamed = views.kept.logicalToWindow(QPoint(630, 330));
    EXPECT_EQ(kept.pixel(named), direct.pixel(named));
    EXPECT_NE(kept.pixel(unnamed), direct.pixel(unnamed)) << "the whole picture was drawn again";
    model.backgroundChanged(QRect(600, 300, 60, 60));
    views.expectSamePixels("after the second change is named");

    // A change of two places apart, as of pictures moved together: what lies between
    // them is not drawn again.
    for (int y : {20, 200, 380}) {
        bitmap->fillRect(QRect(665, y, 60, 60), false);
        bitmap->fillRect(QRect(675, y + 10, 40, 40), true);
    }
    model.backgroundChanged(QRegion(665, 20, 60, 60) | QRegion(665, 380, 60, 60));
    const QImage keptApart = Views::painted(views.kept, 1000);
    const QImage directApart = Views::painted(views.direct, 1000);
    for (int y : {50, 410}) {
        const QPoint inPart = views.kept.logicalToWindow(QPoint(695, y));
        EXPECT_EQ(keptApart.pixel(inPart), directApart.pixel(inPart)) << y;
    }
    const QPoint between = views.kept.logicalToWindow(QPoint(695, 230));
    EXPECT_NE(keptApart.pixel(between), directApart.pixel(between))
        << "the rectangle around the two places was drawn again";
    model.backgroundChanged(QRect(665, 200, 60, 60));
    views.expectSamePixels("after the place between is named");

    // A new page bitmap, as a recomposition hands over.
    pageComponent->SetBitmap(randomPage(random));
    model.backgroundChanged();
    views.expectSamePixels("after a new page bitmap");
}

// On a high-density display the kept picture has the device's pixels: as sharp as the
// page drawn straight into the window, not a window-sized picture stretched.
TEST(PagePictureCache, DesignerPageOnAHighDensityDisplayIsAsSharpAsTheDirectDrawing) {
    std::mt19937 random(31);
    CODModel model;
    auto page = std::make_unique<CPageComponent>();
    std::shared_ptr<CMonoBitmap> bitmap = randomPage(random);
    page->SetBitmap(bitmap);
    model.setBackground(std::move(page));
    Views views(model);
    views.ratio = 2;
    expectSameAtEveryZoomAndScroll(views);
    // A change of the page's bitmap is drawn again at the same density.
    views.show(100, QPoint(0, 0));
    Views::painted(views.kept, 1000, 2);
    bitmap->fillRect(QRect(10, 10, 300, 200), true);
    model.backgroundChanged(QRect(10, 10, 300, 200));
    views.expectSamePixels("after a change of the page's bitmap");
}

// A stretched colour picture, at the origin and off it (where its corner falls between
// pixels at most zooms).
TEST(PagePictureCache, ColourPictureMatchesTheDirectDrawing) {
    QImage colours(333, 217, QImage::Format_RGB32);
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    for (QPoint corner : {QPoint(0, 0), QPoint(113, 71)}) {
        SCOPED_TRACE(std::to_string(corner.x()) + "," + std::to_string(corner.y()));
        CODModel model;
        auto picture = std::make_unique<CODImageComponent>(colours);
        picture->setBounds(QRect(corner, QSize(1001, 1303)));
        model.setBackground(std::move(picture));
        Views views(model);
        views.tiles = {1000};
        expectSameAtEveryZoomAndScroll(views);
    }
}

} // namespace
