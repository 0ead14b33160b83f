// Arranging components: End-to-End, the alignments, nudging, and the page surface
// following pictures through moves, aligns, pastes, drops and drags out of the canvas.
#include "CoverViewFixture.h"
#include "kit/ODAlignCommand.h"
#include "kit/ODInsertCommand.h"
#include "kit/ODRectComponent.h"
#include "kit/ODTransfer.h"
#include "kit/ODViewportHost.h"
#include "model/RasterImage.h"

#include <QClipboard>
#include <QMimeData>

namespace {

using Outcome = CTarnCoverController::PictureOutcome;

struct LayoutTest : CoverViewFixture {
    // Goes straight into the model without a command, so a later undo takes back only the
    // arranging under test. picture goes through execute instead and leaves an undo entry of its
    // own.
    CODComponent* box(const QRect& bounds) {
        return model.append(std::make_unique<CODRectComponent>(bounds));
    }
    // A picture on the page as Insert Image leaves it: its frame inserted by a command.
    CODComponent* picture(const QRect& bounds, QSize size = {40, 20}) {
        auto bitmap = std::make_shared<CMonoBitmap>(size);
        bitmap->fillRect(bitmap->rect(), true);
        EXPECT_TRUE(controller().execute(std::make_unique<CODInsertCommand>(
            &model, coverNewRasterImage(std::move(bitmap), bounds))));
        return last();
    }
    // The order is part of the test: endToEnd, align and makeSameSize take the first selected
    // component as the one the others follow. The true adds to the selection instead of replacing
    // it.
    void selectInOrder(std::initializer_list<CODComponent*> components) {
        controller().selection().clear();
        for (CODComponent* c : components)
            controller().selection().select(c, true);
    }
};

// The second takes the first one's top and moves sideways towards its right edge, r1 = 300,
// stopping one unit short of the full way. From 400 the way is -100 and shrinks to -99, ending at
// 301; from 150 it is 150 and shrinks to 149, ending at 299; from 300 it stays.
TEST_F(LayoutTest, EndToEndPutsTheSecondOneUnitShortOfTheFirst) {
    struct Case {
        QRect second, moved;
    };
    const Case cases[] = {
        {odRect(400, 300, 500, 340), odRect(301, 100, 401, 140)}, // came from the right
        {odRect(150, 300, 250, 340), odRect(299, 100, 399, 140)}, // came from the left
        {odRect(300, 300, 400, 340), odRect(300, 100, 400, 140)}, // already at r1
    };
    CODComponent* first = box(odRect(100, 100, 300, 150));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second.x());
        CODComponent* second = box(c.second);
        selectInOrder({first, second});
        ASSERT_TRUE(controller().endToEnd());
        EXPECT_EQ(second->bounds(), c.moved);
        EXPECT_EQ(first->bounds(), odRect(100, 100, 300, 150));
        ASSERT_TRUE(controller().undo());
        EXPECT_EQ(second->bounds(), c.second);
    }
    // One component does nothing; with three the third stays.
    CODComponent* second = box(odRect(400, 300, 500, 340));
    CODComponent* third = box(odRect(600, 600, 700, 700));
    selectInOrder({first});
    EXPECT_FALSE(controller().endToEnd());
    selectInOrder({first, second, third});
    ASSERT_TRUE(controller().endToEnd());
    EXPECT_EQ(second->bounds(), odRect(301, 100, 401, 140));
    EXPECT_EQ(third->bounds(), odRect(600, 600, 700, 700));
    // A place beyond the page's edge is refused.
    CODComponent* right = box(odRect(1500, 100, 1690, 150));
    CODComponent* wide = box(odRect(100, 800, 400, 850));
    selectInOrder({right, wide});
    // The wide box would have to start at 1689 and end at 1989, past the page width of 1700. The
    // refusal covers the whole move, so the box does not go part of the way either.
    EXPECT_FALSE(controller().endToEnd());
    EXPECT_EQ(wide->bounds(), odRect(100, 800, 400, 850));
}

