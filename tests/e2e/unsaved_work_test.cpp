// Unsaved work survives File > Page Size and File > Open Template: after either, Exit
// still asks to save, and Cancel keeps the designer and its page.
#include "e2e/DesignerJourney.h"

#include <sys/wait.h>

namespace {

class UnsavedWork : public DesignerJourney {
protected:
    // Exit asks to save (a message box that carries the program's name); Cancel keeps the
    // designer.
    void exitIsAskedThenCancelled() {
        keys(mainWindow(), {"alt+f", "x"});
        keys(window("Quillard"), {"Escape"});
        ASSERT_TRUE(windowGone("Quillard"));
        EXPECT_FALSE(designer().waitForExit(kSettle)) << "Cancel ended the designer";
    }
};

TEST_F(UnsavedWork, PageSizeAndOpenTemplateKeepItThenExitAsks) {
    seedSettings();
    startDesigner();
    const XWindow main = window("Untitled - Quillard");
    ASSERT_TRUE(main);
    insertLabel(main);
    ASSERT_TRUE(window("Untitled* - Quillard"));

    // Letter to Legal, the next of the dialog's three sizes.
    keys(main, {"alt+f", "p"});
    keys(window("Page Size"), {"Down", "Return"});
    ASSERT_TRUE(windowGone("Page Size"));
    EXPECT_TRUE(window("Untitled* - Quillard"));
    exitIsAskedThenCancelled();

    keys(mainWindow(), {"alt+f", "t"});
    EXPECT_TRUE(window("Untitled* - Quillard"));
    exitIsAskedThenCancelled();

    // Don't Save: the work goes, the designer ends.
    keys(mainWindow(), {"alt+f", "x"});
    keys(window("Quillard"), {"d"});
    const auto status = designerExit();
    ASSERT_TRUE(status) << "No left the designer running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << designerLog();
}

} // namespace
