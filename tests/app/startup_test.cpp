/*
 * Runs the application object through InitInstance and ExitInstance against a private registry,
 * home and temporary folder, with a scripted seam answering the dialogs and logging the texts
 * shown. A test first seeds registry values and queues answers, because InitInstance consumes
 * both; then it compares the log, the settings, the folders and the frame. What exit stores is
 * read back from the registry after ExitInstance. The fixture supplies one application that is
 * constructed but not yet initialised. Tests that go through several starts build a further seam
 * and application of their own, so that each log begins empty.
 */
#include "AppTestEnvironment.h"
#include "ScriptedUiSeam.h"
#include "app/QuillardApp.h"
#include "app/commands/FileCommands.h"
#include "app/frame/MainFrame.h"
#include "app/session/PasswordHash.h"
#include "model/render/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

// With both keys present the kOndrell one is taken. KeyChoice() tells which is in use: 0 for
// kOndrell, 1 for kTarn.
const std::string kTarn = "Software\\Tarn\\Quillard";
const std::string kOndrell = "Software\\Ondrell\\Quillard";
// Start-up makes one silent login; a name that never resolves keeps it off the network.
const QString kNowhere = QStringLiteral("no-such-host.invalid");

// The message texts are compared character for character and in the order shown, so a change of
// wording in the application has to be repeated here.
const QString kOpenFailed = QStringLiteral("Unable to open registry.");
const QString kNoHost = QStringLiteral("Unable to read host name from registry.");
// The two spaces after the full stop belong to the expected text.
const QString kNoPort =
    QStringLiteral("Unable to read port number from the registry.  Using default of 2996");
// One text stands for the whole group of preferences, whichever of them is missing. It is also
// expected at exit when the registry file cannot be used.
const QString kNoSettings = QStringLiteral("Unable to read registry configuration values.");
// The first New asks with the Cover Page Options while the Wizard preference says so.
const QString kCoverOptions = QStringLiteral("Cover Page Options");

// Leaves InitInstance to the test, since what a start-up finds must be in the registry, the
// environment and the seam's queues beforehand.
class Startup : public AppTestEnvironment {
protected:
    // The base fixture goes first, so that the application is constructed inside the test's own
    // environment.
    void SetUp() override {
        AppTestEnvironment::SetUp();
        m_app = std::make_unique<CQuillardApp>(m_ui);
    }
    // Reverse order of SetUp: the application is destroyed while the environment it ran in still
    // stands.
    void TearDown() override {
        m_app.reset();
        AppTestEnvironment::TearDown();
    }

    // An empty data directory: no settings defaults to seed a first run from.
    void WithoutInstalledDefaults() {
        const QString empty = Path(QStringLiteral("empty-data"));
        // A failing ASSERT returns from this helper alone, so the calling test would carry on with
        // the data directory unchanged.
        ASSERT_TRUE(QDir().mkpath(empty));
        m_environment.set("QUILLARD_DATA_DIR", empty.toStdString());
    }

