// Designing a page with mouse and keyboard: a field dragged from the List Bar, a label
// put down and edited in place, a picture through the file dialog, the arrows, Align and
// Undo and Redo; each step is saved with Ctrl+S and read back from the page file.
#include "e2e/DesignerJourney.h"
#include "e2e/SavedCoverPage.h"
#include "support/ScratchFolder.h"

#include <functional>

namespace {

// Places in the main window at its first-start size (900 x 700): the List Bar's first row
// (Application Reference, its place the same with the fonts of any machine) and three
// free spots of the page.
const QPoint kFirstTagRow{49, 118};
const QPoint kFieldSpot{600, 250};
const QPoint kLabelSpot{400, 400};
const QPoint kPictureSpot{560, 460};
// A point inside the label put down at kLabelSpot.
const QPoint kOnLabel = kLabelSpot + QPoint(8, 6);
constexpr int kGridStep = 10; // hundredths of an inch: the default grid of 0.1"

class Design : public DesignerJourney {
protected:
    // Waits until the saved page holds what the test expects.
    SavedCoverPage savedWhen(const std::function<bool(const SavedCoverPage&)>& expected) {
        const std::string file = coverFolder() + "/Design/Design.cvr";
        SavedCoverPage page;
        const bool met = waitUntil(
            [&] {
                page = SavedCoverPage::parse(readTestFile(file));
                return expected(page);
            },
            kWait);
        if (!met)
            ADD_FAILURE() << "the saved page never held what was expected:\n" << readTestFile(file);
        return page;
    }
};

TEST_F(Design, FieldLabelPictureArrowsAlignUndoRedo) {
    seedSettings();
    startDesigner();
    const XWindow main = mainWindow();
    ASSERT_TRUE(main);

    screen().drag(main, kFirstTagRow, kFieldSpot);
    settle();
    insertLabel(main, kLabelSpot);
    keys(main, {"F2", "BackSpace", "BackSpace", "BackSpace", "BackSpace"});
    screen().type("Hello");
    keys(main, {"ctrl+Return"});

    keys(main, {"alt+i", "i"});
    ASSERT_TRUE(window("Open"));
    screen().type(std::string(QUILLARD_TEST_DATA) + "/images/blocks.jpg\n");
    keys(window("Prepare Picture"), {"Return"});
    ASSERT_TRUE(windowGone("Prepare Picture"));
    screen().click(main, kPictureSpot);
    settle();

    keys(main, {"ctrl+s"});
    ASSERT_TRUE(window("Save Cover Page"));
    screen().type("Design\n");
    const SavedCoverPage first = savedWhen([](const SavedCoverPage& page) {
        return page.label("Hello") && page.firstField() && page.images == 1;
    });
    ASSERT_TRUE(first.label("Hello") && first.firstField());
    const int labelLeft = first.label("Hello")->left;
    const int fieldLeft = first.firstField()->left;
    ASSERT_GT(fieldLeft, labelLeft + 2 * kGridStep) << "the journey needs them apart";

    // Two nudges to the right: a grid step each with snap on, a unit without.
    screen().click(main, kOnLabel);
    settle();
    keys(main, {"Right", "Right", "ctrl+s"});
    const SavedCoverPage nudged = savedWhen([&](const SavedCoverPage& page) {
        return page.label("Hello") && page.label("Hello")->left > labelLeft;
    });
    ASSERT_TRUE(nudged.label("Hello"));
    const int nudgedLeft = nudged.label("Hello")->left;
    EXPECT_LE(nudgedLeft, labelLeft + 2 * kGridStep);

    screen().click(main, kFieldSpot, 1, "shift");
    settle();
    keys(main, {"alt+a", "l", "ctrl+s"});
    const auto aligned = [](const SavedCoverPage& page) {
        return page.label("Hello") && page.firstField() &&
               page.label("Hello")->left == page.firstField()->left;
    };
    savedWhen(aligned);

    keys(main, {"ctrl+z", "ctrl+s"});
    savedWhen([&](const SavedCoverPage& page) {
        return page.label("Hello") && page.firstField() &&
               page.label("Hello")->left == nudgedLeft && page.firstField()->left == fieldLeft;
    });
    keys(main, {"ctrl+y", "ctrl+s"});
    const SavedCoverPage redone = savedWhen(aligned);
    EXPECT_EQ(redone.images, 1);
}

} // namespace
