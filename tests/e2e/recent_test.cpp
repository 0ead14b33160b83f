// A recent page of another host, chosen with unsaved work in hand: the save prompt comes
// before anything else, Cancel leaves the designer on its host untouched, and Don't Save
// moves it to the other host and opens the page there.
#include "e2e/DesignerJourney.h"

namespace {

class Recent : public DesignerJourney {};

TEST_F(Recent, AnotherHostsPageAsksToSaveFirst) {
    // The designer has one port for every host: the other server shares this one's.
    FaxdProcess other({{"demo", "demo", false}});
    seedPage(other.dataDir() + "/covers/users/demo", "Remote", "Remote label");
    ASSERT_TRUE(other.start({"--listen", "127.0.0.2:" + std::to_string(faxd().port())}))
        << other.log();
    seedSettings("\n[HKEY_CURRENT_USER\\Software\\Tarn\\Quillard\\Recent File List]\n"
                 "\"File1\"=\"127.0.0.2::Remote\"\n");
    startDesigner();
    const XWindow main = window("Untitled - Quillard");
    ASSERT_TRUE(main);
    insertLabel(main);
    ASSERT_TRUE(window("Untitled* - Quillard"));

    // The prompt is a message box that carries the program's name.
    keys(main, {"alt+f", "1"});
    keys(window("Quillard"), {"Escape"});
    ASSERT_TRUE(windowGone("Quillard"));
    EXPECT_TRUE(window("Untitled* - Quillard"));
    EXPECT_EQ(other.log().find(" demo "), std::string::npos)
        << "Cancel still reached the other host:\n"
        << other.log();

    keys(main, {"alt+f", "1"});
    keys(window("Quillard"), {"d"});
    EXPECT_TRUE(window("Remote (127.0.0.2) - Quillard"));
    EXPECT_NE(other.log().find(" demo cmd-getcvr 0 "), std::string::npos) << other.log();

    exitDesigner(main);
    EXPECT_NE(settingsText().find("\"HostName\"=\"127.0.0.2\""), std::string::npos)
        << settingsText();
}

} // namespace