    // A program key with every connection value and the twelve preferences.
    void SeedProgramKey(const std::string& path, const QString& user, bool withPort = true) {
        const platform::RegistryKey key = UserKey(path);
        key.setString("HostName", kNowhere.toStdString());
        // Without this value start-up falls back to 2996 and shows kNoPort; the remaining values
        // stay complete, so that is the one message to expect.
        if (withPort)
            key.setString("Port", "2996");
        key.setString("User", user.toStdString());
        // An empty password is still a stored value: a key seeded this way starts without a
        // message.
        key.setString("Pwd", "");
        // No changes means all twelve preferences are written, with Wizard at 0, so a test that
        // wants others has to write over them or delete the sub-key first.
        SeedPreferences(path, {});
    }
    // The twelve preferences with their defaults (but no Cover Page Options dialog),
    // except those given; a name mapped to -1 is left out.
    void SeedPreferences(const std::string& path, const std::map<std::string, int>& changes) {
        const platform::RegistryKey settings = UserKey(path + "\\Settings");
        // The one text among the twelve cannot take its value from a map of numbers. Any entry for
        // it, whatever its number, leaves it out; -1 is the convention.
        if (!changes.count("FontFace"))
            settings.setString("FontFace", "Arial");
        // Eleven numbers, which with FontFace make the twelve. A name in the changes that is not
        // in this table is ignored.
        const std::pair<const char*, int> defaults[] = {
            {"Italic", 0},    {"Bold", 0},         {"Size", 10},      {"Wizard", 0},
            {"PageType", 0},  {"TagPlacement", 0}, {"TextWidth", 10}, {"VertGrid", 1},
            {"HorizGrid", 1}, {"Visible", 1},      {"SnapOn", 1},
        };
        for (const auto& [name, value] : defaults) {
            const auto change = changes.find(name);
            // With {"Size", 14} the number is 14 instead of 10; with {"SnapOn", -1} it is -1 and
            // the next test skips the write; a name not mentioned keeps its default.
            const int number = change == changes.end() ? value : change->second;
            // The sign is tested before the cast, which would turn -1 into 4294967295. Skipping
            // does not delete a value stored earlier.
            if (number >= 0)
                settings.setDword(name, static_cast<std::uint32_t>(number));
        }
    }
    // Keeps the order in which the key lists its values, which the tests compare too. A missing
    // key gives an empty list, the same as a key without values.
    std::vector<std::string> ValueNames(const std::string& path) {
        std::vector<std::string> names;
        if (const auto key = ExistingUserKey(path)) {
            for (const auto& value : key->values())
                names.push_back(value.name);
        }
        return names;
    }
    // Tells three states apart: no key, a key without the value, and a stored text, which may be
    // empty. Tests rely on "<absent>" being different from "".
    std::string StoredString(const std::string& path, const char* name) {
        const auto key = ExistingUserKey(path);
        return key ? key->stringValue(name).value_or("<absent>") : "<no key>";
    }

    // Declared before m_app, which is constructed with it, so that it is also destroyed after it.
    CScriptedUiSeam m_ui;
    std::unique_ptr<CQuillardApp> m_app;
};

// Without installed settings defaults a first run meets every message of a missing key
// (tests/app/first_run_test.cpp has the installed case). Bob types his credentials into
// the Connect dialog.
class FirstRunWithoutDefaults : public Startup {
protected:
    // The queued answers have to be there before InitInstance, which opens both dialogs. Start-up
    // is over when a test body begins, and a failed ASSERT here keeps the body from running.
    void SetUp() override {
        Startup::SetUp();
        WithoutInstalledDefaults();
        // Stands for a confirmed dialog with the user, the password in clear and the host; the
        // settings afterwards hold the password's hash.
        m_ui.QueueConnect(CScriptedUiSeam::ConnectTyping{QStringLiteral("bob"),
                                                         QStringLiteral("secret"), kNowhere});
        // No value means the dialog is cancelled.
        m_ui.QueueCoverOptions(std::nullopt);
        ASSERT_TRUE(m_app->InitInstance({}));
    }
};

