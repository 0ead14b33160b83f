// The property sheet and the User Preferences sheet from the keyboard: a label's text
// changed on the Position, Size and Text page, the paper made Legal in the preferences;
// the saved page and, after Exit, the settings file hold both.
#include "e2e/DesignerJourney.h"
#include "e2e/SavedCoverPage.h"
#include "support/ScratchFolder.h"

namespace {

class Sheets : public DesignerJourney {};

TEST_F(Sheets, PropertySheetAndUserPreferences) {
    seedSettings();
    startDesigner();
    const XWindow main = mainWindow();
    ASSERT_TRUE(main);
    insertLabel(main);

    keys(main, {"alt+e", "s"});
    const XWindow properties = window("Properties");
    ASSERT_TRUE(properties);
    // The text box takes Return as a new line; from the Height box before it, Return is OK.
    keys(properties, {"alt+t", "ctrl+a"});
    screen().type("Welcome");
    keys(properties, {"shift+Tab", "Return"});
    ASSERT_TRUE(windowGone("Properties"));

    // Its R is Redo's too, and Qt's menu stops at the disabled Redo: Up from the first
    // item reaches it, the last of the Edit menu.
    keys(mainWindow(), {"alt+e", "Up", "Return"});
    keys(window("User Preferences"), {"alt+e", "Return"});
    ASSERT_TRUE(windowGone("User Preferences"));

    keys(mainWindow(), {"ctrl+s"});
    ASSERT_TRUE(window("Save Cover Page"));
    screen().type("Sheets\n");
    const std::string file = coverFolder() + "/Sheets/Sheets.cvr";
    ASSERT_TRUE(waitForFile(file));
    const std::string saved = readTestFile(file);
    EXPECT_TRUE(SavedCoverPage::parse(saved).label("Welcome")) << saved;
    EXPECT_NE(saved.find("pglength=legal\n"), std::string::npos) << saved;

    exitDesigner(mainWindow());
    const std::string settings = settingsText();
    EXPECT_NE(settings.find("\"PageType\"=dword:00000002"), std::string::npos) << settings;
}

} // namespace
