// The property sheet and the User Preferences sheet from the keyboard: a label's text
// changed on the Position, Size and Text page, the paper made Legal in the preferences;
// the saved page and, after Exit, the settings file hold both. And a label's Left typed
// on the sheet is where the saved page has it.
#include "e2e/DesignerJourney.h"
#include "e2e/SavedCoverPage.h"
#include "support/ScratchFolder.h"

namespace {

class Sheets : public DesignerJourney {
protected:
    // Starts the designer, puts a label down and opens Edit > Properties on it.
    XWindow propertiesOfANewLabel() {
        seedSettings();
        startDesigner();
        const XWindow main = mainWindow();
        if (!main)
            return 0;
        insertLabel(main);
        keys(main, {"alt+e", "s"});
        return window("Properties");
    }
    // Saves the page under name; its text once the file is there.
    std::string saveAs(const std::string& name) {
        keys(mainWindow(), {"ctrl+s"});
        if (!window("Save Cover Page"))
            return {};
        screen().type(name + "\n");
        const std::string file = coverFolder() + "/" + name + "/" + name + ".cvr";
        return waitForFile(file) ? readTestFile(file) : std::string();
    }
};

TEST_F(Sheets, PropertySheetAndUserPreferences) {
    const XWindow properties = propertiesOfANewLabel();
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

    const std::string saved = saveAs("Sheets");
    EXPECT_TRUE(SavedCoverPage::parse(saved).label("Welcome")) << saved;
    EXPECT_NE(saved.find("pglength=legal\n"), std::string::npos) << saved;

    exitDesigner(mainWindow());
    const std::string settings = settingsText();
    EXPECT_NE(settings.find("\"PageType\"=dword:00000002"), std::string::npos) << settings;
}

TEST_F(Sheets, ATypedLeftIsWhereTheSavedLabelLies) {
    const XWindow properties = propertiesOfANewLabel();
    ASSERT_TRUE(properties);
    keys(properties, {"alt+l"});
    screen().type("2.5\n");
    ASSERT_TRUE(windowGone("Properties"));

    const SavedCoverPage page = SavedCoverPage::parse(saveAs("Placed"));
    ASSERT_EQ(page.tags.size(), 1u);
    EXPECT_EQ(page.tags[0].left, 250);
}

} // namespace
