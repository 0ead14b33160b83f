// A new user's first start: the Connect dialog alone, the Cover Page Options, the shipped
// template as the first page, saved by its name; the settings then hold the sign-in and
// the next start goes straight to the page.
#include "e2e/DesignerJourney.h"
#include "support/ScratchFolder.h"

namespace {

class FirstRun : public DesignerJourney {};

TEST_F(FirstRun, ConnectOptionsTemplateSavedThenASilentSecondStart) {
    startDesigner();
    const XWindow connect = window("Connect");
    ASSERT_TRUE(connect);
    screen().type("demo\tdemo\t127.0.0.1\n");
    ASSERT_TRUE(windowGone("Connect"));

    // Open the template, never ask again.
    keys(window("Cover Page Options"), {"alt+o", "alt+d", "Return"});
    const XWindow main = mainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(waitUntil(
        [&] { return faxd().log().find(" demo cmd-login 0 ") != std::string::npos; }, kWait))
        << faxd().log();

    keys(main, {"ctrl+s"});
    ASSERT_TRUE(window("Save Cover Page"));
    screen().type("First\n");
    const std::string page = coverFolder() + "/First/First.cvr";
    ASSERT_TRUE(waitForFile(page));
    const std::string saved = readTestFile(page);
    EXPECT_NE(saved.find("cvrname=First"), std::string::npos) << saved;
    EXPECT_NE(saved.find("tagname=tnm"), std::string::npos) << "the template's To Name field";

    exitDesigner(mainWindow());
    const std::string settings = settingsText();
    for (const char* value : {"\"HostName\"=\"127.0.0.1\"", "\"User\"=\"demo\"",
                              "\"Wizard\"=dword:00000000", "\"File1\"=\"First\""})
        EXPECT_NE(settings.find(value), std::string::npos) << value << " in\n" << settings;

    startDesigner();
    ASSERT_TRUE(mainWindow());
    for (const std::string& title : screen().titles())
        EXPECT_NE(title, "Connect");
}

} // namespace
