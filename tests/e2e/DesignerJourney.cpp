/*
 * Builds the surroundings of a designer test and drives the designer through its screen. SetUp
 * starts the server first, because its port goes into the defaults file, and then the screen; a
 * test may seed settings and pages before startDesigner passes the scratch paths on in the
 * environment. Helpers that wait for a window, focus or a file record a test failure when kWait
 * runs out and then return, so the test body goes on unless it checks the result. TearDown
 * collects evidence before anything is stopped or deleted.
 */
#include "e2e/DesignerJourney.h"

#include "client/pw.h"
#include "support/ScratchFolder.h"

#include <QImage>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

const std::string kDemo = "demo";
// On a real display Qt talks to the session's message bus, and libdbus keeps a buffer of
// its own to the end; a sanitizer build of the designer would call that its leak.
const char* const kLeakSuppressions = "leak:libdbus-1.so\n";

// Changes the first match only; a text without the pattern stays as it is.
void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
}

// Lists titles for failure messages: the titles A and B give "A", "B", and an empty list gives
// none.
std::string joined(const std::vector<std::string>& titles) {
    std::string text;
    for (const std::string& title : titles)
        text += (text.empty() ? "\"" : ", \"") + title + "\"";
    return text.empty() ? "none" : text;
}

} // namespace

void DesignerJourney::SetUp() {
    m_root = makeScratchFolder("journey");
    // The runtime folder is narrowed to its owner below because the XDG base directory rules
    // demand mode 0700 for XDG_RUNTIME_DIR.
    for (const char* folder : {"home", "config", "data", "tmp", "runtime", "screen"})
        fs::create_directories(path(folder));
    ::chmod(path("runtime").c_str(), 0700);
    m_faxd =
        std::make_unique<FaxdProcess>(std::vector<FaxdProcess::Account>{{kDemo, kDemo, false}});
    ASSERT_TRUE(m_faxd->start()) << m_faxd->log();
    writeSiteDefaults();
    writeTestFile(path("lsan.supp"), kLeakSuppressions);
    m_screen = std::make_unique<VirtualScreen>(path("screen"));
    ASSERT_FALSE(m_screen->name().empty())
        << "no virtual screen: " << readTestFile(path("screen/xserver.log"))
        << readTestFile(path("screen/openbox.log"));
}