// The second keeps its size and one of its coordinates. Right gives x = 100 + 200 - 100 = 200,
// Bottom y = 100 + 100 - 40 = 160; Centre halves the difference in width, 100 + 50 = 150, and
// Middle the difference in height, 100 + 30 = 130.
TEST_F(LayoutTest, EachAlignmentLinesUpWithTheFirstSelected) {
    struct Case {
        ODAlignment alignment;
        QRect moved; // where the second (100 × 40 at 500, 400) goes
    };
    // The first is 200 × 100 at (100, 100).
    const Case cases[] = {
        {OD_ALIGN_TOP, QRect(500, 100, 100, 40)},    {OD_ALIGN_BOTTOM, QRect(500, 160, 100, 40)},
        {OD_ALIGN_LEFT, QRect(100, 400, 100, 40)},   {OD_ALIGN_RIGHT, QRect(200, 400, 100, 40)},
        {OD_ALIGN_CENTRE, QRect(150, 400, 100, 40)}, // Align Vertical
        {OD_ALIGN_MIDDLE, QRect(500, 130, 100, 40)}, // Align Horizontal
    };
    CODComponent* first = picture(QRect(100, 100, 200, 100));
    CODComponent* second = picture(QRect(500, 400, 100, 40));
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        selectInOrder({first, second});
        ASSERT_TRUE(controller().selection().align(c.alignment));
        EXPECT_EQ(second->bounds(), c.moved);
        EXPECT_EQ(first->bounds(), QRect(100, 100, 200, 100));
        // The picture's placement went with its frame.
        EXPECT_TRUE(pageBlack(c.moved.x() + 1, c.moved.y() + 1));
        EXPECT_FALSE(pageBlack(501, 401));
        ASSERT_TRUE(controller().undo());
        EXPECT_TRUE(pageBlack(501, 401));
    }
}

TEST_F(LayoutTest, DistributeAndMakeSameSizeCarryThePicturesOnThePage) {
    CODComponent* left = picture(QRect(100, 100, 40, 20));
    CODComponent* middle = picture(QRect(150, 300, 40, 20));
    CODComponent* right = picture(QRect(500, 100, 40, 20));
    selectInOrder({left, middle, right});
    // The outer two span 100 to 540. Taking off three widths of 40 leaves 320, so each gap is 160
    // and the middle one starts at 140 + 160 = 300. Its y of 300 is not touched.
    ASSERT_TRUE(controller().selection().distribute(ODDistribution::Horizontal));
    EXPECT_EQ(middle->bounds(), QRect(300, 300, 40, 20));
    EXPECT_TRUE(pageBlack(301, 301));
    EXPECT_FALSE(pageBlack(151, 301));
    ASSERT_TRUE(controller().undo());
    EXPECT_TRUE(pageBlack(151, 301));
    EXPECT_FALSE(pageBlack(301, 301));

    // The picture is stretched into its new width, and back on undo.
    left->setBounds(QRect(100, 100, 80, 20));
    // left comes first and lends its width, 80. middle then reaches from 150 to 229, so x = 225
    // turns black; after the undo it ends at 189, where 185 is still black and 225 white.
    selectInOrder({left, middle});
    ASSERT_TRUE(controller().makeSameSize(ODDimension::Width));
    EXPECT_EQ(middle->bounds(), QRect(150, 300, 80, 20));
    EXPECT_TRUE(pageBlack(225, 310));
    ASSERT_TRUE(controller().undo());
    EXPECT_FALSE(pageBlack(225, 310));
    EXPECT_TRUE(pageBlack(185, 310));
}