TEST_F(FirstRunWithoutDefaults, UsesTheTarnKeyAndAsksToConnect) {
    EXPECT_EQ(m_app->Session().Settings().KeyChoice(), 1);
    EXPECT_EQ(m_app->Session().Settings().ProgramKeyPath().toStdString(), kTarn);
    // Texts() lists dialogs along with messages, so this one list also fixes when the Connect
    // dialog comes: after the connection values were missed and before the preferences are read.
    const QStringList expected = {kOpenFailed, kNoHost,      kNoPort, QStringLiteral("Connect <@>"),
                                  kNoSettings, kCoverOptions};
    EXPECT_EQ(m_ui.Texts(), expected);
    // All before the window shows; the options dialog is the first New's, on the frame.
    for (std::size_t i = 0; i + 1 < m_ui.Log().size(); ++i)
        EXPECT_FALSE(m_ui.Log()[i].mainWindowSet) << m_ui.Log()[i].text.toStdString();
    // Catches a dialog that did not come: its answer would still be in the queue.
    EXPECT_TRUE(m_ui.AllAnswersUsed());

    EXPECT_EQ(m_app->Session().Settings().User(), QStringLiteral("bob"));
    EXPECT_EQ(m_app->Session().Settings().HostName(), kNowhere);
    // The default port is held in memory alone; the stored names compared below contain no Port.
    EXPECT_EQ(m_app->Session().Settings().Port(), QStringLiteral("2996"));
    EXPECT_EQ(m_app->Session().Settings().PasswordHash(), HashPassword(QStringLiteral("secret")));
    // The confirmed dialog stored the credentials at once, the password before the host.
    EXPECT_EQ(ValueNames(kTarn), (std::vector<std::string>{"User", "Pwd", "HostName"}));
}

TEST_F(FirstRunWithoutDefaults, OfflineAndWithoutACacheTakesTheBuiltInTags) {
    const auto& entries = m_app->TagCatalogue().Entries();
    // Has to stop the test on a wrong count, because front() and back() of an empty list are
    // undefined.
    ASSERT_EQ(entries.size(), 35u);
    EXPECT_EQ(entries.front().tagName, "arf");
    EXPECT_EQ(entries.back().tagName, "fnm");
    EXPECT_FALSE(m_app->ServerTagsStored());
}

TEST_F(FirstRunWithoutDefaults, ShowsTheFrameWithALocalLetterPageInTheUsersDirectory) {
    ASSERT_NE(m_app->MainFrame(), nullptr);
    EXPECT_TRUE(m_app->MainFrame()->isVisible());
    // The window is up while the silent login still looks for the host; its failure then
    // reaches the pane, with no message.
    EXPECT_EQ(m_app->MainFrame()->ConnectionText(), "Connecting to " + kNowhere);
    // The text checked above is a passing state and must be read before this wait, the final one
    // after it.
    WaitForStartupLogin(*m_app);
    EXPECT_EQ(m_app->MainFrame()->ConnectionText(), QStringLiteral("     Not connected     "));
    EXPECT_EQ(m_app->MainFrame()->PageText(), QStringLiteral("Letter"));
    // The folder is named after the user typed into the Connect dialog, so it can only be settled
    // once that dialog has closed.
    EXPECT_EQ(m_app->Folders().CoverPages(),
              m_dataHome + QStringLiteral("/TARN-FAX/Quillard/Users/bob/Covers"));
    EXPECT_TRUE(QFileInfo(m_app->Folders().CoverPages()).isDir());
    EXPECT_TRUE(m_app->PageInHand().isLocal);
    // The first New already ran within InitInstance, although its options dialog was cancelled.
    EXPECT_FALSE(m_app->FirstNewPending());
}

TEST_F(FirstRunWithoutDefaults, ExitWritesTheCredentialsAndThePreferencesInTheirOrder) {
    // Drops the texts of start-up, so that the check after ExitInstance speaks of exit alone.
    m_ui.ClearLog();
    m_app->ExitInstance();
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
    EXPECT_EQ(StoredString(kTarn, "User"), "bob");
    EXPECT_EQ(StoredString(kTarn, "HostName"), kNowhere.toStdString());
    EXPECT_EQ(StoredString(kTarn, "Pwd"), HashPassword(QStringLiteral("secret")));
    EXPECT_EQ(StoredString(kTarn, "Port"), "<absent>");
    // The key that was not chosen must not come into being at all, hence "<no key>" and not
    // "<absent>".
    EXPECT_EQ(StoredString(kOndrell, "User"), "<no key>");

    const auto settings = ExistingUserKey(kTarn + "\\Settings");
    ASSERT_TRUE(settings);
    std::vector<std::string> names;
    for (const auto& value : settings->values())
        names.push_back(value.name);
    // The comparison is strict about order, not just content: Size comes last here, unlike in the
    // table of SeedPreferences.
    const std::vector<std::string> order = {"FontFace",  "Italic",       "Bold",      "Wizard",
                                            "PageType",  "TagPlacement", "TextWidth", "VertGrid",
                                            "HorizGrid", "Visible",      "SnapOn",    "Size"};
    EXPECT_EQ(names, order);
    // The application's own default face, since this run found no preferences; seeded tests see
    // Arial instead, which tells the two sources apart.
    EXPECT_EQ(settings->stringValue("FontFace").value_or(""), "Times New Roman");
}

