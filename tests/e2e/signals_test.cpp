// Unsaved work outlives the designer's end by a signal: after SIGTERM the next start
// offers the kept copy and puts the page back, still unsaved; after a SIGKILL of that
// start, the copy it wrote at once is offered again.
#include "e2e/DesignerJourney.h"
#include "e2e/SavedCoverPage.h"
#include "support/ScratchFolder.h"

#include <csignal>
#include <sys/wait.h>

namespace {

class Signals : public DesignerJourney {
protected:
    // A new start asks first whether to restore the kept copy (the message box carries
    // the program's name); Yes puts the page back, still unsaved.
    void restartAndRestore() {
        startDesigner();
        keys(window("Quillard"), {"y"});
        EXPECT_TRUE(window("Untitled* - Quillard"));
    }
};

TEST_F(Signals, TermThenKillWithUnsavedWorkThenTheRestartRestoresThePage) {
    seedSettings();
    startDesigner();
    const XWindow main = window("Untitled - Quillard");
    ASSERT_TRUE(main);
    insertLabel(main);
    keys(main, {"F2", "BackSpace", "BackSpace", "BackSpace", "BackSpace"});
    screen().type("Kept");
    keys(main, {"ctrl+Return"});
    ASSERT_TRUE(window("Untitled* - Quillard"));

    designer().signal(SIGTERM);
    const auto terminated = designerExit();
    ASSERT_TRUE(terminated) << "SIGTERM left the designer running";
    EXPECT_TRUE(WIFEXITED(*terminated) && WEXITSTATUS(*terminated) == 0) << designerLog();
    restartAndRestore();

    designer().signal(SIGKILL);
    ASSERT_TRUE(designerExit());
    restartAndRestore();

    keys(mainWindow(), {"ctrl+s"});
    ASSERT_TRUE(window("Save Cover Page"));
    screen().type("Kept\n");
    const std::string file = coverFolder() + "/Kept/Kept.cvr";
    ASSERT_TRUE(waitForFile(file));
    EXPECT_TRUE(SavedCoverPage::parse(readTestFile(file)).label("Kept")) << readTestFile(file);
    EXPECT_TRUE(window("Kept - Quillard"));
}

} // namespace
