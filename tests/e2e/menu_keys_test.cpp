// The keys of the Edit and File menus: Ctrl+A selects every label on the page for Layout
// > Nudge > Right, Ctrl+S saves, and Ctrl+Q ends the designer once the page is saved.
#include "e2e/DesignerJourney.h"
#include "e2e/SavedCoverPage.h"
#include "support/ScratchFolder.h"

#include <functional>
#include <sys/wait.h>

namespace {

class MenuKeys : public DesignerJourney {
protected:
    // The saved page's labels, once it holds two.
    std::vector<SavedTag> savedLabelsWhen(const std::function<bool(const SavedTag&, int)>& each) {
        const std::string file = coverFolder() + "/Keys/Keys.cvr";
        std::vector<SavedTag> labels;
        const bool met = waitUntil(
            [&] {
                labels = SavedCoverPage::parse(readTestFile(file)).tags;
                if (labels.size() != 2)
                    return false;
                for (int i = 0; i < 2; ++i)
                    if (!each(labels[i], i))
                        return false;
                return true;
            },
            kWait);
        if (!met)
            ADD_FAILURE() << "the saved page never held what was expected:\n" << readTestFile(file);
        return labels;
    }
};

TEST_F(MenuKeys, SelectAllNudgesEveryLabelAndCtrlQEnds) {
    seedSettings();
    startDesigner();
    const XWindow main = mainWindow();
    ASSERT_TRUE(main);
    insertLabel(main, QPoint(300, 250));
    insertLabel(main, QPoint(500, 400));
    keys(main, {"ctrl+s"});
    ASSERT_TRUE(window("Save Cover Page"));
    screen().type("Keys\n");
    const std::vector<SavedTag> before =
        savedLabelsWhen([](const SavedTag& label, int) { return label.left >= 0; });
    ASSERT_EQ(before.size(), 2u);

    // The second label is selected after its placing; Ctrl+A adds the first.
    keys(mainWindow(), {"ctrl+a", "alt+l", "n", "r", "ctrl+s"});
    savedLabelsWhen([&](const SavedTag& label, int i) {
        return label.left > before[i].left && label.top == before[i].top;
    });

    keys(mainWindow(), {"ctrl+q"});
    const auto status = designerExit();
    ASSERT_TRUE(status) << "Ctrl+Q left the designer running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << designerLog();
}

} // namespace