TEST_F(Startup, CancelledFirstConnectWritesNothingUntilExit) {
    WithoutInstalledDefaults();
    m_ui.QueueConnect(std::nullopt);
    m_ui.QueueCoverOptions(std::nullopt);
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_TRUE(m_app->Session().Settings().User().isEmpty());
    // With an empty user name the path loses that part: Users/Covers, not Users/<name>/Covers.
    EXPECT_EQ(m_app->Folders().CoverPages(),
              m_dataHome + QStringLiteral("/TARN-FAX/Quillard/Users/Covers"));
    // The key came into being with its Settings sub-key, without the credentials.
    EXPECT_EQ(StoredString(kTarn, "User"), "<absent>");
    // Exit writes the credentials even when they are empty, which turns "<absent>" into "".
    m_app->ExitInstance();
    EXPECT_EQ(StoredString(kTarn, "User"), "");
    EXPECT_EQ(StoredString(kTarn, "HostName"), "");
}

TEST_F(Startup, OndrellKeyWinsOverTarn) {
    // Both keys are complete and differ in the user, so the name read back proves which key was
    // taken and an empty log proves that nothing was missing from it.
    SeedProgramKey(kOndrell, QStringLiteral("olga"));
    SeedProgramKey(kTarn, QStringLiteral("tom"));
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(m_app->Session().Settings().KeyChoice(), 0);
    EXPECT_EQ(m_app->Session().Settings().ProgramKeyPath().toStdString(), kOndrell);
    EXPECT_EQ(m_app->Session().Settings().User(), QStringLiteral("olga"));
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
    EXPECT_EQ(m_app->Preferences().fontFace, QStringLiteral("Arial"));
}

TEST_F(Startup, MissingPortIsReportedOnceAndNeverWritten) {
    SeedProgramKey(kTarn, QStringLiteral("bob"), false);
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(m_ui.Texts(), QStringList{kNoPort});
    EXPECT_EQ(m_app->Session().Settings().Port(), QStringLiteral("2996"));
    // The default in use must not be stored on exit, or the next start would find a port and stay
    // silent.
    m_app->ExitInstance();
    EXPECT_EQ(StoredString(kTarn, "Port"), "<absent>");
}