void DesignerJourney::TearDown() {
    // The evidence needs the running screen, the server's log and the files under m_root, so it is
    // taken before the steps below remove them.
    if (HasFailure())
        keepEvidence();
    // The designer ends before the screen and server it is connected to, and the folder goes last
    // because all of them use files in it.
    m_designer.stop();
    m_screen.reset();
    m_faxd.reset();
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

// The site's defaults beside the machine settings point at this journey's server port.
void DesignerJourney::writeSiteDefaults() {
    std::string defaults = readTestFile(QUILLARD_BINARY_DIR "/share/quillard/defaults.reg");
    replaceOnce(defaults, "\"Port\"=\"2996\"",
                "\"Port\"=\"" + std::to_string(m_faxd->port()) + "\"");
    writeTestFile(path("defaults.reg"), defaults);
}

// Starts from the defaults.reg that SetUp wrote, so the server port is already right. Call it
// before startDesigner, which names the resulting user.reg in the environment.
void DesignerJourney::seedSettings(const std::string& extraKeys) {
    char hash[PW_CRYPT_SIZE] = {};
    std::string settings = readTestFile(path("defaults.reg"));
    // One replacement fills in the host and adds the user and password lines right after it, which
    // keeps all three in the same section. The password is stored as the salted result of
    // pw_crypt, not as plain text.
    replaceOnce(settings, "\"HostName\"=\"\"",
                "\"HostName\"=\"127.0.0.1\"\n\"User\"=\"" + kDemo + "\"\n\"Pwd\"=\"" +
                    pw_crypt(kDemo.c_str(), pw_salt(), hash) + "\"");
    replaceOnce(settings, "\"Wizard\"=dword:00000001", "\"Wizard\"=dword:00000000");
    writeTestFile(path("user.reg"), settings + extraKeys);
}

// HOME, the XDG folders and TMPDIR all point into the scratch folder, which keeps the designer
// away from the settings of whoever runs the tests. The xcb platform makes Qt use the virtual X
// screen even when the session around it is a Wayland one.
void DesignerJourney::startDesigner(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {QUILLARD_BINARY_DIR "/app/quillard"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(m_designer.start(
        argv,
        {"DISPLAY=" + m_screen->name(), "QT_QPA_PLATFORM=xcb", "HOME=" + path("home"),
         "XDG_CONFIG_HOME=" + path("config"), "XDG_DATA_HOME=" + path("data"),
         "TMPDIR=" + path("tmp"), "XDG_RUNTIME_DIR=" + path("runtime"),
         "QUILLARD_USER_REG=" + path("user.reg"), "QUILLARD_MACHINE_REG=" + path("machine.reg"),
         "LSAN_OPTIONS=suppressions=" + path("lsan.supp")},
        path("designer.log")));
}

std::optional<int> DesignerJourney::designerExit() {
    return m_designer.waitForExit(kWait);
}

// A window that appears but never gets the focus is still returned, with the failure recorded.
// Only a window that never appears gives 0, which keys ignores.
XWindow DesignerJourney::window(const std::string& title) {
    const XWindow found = m_screen->waitForWindow(title, kWait);
    if (!found) {
        ADD_FAILURE() << "no window \"" << title << "\"; shown: " << joined(m_screen->titles());
        return 0;
    }
    if (!m_screen->waitForFocus(found, kWait))
        ADD_FAILURE() << "\"" << title << "\" never had the keyboard";
    settle();
    return found;
}

void DesignerJourney::insertLabel(XWindow main, QPoint at) {
    keys(main, {"alt+i", "t"});
    m_screen->click(main, at);
    settle();
}

// A designer killed by a signal fails the WIFEXITED check. In a sanitizer build a leak reported at
// exit also gives a nonzero status, and the log printed here then holds the report.
void DesignerJourney::exitDesigner(XWindow main) {
    keys(main, {"alt+f", "x"});
    const auto status = designerExit();
    if (!status)
        ADD_FAILURE() << "File > Exit left the designer running";
    else if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        ADD_FAILURE() << "the designer ended with status " << *status << ":\n" << designerLog();
}

XWindow DesignerJourney::mainWindow() {
    const std::string suffix = std::string(" - ") + kMainTitle;
    const XWindow found = m_screen->waitForWindow(
        [&](const std::string& title) {
            // Accepts the bare title or one that ends in the suffix with something before it. With
            // the 11 characters of " - Quillard", the title "memo - Quillard" is compared from
            // position 4 and matches, while "Quillard Options" does not.
            return title == kMainTitle ||
                   (title.size() > suffix.size() &&
                    title.compare(title.size() - suffix.size(), suffix.size(), suffix) == 0);
        },
        kWait);
    if (!found) {
        ADD_FAILURE() << "no main window; shown: " << joined(m_screen->titles());
        return 0;
    }
    if (!m_screen->waitForFocus(found, kWait))
        ADD_FAILURE() << "the main window never had the keyboard";
    settle();
    return found;
}

bool DesignerJourney::windowGone(const std::string& title) {
    const bool gone = m_screen->waitForNoWindow(title, kWait);
    if (!gone)
        ADD_FAILURE() << "\"" << title << "\" stayed; shown: " << joined(m_screen->titles());
    return gone;
}

// The X server gives a window the focus before the toolkit has made it its active window;
// keys pressed in between would go to the window that had it before.
void DesignerJourney::settle() {
    std::this_thread::sleep_for(kSettle);
}

// A target of 0 comes from a window that was not found and has already failed the test, so nothing
// more is reported for it.
void DesignerJourney::keys(XWindow target, const std::vector<std::string>& combinations) {
    if (!target)
        return;
    // A dialog that just closed may leave the keyboard nowhere until the window manager
    // hands it back.
    if (!m_screen->waitForFocus(target, kWait)) {
        ADD_FAILURE() << "\"" << m_screen->title(target) << "\" never had the keyboard";
        return;
    }
    // A mnemonic clicks its button with a 100 ms animation, and the click lands at its
    // end: a key pressed sooner would act before it, as no hand could.
    for (const std::string& combination : combinations) {
        m_screen->key(combination);
        // The pause of 200 ms outlasts the 100 ms animation and also follows the last key, so the
        // caller finds its effect under way.
        settle();
    }
}

// The tag has no tagname line, so SavedCoverPage::parse leaves its name empty and label() finds it
// by its text, at left 100 and top 100. The text goes into the file as it stands and must
// therefore fit on one line.
void DesignerJourney::seedPage(const std::string& folder, const std::string& name,
                               const std::string& label) {
    fs::create_directories(folder + "/" + name);
    writeTestFile(folder + "/" + name + "/" + name + ".cvr",
                  "objbeg=obj-cvrinfo\n\tcvrname=" + name + "\n\tcvrdesc=" + name +
                      " page\n\tcvrtype=pcl\n\tpglength=letter\n\theight=1100\n"
                      "\tcvrtags=obj-list\n\tobjbeg=obj-list\n\t\tobjptr=obj-cvrtag\n"
                      "\t\tobjbeg=obj-cvrtag\n\t\t\ttagid=1\n\t\t\ttagval=" +
                      label +
                      "\n\t\t\ttagtype=typ-def\n\t\t\tleft=100\n\t\t\ttop=100\n"
                      "\t\t\twidth=300\n\t\t\theight=25\n\t\t\ttagjust=jus-lfit\n"
                      "\t\t\tfontname=Arial\n\t\t\tfontsize=120\n\t\t\txparent=false\n"
                      "\t\tobjend=obj-cvrtag\n\tobjend=obj-list\nobjend=obj-cvrinfo\n");
}

// Lies below the data folder that startDesigner passes as XDG_DATA_HOME; the two have to change
// together.
std::string DesignerJourney::coverFolder() const {
    return m_root + "/data/TARN-FAX/Quillard/Users/" + kDemo + "/Covers";
}

// Needs the server object, so it can be used only between SetUp and TearDown.
std::string DesignerJourney::serverCoverFolder() const {
    return m_faxd->dataDir() + "/covers/users/" + kDemo;
}

std::string DesignerJourney::settingsText() const {
    return readTestFile(m_root + "/user.reg");
}

std::string DesignerJourney::designerLog() const {
    return readTestFile(m_root + "/designer.log");
}

// Waits for the file to exist, which says nothing about whether its content is complete.
bool DesignerJourney::waitForFile(const std::string& file) {
    const bool there = waitUntil([&] { return fs::exists(file); }, kWait);
    if (!there)
        ADD_FAILURE() << file << " never appeared";
    return there;
}

// Writes to the build tree, not to m_root, which TearDown deletes right afterwards. Suite and test
// name form the file name, so tests do not overwrite each other's evidence.
void DesignerJourney::keepEvidence() {
    const fs::path folder = QUILLARD_BINARY_DIR "/tests/e2e-failures";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string stem =
        (folder / (std::string(test->test_suite_name()) + "." + test->name())).string();
    // SetUp may have failed before there was a screen, or the screen may have no name. The picture
    // is then left out and the log is still written.
    if (m_screen && !m_screen->name().empty())
        m_screen->grabScreen().save(QString::fromStdString(stem + ".png"));
    // A designer that shows no window may be starting still, or its windows may wait on
    // a window manager that stopped answering: the screen's own logs tell which.
    writeTestFile(stem + ".log",
                  "designer (" + std::string(m_designer.running() ? "running" : "ended") + "):\n" +
                      designerLog() + "\ntarn-faxd:\n" + (m_faxd ? m_faxd->log() : std::string()) +
                      "\nXvfb:\n" + readTestFile(path("screen/xserver.log")) + "\nopenbox:\n" +
                      readTestFile(path("screen/openbox.log")));
}
