// Distributing and making sizes equal through the controller: exact geometry with uneven
// sizes, the outermost components staying put, one undo step each, and the refusals.
#include "kit/ODCommandProcessor.h"
#include "kit_fixture.h"

namespace {

struct DistributeFixture : KitFixture {
    // Selects in the order given (the first is the anchor of Make Same Width / Height).
    void selectInOrder(std::initializer_list<CODComponent*> components) {
        bool add = false;
        for (CODComponent* c : components) {
            ctl().selection().select(c, add);
            add = true;
        }
    }
    std::vector<QRect> boundsOf(std::initializer_list<CODComponent*> components) const {
        std::vector<QRect> out;
        for (CODComponent* c : components)
            out.push_back(c->bounds());
        return out;
    }
};

TEST_F(DistributeFixture, HorizontalAndVerticalGapsWithUnevenSizes) {
    // Widths 100, 30, 250 and 20 between x 100 and x 1100: 600 free units, 200 per gap.
    // Selected out of their order along the axis.
    CODComponent* wide = addRect(700, 400, 950, 420);
    CODComponent* first = addRect(100, 100, 200, 150);
    CODComponent* last = addRect(1080, 50, 1100, 60);
    CODComponent* narrow = addRect(150, 300, 180, 500);
    selectInOrder({wide, last, narrow, first});
    ASSERT_TRUE(ctl().selection().canDistribute());
    ASSERT_TRUE(ctl().selection().distribute(ODDistribution::Horizontal));
    EXPECT_EQ(boundsOf({first, narrow, wide, last}),
              (std::vector<QRect>{odRect(100, 100, 200, 150), odRect(400, 300, 430, 500),
                                  odRect(630, 400, 880, 420), odRect(1080, 50, 1100, 60)}));
    EXPECT_EQ(model.commandProcessor().undoCommand()->kind(), OD_CMD_DISTRIBUTE);

    // One undo puts all of them back.
    ASSERT_TRUE(model.commandProcessor().undo());
    EXPECT_EQ(boundsOf({first, narrow, wide, last}),
              (std::vector<QRect>{odRect(100, 100, 200, 150), odRect(150, 300, 180, 500),
                                  odRect(700, 400, 950, 420), odRect(1080, 50, 1100, 60)}));

    // Heights 10, 50, 20 and 200 from y 50 to y 500: 170 free, 56 2/3 per gap, so the
    // gaps are 56, 57 and 57; the top and the bottom one keep their places.
    ASSERT_TRUE(ctl().selection().distribute(ODDistribution::Vertical));
    EXPECT_EQ(boundsOf({last, first, narrow, wide}),
              (std::vector<QRect>{odRect(1080, 50, 1100, 60), odRect(100, 116, 200, 166),
                                  odRect(150, 300, 180, 500), odRect(700, 223, 950, 243)}));
}

TEST_F(DistributeFixture, OverlappingComponentsAndTheOneThatEndsLast) {
    // The second from the left reaches furthest right: it is the far end and stays; the
    // overlap (free length -160 over two gaps) is shared out evenly.
    CODComponent* a = addRect(0, 0, 100, 10);
    CODComponent* b = addRect(50, 0, 300, 10);
    CODComponent* c = addRect(60, 0, 170, 10);
    selectInOrder({a, b, c});
    ASSERT_TRUE(ctl().selection().distribute(ODDistribution::Horizontal));
    EXPECT_EQ(boundsOf({a, c, b}),
              (std::vector<QRect>{odRect(0, 0, 100, 10), odRect(20, 0, 130, 10),
                                  odRect(50, 0, 300, 10)}));
}

TEST_F(DistributeFixture, MakeSameWidthAndHeightFollowTheFirstSelected) {
    CODComponent* anchor = addRect(100, 100, 400, 180);
    CODComponent* small = addRect(500, 600, 520, 610);
    // Near the right and bottom edges of the Letter page (1700 × 2200): moved back in.
    CODComponent* edge = addRect(1600, 2180, 1650, 2190);
    selectInOrder({anchor, small, edge});
    ASSERT_TRUE(ctl().makeSameSize(ODDimension::Width));
    EXPECT_EQ(boundsOf({anchor, small, edge}),
              (std::vector<QRect>{odRect(100, 100, 400, 180), odRect(500, 600, 800, 610),
                                  odRect(1400, 2180, 1700, 2190)}));
    EXPECT_EQ(model.commandProcessor().undoCommand()->kind(), OD_CMD_SIZE);
    ASSERT_TRUE(ctl().makeSameSize(ODDimension::Height));
    EXPECT_EQ(boundsOf({small, edge}),
              (std::vector<QRect>{odRect(500, 600, 800, 680), odRect(1400, 2120, 1700, 2200)}));
    ASSERT_TRUE(model.commandProcessor().undo());
    ASSERT_TRUE(model.commandProcessor().undo());
    EXPECT_EQ(boundsOf({small, edge}),
              (std::vector<QRect>{odRect(500, 600, 520, 610), odRect(1600, 2180, 1650, 2190)}));
    // All the same already: nothing to do, nothing on the undo stack.
    ASSERT_TRUE(ctl().makeSameSize(ODDimension::Width));
    EXPECT_FALSE(ctl().makeSameSize(ODDimension::Width));
}

TEST_F(DistributeFixture, TooFewComponentsAreRefused) {
    CODComponent* a = addRect(0, 0, 10, 10);
    CODComponent* b = addRect(100, 0, 120, 10);
    selectInOrder({a, b});
    EXPECT_FALSE(ctl().selection().canDistribute());
    EXPECT_FALSE(ctl().selection().distribute(ODDistribution::Horizontal));
    ctl().selection().select(a);
    EXPECT_FALSE(ctl().selection().canMakeSameSize());
    EXPECT_FALSE(ctl().makeSameSize(ODDimension::Height));
    EXPECT_FALSE(model.commandProcessor().canUndo());
}

} // namespace