TEST_F(Startup, PreferencesAreReadAllOrNothing) {
    // The stored map is handed to SeedPreferences as its changes; the members after it are what
    // start-up must make of them.
    struct Case {
        const char* name;
        std::map<std::string, int> stored;
        bool message;
        std::uint32_t size, vertGrid, horizGrid;
        QString face;
    };
    // In "one missing" a Size of 14 is stored and readable, yet 10 is expected: a single absent
    // value discards the whole group, the font face included. A grid of 0 is different, being
    // present but raised to 1 without a message.
    const Case cases[] = {
        {"all present", {{"Size", 14}}, false, 14, 1, 1, QStringLiteral("Arial")},
        {"zero grid reads as one",
         {{"VertGrid", 0}, {"HorizGrid", 0}, {"Size", 12}},
         false,
         12,
         1,
         1,
         QStringLiteral("Arial")},
        {"one missing",
         {{"Size", 14}, {"SnapOn", -1}},
         true,
         10,
         1,
         1,
         QStringLiteral("Times New Roman")},
        {"font face missing",
         {{"FontFace", -1}, {"Size", 14}},
         true,
         10,
         1,
         1,
         QStringLiteral("Times New Roman")},
    };
    for (const Case& c : cases) {
        // Clears what the case before left, since all cases share one registry.
        UserKey("Software").deleteSubKey("Tarn");
        SeedProgramKey(kTarn, QStringLiteral("bob"));
        // SeedProgramKey has just written a full set of preferences. Without this deletion a name
        // mapped to -1 would keep its default value and the "missing" cases would find nothing
        // missing.
        UserKey(kTarn).deleteSubKey("Settings");
        SeedPreferences(kTarn, c.stored);
        CScriptedUiSeam ui;
        // The defaults that stay include the Wizard preference.
        if (c.message)
            ui.QueueCoverOptions(std::nullopt);
        // A fresh application for each case, because preferences are read at start-up; the
        // fixture's own m_app stays uninitialised in this test.
        CQuillardApp app(ui);
        ASSERT_TRUE(app.InitInstance({})) << c.name;
        const QStringList expected =
            c.message ? QStringList{kNoSettings, kCoverOptions} : QStringList{};
        EXPECT_EQ(ui.Texts(), expected) << c.name;
        EXPECT_EQ(app.Preferences().size, c.size) << c.name;
        EXPECT_EQ(app.Preferences().vertGrid, c.vertGrid) << c.name;
        EXPECT_EQ(app.Preferences().horizGrid, c.horizGrid) << c.name;
        EXPECT_EQ(app.Preferences().fontFace, c.face) << c.name;
    }
}

TEST_F(Startup, CompleteCommandLineReplacesTheStoredConnection) {
    SeedProgramKey(kTarn, QStringLiteral("alice"));
    // File, ClientId and Password together make the command line complete. An empty password
    // counts as given, and the leading slash is optional: it is on the first argument and not on
    // the others.
    ASSERT_TRUE(m_app->InitInstance({QStringLiteral("/File=Sales"), QStringLiteral("ClientId=bob"),
                                     QStringLiteral("Password=")}));
    EXPECT_TRUE(m_app->CommandLineOpen());
    EXPECT_FALSE(m_app->CommandLineServer());
    EXPECT_EQ(m_app->PageInHand().name, QStringLiteral("Sales"));
    EXPECT_EQ(m_app->Session().Settings().User(), QStringLiteral("bob"));
    // The connection is replaced as a whole: the command line names no server, so the stored host
    // is dropped and not kept beside the new user.
    EXPECT_TRUE(m_app->Session().Settings().HostName().isEmpty());
    EXPECT_EQ(m_app->Folders().CoverPages(),
              m_dataHome + QStringLiteral("/TARN-FAX/Quillard/Users/bob/Covers"));
    // Sales is looked for in bob's folder, which has no such page.
    EXPECT_EQ(m_ui.Texts(), QStringList{QStringLiteral("Could not load cover page.  Please verify "
                                                       "that it belongs to the correct user.")});
    // The replacement outlives the run: exit stores bob and an empty host over alice and her host.
    m_app->ExitInstance();
    EXPECT_EQ(StoredString(kTarn, "User"), "bob");
    EXPECT_EQ(StoredString(kTarn, "HostName"), "");
    EXPECT_EQ(StoredString(kTarn, "Pwd"), "");
}

TEST_F(Startup, IncompleteCommandLineIsIgnored) {
    SeedProgramKey(kTarn, QStringLiteral("alice"));
    // ClientId and Password are missing, so even the parts that were given, the page and the
    // server, have no effect.
    ASSERT_TRUE(m_app->InitInstance({QStringLiteral("File=Sales"), QStringLiteral("Server=fax1")}));
    EXPECT_FALSE(m_app->CommandLineOpen());
    EXPECT_TRUE(m_app->PageInHand().name.isEmpty());
    EXPECT_EQ(m_app->Session().Settings().User(), QStringLiteral("alice"));
    EXPECT_EQ(m_app->Session().Settings().HostName(), kNowhere);
}