// The cases build on each other. Without snap a key moves one unit, with snap one grid step, here
// a tenth of an inch or 20 units. The step is added to the position as it is, without rounding to
// the grid: 401 - 20 = 381.
TEST_F(LayoutTest, NudgingStepsByTheGridOrByOneUnit) {
    CODComponent* image = picture(QRect(400, 400, 40, 20));
    controller().selection().select(image);
    view->setFocus();
    struct Case {
        bool snap;
        Qt::Key key;
        QPoint to;
    };
    const Case cases[] = {
        {false, Qt::Key_Right, {401, 400}},
        {false, Qt::Key_Down, {401, 401}},
        {true, Qt::Key_Left, {381, 401}},
        {true, Qt::Key_Up, {381, 381}},
    };
    for (const Case& c : cases) {
        viewport().setGridTenths({false, c.snap, 1, 1});
        QTest::keyClick(view.get(), c.key);
        EXPECT_EQ(image->bounds().topLeft(), c.to) << c.key;
    }
    EXPECT_TRUE(pageBlack(382, 382));
    EXPECT_FALSE(pageBlack(439, 419));
    // Snap is still on from the last case, so nudge(1, 0) means one grid step and not one unit:
    // 381 + 20 = 401.
    ASSERT_TRUE(controller().nudge(1, 0));
    EXPECT_EQ(image->bounds().topLeft(), QPoint(401, 381));
}

TEST_F(LayoutTest, PasteAndDropKeepTheirOwnBitmapsWhileAPictureWaits) {
    CODComponent* original = picture(QRect(100, 100, 200, 100), QSize(200, 100));
    controller().selection().select(original);
    ASSERT_TRUE(controller().copy());
    // A small picture waits for its placement click.
    const QImage small(10, 10, QImage::Format_RGB32);
    QTemporaryDir dir;
    const QString path = writePicture(dir, QStringLiteral("dot.bmp"), small);
    ASSERT_EQ(controller().insertImage(path), Outcome::Taken);
    ASSERT_TRUE(controller().paste());
    CODComponent* pasted = last();
    ASSERT_NE(pasted, original);
    const CBitmapRef bitmap = coverComponentBitmap(*pasted);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->size(), QSize(200, 100));
    EXPECT_NE(bitmap, controller().pendingPicture());
    // The original and the pasted picture are both on the page by now. If either had taken the
    // waiting 10 × 10 bitmap, the size would give it away.
    for (const CPageSurface::Placement& placement : model.PageSurface().Placements())
        EXPECT_EQ(placement.bitmap->size(), QSize(200, 100));
    EXPECT_TRUE(pageBlack(pasted->bounds().x() + 199, pasted->bounds().y() + 99));

    // A drop of the same data: its own bitmap again, placed at the drop point.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(controller().drop(data, at(QPoint(600, 600)), Qt::CopyAction));
    CODComponent* dropped = last();
    EXPECT_EQ(dropped->bounds(), QRect(600, 600, 200, 100));
    EXPECT_EQ(coverComponentBitmap(*dropped)->size(), QSize(200, 100));
    EXPECT_TRUE(pageBlack(799, 699));
    ASSERT_TRUE(controller().undo());
    EXPECT_FALSE(pageBlack(799, 699));

    // The waiting picture is still the one placed by the next click.
    click(QPoint(1000, 100));
    EXPECT_EQ(last()->bounds(), QRect(1000, 100, 10, 10));
}

// Two viewports show one model, but a change must reach the page surface once. If the preview also
// followed the commands, the new picture would be entered twice; two placements for two pictures,
// and x = 101 after nudge, undo and redo, show that it does not.
TEST_F(LayoutTest, ASecondViewportLeavesThePageToTheFirst) {
    CODComponent* image = picture(QRect(100, 100, 40, 20));
    {
        CTarnCoverViewport preview(feedback);
        preview.setModel(&model);
        preview.initialUpdate();
        EXPECT_TRUE(pageBlack(110, 110)) << "the page was not set up again";
        controller().selection().select(image);
        ASSERT_TRUE(controller().nudge(1, 0));
        ASSERT_TRUE(controller().undo());
        ASSERT_TRUE(controller().redo());
        picture(QRect(300, 100, 40, 20));
        EXPECT_EQ(model.PageSurface().Placements().size(), 2u);
    }
    EXPECT_EQ(model.PageSurface().Placements()[0].rect, QRect(101, 100, 40, 20));
}

