// Save As and Save On Server from the keyboard alone: the template saved under a name
// and a description through File > Save As, then stored on the server through File >
// Save On Server; the page folder, the server's store and log and the recent list show it.
#include "e2e/DesignerJourney.h"
#include "support/ScratchFolder.h"

namespace {

class Save : public DesignerJourney {};

TEST_F(Save, SaveAsThenSaveOnServerFromTheKeyboard) {
    seedSettings();
    startDesigner();
    const XWindow main = mainWindow();
    ASSERT_TRUE(main);
    keys(main, {"alt+f", "t"});

    keys(main, {"alt+f", "a"});
    ASSERT_TRUE(window("Save Cover Page"));
    screen().type("Sales\tQuarterly figures\t\n");
    const std::string local = coverFolder() + "/Sales/Sales.cvr";
    ASSERT_TRUE(waitForFile(local));
    const std::string saved = readTestFile(local);
    EXPECT_NE(saved.find("cvrname=Sales\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("cvrdesc=Quarterly figures\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("tagname=tnm"), std::string::npos) << "the template's To Name field";

    keys(mainWindow(), {"alt+f", "e"});
    const std::string stored = serverCoverFolder() + "/Sales/Sales.cvr";
    ASSERT_TRUE(waitForFile(stored));
    EXPECT_TRUE(waitUntil(
        [&] { return faxd().log().find(" demo cmd-putcvr 0 ") != std::string::npos; }, kWait))
        << faxd().log();
    const std::string onServer = readTestFile(stored);
    EXPECT_NE(onServer.find("cvrname=Sales\n"), std::string::npos) << onServer;
    EXPECT_NE(onServer.find("cvrdesc=Quarterly figures\n"), std::string::npos) << onServer;

    // Both saves left the page clean: Exit asks nothing.
    exitDesigner(mainWindow());
    const std::string settings = settingsText();
    EXPECT_NE(settings.find("\"File1\"=\"127.0.0.1::Sales\""), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"File2\"=\"Sales\""), std::string::npos) << settings;
}

} // namespace