TEST_F(Startup, LegacyCoverPagesMoveIntoTheDataDirectory) {
    SeedProgramKey(kTarn, QStringLiteral("bob"));
    // An older installation's page lies below the start directory, in the user's own folder. It
    // has to exist before InitInstance, and its sub-folder B is expected again at the new place.
    WriteFile(m_startDirectory + QStringLiteral("/Users/bob/Covers/B/B.cvr"), "page B");
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(m_app->Folders().Start(), QDir(m_startDirectory).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(m_app->Folders().CoverPages() + QStringLiteral("/B/B.cvr")));
}

TEST_F(Startup, CachedTagsAreUsedOfflineAndExitRemovesOnlyTemporaryImages) {
    SeedProgramKey(kTarn, QStringLiteral("bob"));
    const platform::RegistryKey cache = UserKey(kTarn + "\\Server Tags");
    // A cached tag is stored under its tag name as the display name, a comma and a number.
    cache.setString("fnm", "From Name,2562");
    cache.setString("zzz", "Zed Tag,2564");
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_TRUE(m_app->ServerTagsStored());
    // Two entries, not the 35 built-in ones: the cache replaces the built-in list and is not
    // merged with it.
    EXPECT_EQ(m_app->TagCatalogue().Entries().size(), 2u);
    // The lookup ignores case: "Zed Tag" was stored and "zed tag" finds it.
    EXPECT_EQ(m_app->TagCatalogue().TagNameForDisplayName("zed tag"), "zzz");

    const QString temp = m_app->Folders().Temporary();
    // The user id in the name gives each account a directory of its own below a shared temporary
    // folder.
    EXPECT_EQ(temp, m_tempFolder + QStringLiteral("/Quillard-") + QString::number(getuid()));
    // Two files that differ in their extension: exit must delete the .tif and leave the .cvr.
    WriteFile(temp + QStringLiteral("/page1.tif"), "x");
    WriteFile(temp + QStringLiteral("/keep.cvr"), "x");
    m_app->ExitInstance();
    EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("/page1.tif")));
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("/keep.cvr")));
    EXPECT_TRUE(m_app->TagCatalogue().IsEmpty());
}

TEST_F(Startup, SettingsTextsAreCodePageBytesBothWays) {
    // An existing installation's values: single bytes of the code page.
    SeedProgramKey(kTarn, QStringLiteral("bob"));
    // Written as raw bytes, not UTF-8. A hex escape runs on through following hex digits, so the
    // character after it must not be one; the "o" in the next line's text is not.
    UserKey(kTarn).setString("User", "jos\xe9");
    UserKey(kTarn + "\\Settings").setString("FontFace", "Fran\xe7ois Sans");
    // Byte 0x80 tells the code page from Latin-1: it must arrive as the euro sign U+20AC, where
    // Latin-1 would give a control character.
    UserKey(kTarn + "\\Recent File List").setString("File1", "Caf\xe9 \x80 rates");
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
    EXPECT_EQ(m_app->Session().Settings().User(), QStringLiteral("jos\u00E9"));
    EXPECT_EQ(m_app->Preferences().fontFace, QStringLiteral("Fran\u00E7ois Sans"));
    EXPECT_EQ(m_app->FileCommands().RecentFiles().Entries(),
              QStringList{QStringLiteral("Caf\u00E9 \u20AC rates")});

    // A text the code page cannot hold is told once and leaves the stored value alone.
    m_app->Session().Settings().SetHostName(QStringLiteral("fax\u4E2D"));
    const auto key = m_app->Session().Settings().OpenProgramKey(false);
    ASSERT_TRUE(key);
    // Succeeds although the host name cannot be stored: such a value is passed over with a message
    // and the others are still written.
    EXPECT_TRUE(m_app->Session().Settings().WriteCredentials(*key));
    // Exit writes the credentials a second time, so the single message expected below shows that
    // the problem is not reported again.
    m_app->ExitInstance();
    EXPECT_EQ(m_ui.Texts(),
              QStringList{QStringLiteral("The setting HostName keeps its stored value. ") +
                          codePageProblem(QStringLiteral("\u4E2D"))});
    // The values went from bytes to text and back; anything but the very same bytes would mean
    // that a start and an exit alter an existing installation's settings.
    EXPECT_EQ(StoredString(kTarn, "User"), "jos\xe9");
    EXPECT_EQ(StoredString(kTarn, "HostName"), kNowhere.toStdString());
    EXPECT_EQ(StoredString(kTarn + "\\Settings", "FontFace"), "Fran\xe7ois Sans");
    EXPECT_EQ(StoredString(kTarn + "\\Recent File List", "File1"), "Caf\xe9 \x80 rates");
}

