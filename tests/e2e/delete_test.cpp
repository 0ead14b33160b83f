// Delete Cover Page from the keyboard: No keeps the page; Yes removes the local copy
// alone, then the server copy alone, each time starting a new page without asking its
// size, and the recent list forgets the page.
#include "e2e/DesignerJourney.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class Delete : public DesignerJourney {};

TEST_F(Delete, NoKeepsYesRemovesTheLocalThenTheServerCopy) {
    seedPage(coverFolder(), "Alpha", "Alpha label");
    seedPage(serverCoverFolder(), "Alpha", "Alpha label");
    seedSettings();
    startDesigner();
    const XWindow main = window("Untitled - Quillard");
    ASSERT_TRUE(main);
    keys(main, {"ctrl+o"});
    keys(window("Open Cover Page"), {"Tab", "a", "Return"});
    ASSERT_TRUE(window("Alpha - Quillard"));

    // The question is a message box that carries the program's name.
    keys(main, {"alt+f", "d"});
    keys(window("Quillard"), {"n"});
    ASSERT_TRUE(windowGone("Quillard"));
    EXPECT_TRUE(fs::exists(coverFolder() + "/Alpha/Alpha.cvr"));
    EXPECT_TRUE(window("Alpha - Quillard"));

    keys(main, {"alt+f", "d"});
    keys(window("Quillard"), {"y"});
    EXPECT_TRUE(window("Untitled - Quillard")) << "New ran without the Page Size dialog";
    EXPECT_FALSE(fs::exists(coverFolder() + "/Alpha"));
    EXPECT_TRUE(fs::exists(serverCoverFolder() + "/Alpha/Alpha.cvr"));

    // The system's Template comes first on the server, the user's Alpha last.
    keys(main, {"ctrl+o"});
    keys(window("Open Cover Page"), {"alt+s", "Tab", "End", "Return"});
    ASSERT_TRUE(window("Alpha (127.0.0.1) - Quillard"));
    keys(main, {"alt+f", "d"});
    keys(window("Quillard"), {"y"});
    EXPECT_TRUE(window("Untitled - Quillard"));
    EXPECT_TRUE(waitUntil([&] { return !fs::exists(serverCoverFolder() + "/Alpha"); }, kWait));

    exitDesigner(main);
    EXPECT_EQ(settingsText().find("Alpha"), std::string::npos) << settingsText();
}

} // namespace