// A window that reports what a drag ended as, and repaints nowhere.
struct DragHost : CODViewportHost {
    Qt::DropAction answer = Qt::MoveAction;
    void updateArea(const QRect&) override {}
    void updateAll() override {}
    void repaintNow() override {}
    void scrollStateChanged() override {}
    void setCursorShape(ODCursor) override {}
    void startTimer(int id, int ms) override { timers.push_back({id, ms}); }
    void stopTimer(int) override { ++stops; }
    // Ends the drag at once with the prepared answer. The data is deleted here because a real
    // QDrag takes ownership of its mime data, and the caller hands it over in the same way.
    Qt::DropAction runDrag(QMimeData* data, Qt::DropActions) override {
        delete data;
        return answer;
    }
    std::vector<std::pair<int, int>> timers;
    int stops = 0;
};

TEST(CoverDrag, DraggedOntoAnotherApplicationThePictureLeavesThePage) {
    CCoverTestHost host;
    CCanvasTestFeedback feedback(host);
    CTarnCoverModel model(host);
    CTarnCoverViewport viewport(feedback);
    DragHost window;
    viewport.setModel(&model);
    viewport.setHost(&window);
    // At 200 dpi and 100 % one logical unit is one pixel, so the 800 × 600 window shows 800 × 600
    // units and the mouse points can be written down as they are.
    viewport.setDpi(QSizeF(200, 200));
    viewport.setWindowSize(QSize(800, 600));
    viewport.initialUpdate();
    viewport.setGridTenths({false, false, 1, 1});
    viewport.setScrollPosition(QPoint(0, 0));
    CTarnCoverController& controller = *viewport.coverController();
    auto bitmap = std::make_shared<CMonoBitmap>(40, 20);
    bitmap->fillRect(bitmap->rect(), true);
    ASSERT_TRUE(controller.execute(std::make_unique<CODInsertCommand>(
        &model, coverNewRasterImage(bitmap, QRect(100, 100, 40, 20)))));
    const auto black = [&](int x, int y) { return model.PageSurface().Page().isBlack(x, y); };
    ASSERT_TRUE(black(110, 110));

    // Near the edge the autoscroll timer runs; out of the window the drag starts.
    const QPoint press = viewport.logicalToWindow(QPoint(110, 110));
    controller.mousePress({press, ODButton::Left, ODButton::Left, {}});
    // x = 790 lies 10 pixels inside the right edge of the 800-pixel window, which starts the
    // autoscrolling; 900 lies outside and turns the move into a drag. runDrag returns within that
    // same mouseMove, so the component is gone from the model as soon as the call is over.
    controller.mouseMove({QPoint(790, 300), ODButton::None, ODButton::Left, {}});
    ASSERT_FALSE(window.timers.empty());
    EXPECT_EQ(window.timers.back(), std::make_pair(1001, 50));
    controller.mouseMove({QPoint(900, 300), ODButton::None, ODButton::Left, {}});
    EXPECT_EQ(model.componentCount(), 0);
    EXPECT_FALSE(black(110, 110));
    ASSERT_TRUE(controller.undo());
    EXPECT_EQ(model.componentCount(), 1);
    EXPECT_TRUE(black(110, 110));

    // Dropped nowhere: the picture stays where it was, on the page as on the canvas.
    window.answer = Qt::IgnoreAction;
    // IgnoreAction means that no target took the data, so the component must not be removed. The
    // release far outside must not count as a move either, though the pointer went 790 units to
    // the right.
    controller.mousePress({press, ODButton::Left, ODButton::Left, {}});
    controller.mouseMove({QPoint(900, 300), ODButton::None, ODButton::Left, {}});
    controller.mouseRelease({QPoint(900, 300), ODButton::Left, ODButton::None, {}});
    ASSERT_EQ(model.componentCount(), 1);
    EXPECT_EQ(model.component(0)->bounds(), QRect(100, 100, 40, 20));
    EXPECT_TRUE(black(110, 110));
}

} // namespace