TEST_F(Startup, SettingsThatCannotBeWrittenAreReportedAtExit) {
    SeedProgramKey(kTarn, QStringLiteral("bob"));
    // Start-up must read the intact file first; the damage comes afterwards, so both messages
    // expected below belong to exit.
    ASSERT_TRUE(m_app->InitInstance({}));
    // A damaged registry file refuses every change from here on.
    WriteFile(Path(QStringLiteral("user.reg")), "damaged\n");
    m_app->ExitInstance();
    EXPECT_EQ(m_ui.Texts(),
              (QStringList{kNoSettings, QStringLiteral("Cannot persist field information to the "
                                                       "registry.")}));
}

// A private temporary directory that cannot be had (a file in the way, another user's
// folder) is reported, and a fresh folder of the process's own takes its place: without
// one, received files would land in the start directory. Exit removes the fresh folder.
TEST_F(Startup, TemporaryDirectoryRefusedFallsBackToAFreshOne) {
    SeedProgramKey(kTarn, QStringLiteral("bob"));
    // Worked out here and not asked of the application, because the obstacle has to be in place
    // before start-up.
    const QString temp = m_tempFolder + QStringLiteral("/Quillard-") + QString::number(getuid());
    const struct {
        const char* name;
        // Kept as a function and run inside the loop, since the cases use the same path: the
        // second can prepare it only after the first has cleaned up.
        std::function<void()> prepare;
        QString report;
    } cases[] = {
        {"a file in the way", [&] { WriteFile(temp, "in the way"); },
         QStringLiteral("Create %1.\n17: File exists").arg(temp)},
        {"another user's folder",
         [&] {
             QDir().mkpath(temp);
             // Giving a folder to another account normally needs root rights, so this ASSERT fails
             // for an ordinary user. It leaves the lambda only, not the test.
             ASSERT_EQ(::chown(QFile::encodeName(temp).constData(), 65534, 65534), 0);
         },
         QStringLiteral("Create %1.\n13: Permission denied").arg(temp)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        CScriptedUiSeam ui;
        CQuillardApp app(ui);
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(ui.Texts(), QStringList{c.report});
        const QString fresh = app.Folders().Temporary();
        // The replacement keeps the usual name as its beginning and adds a dash and an ending that
        // differs from run to run, so just the beginning can be compared.
        EXPECT_TRUE(fresh.startsWith(temp + QStringLiteral("-"))) << fresh.toStdString();
        EXPECT_EQ(QFileInfo(fresh).ownerId(), getuid());
        // Qt reports the rights of the owner and of the current user separately, and here both are
        // the same account. The six flags together mean mode 0700; any right for group or others
        // would break the equality.
        EXPECT_EQ(QFile::permissions(fresh), QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ReadUser |
                                                 QFile::WriteUser | QFile::ExeUser);
        EXPECT_FALSE(app.Folders().CoverPages().isEmpty());
        ASSERT_NE(app.MainFrame(), nullptr);
        // Makes the folder non-empty, so that its removal at exit has to deal with contents as
        // well.
        WriteFile(fresh + QStringLiteral("/page1.tif"), "x");
        app.ExitInstance();
        EXPECT_FALSE(QFileInfo::exists(fresh));
        EXPECT_TRUE(QFileInfo::exists(temp)); // not another's to remove
        // One of the two calls fits each case: the first removes the plain file, the second the
        // folder. The path must be free again before the next case prepares it.
        QFile::remove(temp);
        QDir(temp).removeRecursively();
    }
}

TEST_F(Startup, DirectoryFailuresAreReportedAndStartUpGoesOn) {
    SeedProgramKey(kTarn, QStringLiteral("bob"));
    // A temporary folder that is a file: neither the private directory nor a fresh one.
    const QString folder = WriteFile(Path(QStringLiteral("not-a-folder")), "in the way");
    // Set after the application was constructed and still effective, since the temporary folder is
    // settled during InitInstance.
    m_environment.set("TMPDIR", folder.toStdString());
    ASSERT_TRUE(m_app->InitInstance({}));
    // Put back so that the second start below meets just the obstacle in the data directory.
    m_environment.set("TMPDIR", m_tempFolder.toStdString());
    // Two reports are expected: one for the usual directory, then one for the replacement, whose
    // name still shows the XXXXXX pattern because no folder could be made from it.
    const QString temp = folder + QStringLiteral("/Quillard-") + QString::number(getuid());
    EXPECT_EQ(m_ui.Texts(),
              (QStringList{QStringLiteral("Create %1.\n20: Not a directory").arg(temp),
                           QStringLiteral("Create %1-XXXXXX.\n20: Not a directory").arg(temp)}));
    // An empty path stands for a folder that could not be had. InitInstance still succeeds and the
    // cover page folder is unaffected.
    EXPECT_TRUE(m_app->Folders().Temporary().isEmpty());
    EXPECT_FALSE(m_app->Folders().CoverPages().isEmpty());
    ASSERT_NE(m_app->MainFrame(), nullptr);

    // A file where the data directory's TARN-FAX folder belongs.
    ASSERT_TRUE(QDir(m_dataHome + QStringLiteral("/TARN-FAX")).removeRecursively());
    // The first start had created a folder of this name, so it had to be removed before a file
    // could take its place.
    WriteFile(m_dataHome + QStringLiteral("/TARN-FAX"), "in the way");
    CScriptedUiSeam ui;
    CQuillardApp app(ui);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(ui.Texts(), QStringList{QStringLiteral("Create %1/TARN-FAX/Quillard/Users/bob/"
                                                     "Covers.\n20: Not a directory")
                                          .arg(m_dataHome)});
    // The reverse of the first half: the temporary folder is there and the cover page folder is
    // the empty one, so neither failure spreads to the other.
    EXPECT_FALSE(app.Folders().Temporary().isEmpty());
    EXPECT_TRUE(app.Folders().CoverPages().isEmpty());
}

TEST_F(Startup, AdministratorAccountIsAMachineSetting) {
    // Asked without InitInstance: this setting does not depend on start-up or on the user's
    // program key.
    EXPECT_EQ(m_app->Session().Settings().AdminAccount(), QStringLiteral("zivizo"));
    WriteMachineRegistry("[HKEY_LOCAL_MACHINE\\Software]\n\n"
                         "[HKEY_LOCAL_MACHINE\\Software\\TARN-FAX]\n\n"
                         "[HKEY_LOCAL_MACHINE\\Software\\TARN-FAX\\FaxServer]\n"
                         "\"AdminAccount\"=\"root\"\n");
    // The same application object now gives the new name, so the value is looked up when asked for
    // and not kept from the first call.
    EXPECT_EQ(m_app->Session().Settings().AdminAccount(), QStringLiteral("root"));
}

} // namespace
