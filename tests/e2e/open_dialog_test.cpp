// The Open Cover Page dialog by keyboard alone: a local row picked by its first letter and
// the last server row reached with End open with Enter, and the title bar names the page
// in hand and where it came from.
#include "e2e/DesignerJourney.h"

namespace {

class OpenDialog : public DesignerJourney {};

TEST_F(OpenDialog, RowsChosenByKeysOpenLocallyAndFromTheServer) {
    seedPage(coverFolder(), "Alpha", "Alpha label");
    // The server lists the system's pages first, then the user's by name: Zeta is last.
    seedPage(serverCoverFolder(), "Gamma", "Gamma label");
    seedPage(serverCoverFolder(), "Zeta", "Zeta label");
    seedSettings();
    startDesigner();
    const XWindow main = window("Untitled - Quillard");
    ASSERT_TRUE(main);

    // Tab gives the list the keyboard, the first letter of a name picks its row.
    keys(main, {"ctrl+o"});
    keys(window("Open Cover Page"), {"Tab", "a", "Return"});
    ASSERT_TRUE(window("Alpha - Quillard"));

    keys(main, {"ctrl+o"});
    const XWindow dialog = window("Open Cover Page");
    // The list is asked for while the keys wait their turn.
    keys(dialog, {"alt+s", "Tab", "End", "Return"});
    EXPECT_TRUE(window("Zeta (127.0.0.1) - Quillard"));
}

} // namespace
