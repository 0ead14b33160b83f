/*
 * Exercises logging in, switching user and logging out, with the designer running inside the test
 * process against a real server process. A test starts a server, stores connection settings and
 * then starts the designer, which tries a silent login from those settings. Dialogs go through a
 * scripted seam: answers are queued before the step that asks for them, and its log shows
 * afterwards what was displayed and in which order. The results are then read from the session,
 * the status pane of the main window and the registry. Tests that run several cases rebuild the
 * designer for each and clear the log, so one case does not colour the next.
 */
#include "AppTestEnvironment.h"
#include "ScriptedUiSeam.h"
#include "app/QuillardApp.h"
#include "app/commands/CommandIds.h"
#include "app/frame/MainFrame.h"
#include "app/session/PasswordHash.h"
#include "client/protocol_peer.h"
#include "model/render/CodePage.h"
#include "support/FaxdProcess.h"

#include <QAction>
#include <QFile>
#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

const std::string kTarn = "Software\\Tarn\\Quillard";
const QString kLoopback = QStringLiteral("127.0.0.1");
// The same server under another spelling of its address: a new host to the designer, read
// by the resolver without a hosts file or a name server.
const QString kLoopbackAgain = QStringLiteral("127.1");
// The surrounding blanks are part of the text, and the comparisons are exact.
const QString kNotConnected = QStringLiteral("     Not connected     ");
const QString kCannotLogin = QStringLiteral("Cannot login to server.");
const QString kContinue = QStringLiteral("Login failed.  Do you wish to continue?");
const QString kTooOld =
    QStringLiteral("Quillard cannot work with a Fax server version less than 3.51");

// A designer run against a tarn-faxd of the test's own, with its connection settings
// stored before start-up.
class Session : public AppTestEnvironment {
protected:
    void TearDown() override {
        // The designer goes first, while the environment it runs in still stands.
        m_app.reset();
        AppTestEnvironment::TearDown();
    }

    bool StartServer(const std::vector<FaxdProcess::Account>& accounts,
                     const std::vector<std::string>& options = {}) {
        // Replaces the server of an earlier case. The port can differ from one server to the next,
        // so StoreConnection has to follow with the new one.
        m_server = std::make_unique<FaxdProcess>(accounts);
        return m_server->start(options);
    }
    // Writes what the designer reads at start-up, so it has to run before Start. The hash is
    // stored as given: callers pass the result of HashPassword, or an empty string for a user with
    // no stored password.
    void StoreConnection(const QString& user, const std::string& hash, const QString& host,
                         int port) {
        const platform::RegistryKey key = UserKey(kTarn);
        key.setString("HostName", host.toStdString());
        key.setString("Port", std::to_string(port));
        key.setString("User", user.toStdString());
        key.setString("Pwd", hash);
        // The preferences, so that start-up has nothing of its own to say (no Cover Page
        // Options dialog either).
        const platform::RegistryKey settings = UserKey(kTarn + "\\Settings");
        settings.setString("FontFace", "Arial");
        for (const char* name : {"Italic", "Bold", "Size", "PageType", "TagPlacement", "TextWidth",
                                 "VertGrid", "HorizGrid", "Visible", "SnapOn"})
            settings.setDword(name, 1);
        // Kept apart from the ten above because it has to be 0: this is what keeps the Cover Page
        // Options dialog from opening at start-up.
        settings.setDword("Wizard", 0);
    }
    // Returns once the start-up login has finished, with or without a session, so the tests can
    // look at the outcome directly. An assertion that fails in here ends this helper alone, not
    // the test that called it.
    void Start() {
        m_app = std::make_unique<CQuillardApp>(m_ui);
        ASSERT_TRUE(m_app->InitInstance({}));
        WaitForStartupLogin(*m_app);
    }
    // Tells three states apart that would otherwise look alike: no key, a key without the value,
    // and a value that is present but empty.
    std::string Stored(const char* name) {
        const auto key = ExistingUserKey(kTarn);
        return key ? key->stringValue(name).value_or("<absent>") : "<no key>";
    }

    // Members are destroyed in reverse order: the designer before its server, and both before the
    // seam, which the designer was constructed with.
    CScriptedUiSeam m_ui;
    std::unique_ptr<FaxdProcess> m_server;
    std::unique_ptr<CQuillardApp> m_app;
};

TEST_F(Session, VersionCheckAgainstRealServers) {
    // The bounds are tried from both sides: 3.4.9 is refused and 3.5.0 accepted. Deleting does not
    // simply follow the version number, for 3.5.2 and 4.0.0 can do it while 3.6.0, which lies
    // between them, cannot.
    const struct {
        const char* version;
        bool accepted;
        bool canDelete;
    } cases[] = {
        {"3.5.0", true, false}, {"3.4.9", false, false}, {"2.9.0", false, false},
        {"3.5.1", true, false}, {"3.5.2", true, true},   {"3.6.0", true, false},
        {"4.0.0", true, true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(StartServer({{"demo", "demo"}}, {"--report-version", c.version})) << c.version;
        StoreConnection(QStringLiteral("demo"), HashPassword(QStringLiteral("demo")), kLoopback,
                        m_server->port());
        // The old designer is gone before the log is cleared, so nothing it may say on its way out
        // is counted in this case.
        m_app.reset();
        m_ui.ClearLog();
        Start();
        // The silent login of start-up says nothing, whatever the version.
        EXPECT_TRUE(m_ui.Log().empty()) << c.version;
        EXPECT_EQ(m_app->Session().IsOpen(), c.accepted) << c.version;

        // The same login again, now interactive: a refused version must give its reason this time,
        // and exactly once, while an accepted one still says nothing.
        EXPECT_EQ(m_app->Session().LogIn(true), c.accepted) << c.version;
        EXPECT_EQ(m_ui.Texts(), c.accepted ? QStringList{} : QStringList{kTooOld}) << c.version;
        if (c.accepted) {
            EXPECT_EQ(m_app->Session().ServerCanDelete(), c.canDelete) << c.version;
            EXPECT_EQ(m_app->MainFrame()->ConnectionText(), QStringLiteral("<demo@127.0.0.1>"));
        } else {
            EXPECT_EQ(m_app->MainFrame()->ConnectionText(), kNotConnected) << c.version;
        }
        // Each wait that was begun has been ended again, after a refusal as well as after a
        // success.
        EXPECT_EQ(m_ui.WaitDepth(), 0);
    }
}

TEST_F(Session, UserWithoutPasswordLogsInWithoutADialog) {
    ASSERT_TRUE(StartServer({{"nopw", ""}}));
    // An empty hash alone does not lead to a prompt. The account has no password, so the server
    // lets the user in; the tests with bob store an empty hash too and do get the dialog.
    StoreConnection(QStringLiteral("nopw"), "", kLoopback, m_server->port());
    Start();
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
    EXPECT_TRUE(m_app->Session().IsOpen());
    EXPECT_EQ(m_app->MainFrame()->ConnectionText(), QStringLiteral("<nopw@127.0.0.1>"));

    // The catalogue came from the server: npg keeps its fixed name, and the cache is kept.
    EXPECT_EQ(m_app->TagCatalogue().DisplayNameForTagName("npg"), "Total Pages");
    // Looking up by display name ignores case: "total pages" finds the entry shown as "Total
    // Pages".
    EXPECT_EQ(m_app->TagCatalogue().TagNameForDisplayName("total pages"), "npg");
    const auto cache = ExistingUserKey(kTarn + "\\Server Tags");
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->stringValue("npg").value_or(""), "Total Pages,2561");

    // The exit has to close the session itself, before the designer object is destroyed in
    // TearDown.
    m_app->ExitInstance();
    EXPECT_FALSE(m_app->Session().IsOpen());
}

TEST_F(Session, PasswordPromptWithAnotherUserRestartsWithTheNewHost) {
    ASSERT_TRUE(StartServer({{"bob", "bobpass"}, {"carol", "carolpw"}}));
    // bob has a password on the server but no stored hash, so the silent login cannot succeed
    // without asking.
    StoreConnection(QStringLiteral("bob"), "", kLoopback, m_server->port());
    // Queued before Start, because the prompt comes up while Start is still running.
    m_ui.QueueConnect(CScriptedUiSeam::ConnectTyping{QStringLiteral("carol"),
                                                     QStringLiteral("carolpw"), kLoopbackAgain});
    Start();
    // The prompt came from the silent login of start-up, over the main window: the login
    // in the background found that it needs the password and left it to be asked there.
    ASSERT_EQ(m_ui.Texts(), QStringList{QStringLiteral("Connect <bob@127.0.0.1>")});
    EXPECT_TRUE(m_ui.Log().front().mainWindowSet);
    EXPECT_TRUE(m_app->Session().IsOpen());
    // The pane repeats the host as it was typed, not the stored spelling of the same address.
    EXPECT_EQ(m_app->MainFrame()->ConnectionText(), QStringLiteral("<carol@127.1>"));
    // Stored as soon as the dialog was confirmed.
    EXPECT_EQ(Stored("User"), "carol");
    EXPECT_EQ(Stored("HostName"), "127.1");
    EXPECT_EQ(Stored("Pwd"), HashPassword(QStringLiteral("carolpw")));
    // The cover page folder belongs to the user, so it has to move along with the switch from bob
    // to carol.
    EXPECT_EQ(m_app->Folders().CoverPages(),
              m_dataHome + QStringLiteral("/TARN-FAX/Quillard/Users/carol/Covers"));
}

TEST_F(Session, PasswordPromptAfterStartUpWithANewUserOrANewHost) {
    // Both cases change the host but differ in the user, which decides whether the open connection
    // is dropped or kept.
    const struct {
        const char* name;
        QString user;
        QString host;
        bool opened;
        QString pane;
    } cases[] = {
        // Another user on a host that cannot be opened: the old connection was logged out.
        {"new user, unreachable host", QStringLiteral("carol"),
         QStringLiteral("no-such-host.invalid"), false, kNotConnected},
        // The same user: the login goes on over the connection already open.
        {"same user, new host", QStringLiteral("bob"), kLoopbackAgain, true,
         QStringLiteral("<bob@127.1>")},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(StartServer({{"bob", "bobpass"}, {"carol", "carolpw"}})) << c.name;
        StoreConnection(QStringLiteral("bob"), "", kLoopback, m_server->port());
        m_app.reset();
        m_ui.ClearLog();
        // An empty answer cancels the prompt of start-up. Each case therefore begins without a
        // session, and with the password still unknown.
        m_ui.QueueConnect(std::nullopt);
        Start();
        ASSERT_FALSE(m_app->Session().IsOpen()) << c.name;
        // Drops the cancelled start-up prompt, so the log covers just the interactive login.
        m_ui.ClearLog();
        m_ui.QueueConnect(CScriptedUiSeam::ConnectTyping{
            c.user,
            c.user == QStringLiteral("bob") ? QStringLiteral("bobpass") : QStringLiteral("carolpw"),
            c.host});
        // carol's login fails because the new host cannot be opened, whereas bob's goes through.
        EXPECT_EQ(m_app->Session().LogIn(true), c.opened) << c.name;
        EXPECT_EQ(m_app->MainFrame()->ConnectionText(), c.pane) << c.name;
        // What was typed is stored in both cases, even where the login then fails: confirming the
        // dialog is enough.
        EXPECT_EQ(Stored("User"), c.user.toStdString()) << c.name;
        EXPECT_EQ(Stored("HostName"), c.host.toStdString()) << c.name;
        EXPECT_EQ(m_ui.WaitDepth(), 0) << c.name;
    }
}

TEST_F(Session, CancelledPasswordPromptLeavesNoSession) {
    ASSERT_TRUE(StartServer({{"bob", "bobpass"}}));
    StoreConnection(QStringLiteral("bob"), "", kLoopback, m_server->port());
    m_ui.QueueConnect(std::nullopt);
    Start();
    EXPECT_FALSE(m_app->Session().IsOpen());
    // Still present and empty: cancelling stores no hash and does not remove the value either.
    EXPECT_EQ(Stored("Pwd"), "");
    EXPECT_EQ(m_ui.WaitDepth(), 0);
}

TEST_F(Session, WrongPasswordInConnectAsksToContinueAndShowsTheDialogAgain) {
    ASSERT_TRUE(StartServer({{"demo", "demo"}}));
    StoreConnection(QStringLiteral("demo"), HashPassword(QStringLiteral("demo")), kLoopback,
                    m_server->port());
    // The log is not cleared after this, so the exact list expected below also shows that start-up
    // was silent.
    Start();
    ASSERT_TRUE(m_app->Session().IsOpen());

    // The queue follows the course of the command: a wrong password, Yes to the question whether
    // to continue, then a cancel for the dialog that Yes brings back.
    m_ui.QueueConnect(
        CScriptedUiSeam::ConnectTyping{QStringLiteral("demo"), QStringLiteral("wrong"), kLoopback});
    m_ui.QueueAnswer(MsgAnswer::Yes);
    m_ui.QueueConnect(std::nullopt);
    m_app->Session().OnServerConnect();
    const QStringList expected = {QStringLiteral("Connect <demo@127.0.0.1>"), kCannotLogin,
                                  kContinue, QStringLiteral("Connect <demo@127.0.0.1>")};
    EXPECT_EQ(m_ui.Texts(), expected);
    // Entry 0 is the dialog and entry 1 the login error, whose details are checked next.
    ASSERT_EQ(m_ui.Log().size(), 4u);
    EXPECT_FALSE(m_ui.Log()[1].details.isEmpty()) << "the server's text as details";
    // An answer left over would mean that a dialog or question never came up.
    EXPECT_TRUE(m_ui.AllAnswersUsed());
    // A failed test login leaves the session and the settings as they were.
    EXPECT_TRUE(m_app->Session().IsOpen());
    EXPECT_EQ(Stored("Pwd"), HashPassword(QStringLiteral("demo")));

    // No ends the command.
    m_ui.ClearLog();
    // No second dialog is queued this time, since No must end the command without showing it
    // again.
    m_ui.QueueConnect(
        CScriptedUiSeam::ConnectTyping{QStringLiteral("demo"), QStringLiteral("wrong"), kLoopback});
    m_ui.QueueAnswer(MsgAnswer::No);
    m_app->Session().OnServerConnect();
    EXPECT_EQ(m_ui.Texts(),
              (QStringList{QStringLiteral("Connect <demo@127.0.0.1>"), kCannotLogin, kContinue}));
}

TEST_F(Session, ConnectCommandSwitchesUserAndStoresTheCredentials) {
    // Only the first 8 characters of a password count.
    ASSERT_TRUE(StartServer({{"demo", "demo"}, {"longpass", "abcdefgh"}}));
    // The session starts as demo, so a pane showing longpass afterwards can only come from the
    // command.
    StoreConnection(QStringLiteral("demo"), HashPassword(QStringLiteral("demo")), kLoopback,
                    m_server->port());
    Start();
    // The account's password is the first eight characters of what is typed here, so the login
    // succeeds although the rest does not match.
    m_ui.QueueConnect(CScriptedUiSeam::ConnectTyping{
        QStringLiteral("longpass"), QStringLiteral("abcdefgh-and-more"), kLoopback});
    // Through the Server menu, by command number.
    QAction* connect = m_app->MainFrame()->Action(Cmd::ServerConnect);
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->text(), QStringLiteral("&Connect..."));
    connect->trigger();
    EXPECT_EQ(m_ui.Texts(), QStringList{QStringLiteral("Connect <demo@127.0.0.1>")});
    EXPECT_TRUE(m_app->Session().IsOpen());
    EXPECT_EQ(m_app->MainFrame()->ConnectionText(), QStringLiteral("<longpass@127.0.0.1>"));
    EXPECT_EQ(Stored("User"), "longpass");
    // The stored hash equals that of the shortened password, so a later silent login sends the
    // same thing whether or not the user typed more.
    EXPECT_EQ(Stored("Pwd"), HashPassword(QStringLiteral("abcdefgh")));
    // The folders follow the user here too, as they do after a password prompt.
    EXPECT_EQ(m_app->Folders().CoverPages(),
              m_dataHome + QStringLiteral("/TARN-FAX/Quillard/Users/longpass/Covers"));

    // An empty user id ends the command at once.
    m_ui.ClearLog();
    m_ui.QueueConnect(CScriptedUiSeam::ConnectTyping{QString(), QString(), kLoopback});
    m_app->Session().OnServerConnect();
    // The one text is the dialog itself: no login was tried and no question asked.
    EXPECT_EQ(m_ui.Texts().size(), 1);
}

TEST_F(Session, ConnectCommandWhoseLoginFailsAfterTheTestLogin) {
    // The test login does not check the version, so an old server passes it and only the
    // login that follows fails.
    ASSERT_TRUE(
        StartServer({{"demo", "demo"}, {"carol", "carolpw"}}, {"--report-version", "3.4.9"}));
    // In both cases the question follows the first dialog directly, without an error message
    // between them. After Yes the dialog comes back with the user and host just typed.
    const struct {
        const char* name;
        MsgAnswer answer;
        QStringList texts;
        const char* storedUser;
        std::string storedPwd;
    } cases[] = {
        {"Yes stores the user and shows the dialog again",
         MsgAnswer::Yes,
         {QStringLiteral("Connect <demo@127.0.0.1>"), kContinue,
          QStringLiteral("Connect <carol@127.1>")},
         "carol",
         HashPassword(QStringLiteral("carolpw"))},
        {"No ends the command with nothing stored",
         MsgAnswer::No,
         {QStringLiteral("Connect <demo@127.0.0.1>"), kContinue},
         "demo",
         HashPassword(QStringLiteral("demo"))},
    };
    for (const auto& c : cases) {
        // Written again for each case, because the Yes case leaves carol in the registry and the
        // next one has to start from demo.
        StoreConnection(QStringLiteral("demo"), HashPassword(QStringLiteral("demo")), kLoopback,
                        m_server->port());
        m_app.reset();
        m_ui.ClearLog();
        Start();
        // The silent login already fails on the server's version, so there is no session for the
        // command to fall back on.
        ASSERT_FALSE(m_app->Session().IsOpen()) << c.name;
        m_ui.QueueConnect(CScriptedUiSeam::ConnectTyping{
            QStringLiteral("carol"), QStringLiteral("carolpw"), kLoopbackAgain});
        m_ui.QueueAnswer(c.answer);
        // Yes brings the dialog back and needs a cancel to end the command. After No a queued
        // dialog would stay unused and fail the check of the answers.
        if (c.answer == MsgAnswer::Yes)
            m_ui.QueueConnect(std::nullopt);
        m_app->Session().OnServerConnect();
        EXPECT_EQ(m_ui.Texts(), c.texts) << c.name;
        EXPECT_TRUE(m_ui.AllAnswersUsed()) << c.name;
        EXPECT_FALSE(m_app->Session().IsOpen()) << c.name;
        EXPECT_EQ(m_app->MainFrame()->ConnectionText(), kNotConnected) << c.name;
        // This is where the answers differ: Yes keeps carol and her hash, No leaves demo's values
        // as they were.
        EXPECT_EQ(Stored("User"), c.storedUser) << c.name;
        EXPECT_EQ(Stored("Pwd"), c.storedPwd) << c.name;
        // The host name waits for the exit handling.
        EXPECT_EQ(Stored("HostName"), "127.0.0.1") << c.name;
        EXPECT_EQ(m_ui.WaitDepth(), 0) << c.name;
    }
}

TEST_F(Session, ConnectCommandWithAnUnknownUserFailsInTheTestLogin) {
    ASSERT_TRUE(StartServer({{"demo", "demo"}}));
    StoreConnection(QStringLiteral("demo"), HashPassword(QStringLiteral("demo")), kLoopback,
                    m_server->port());
    Start();
    ASSERT_TRUE(m_app->Session().IsOpen());
    m_ui.ClearLog();
    m_ui.QueueConnect(
        CScriptedUiSeam::ConnectTyping{QStringLiteral("nobody"), QStringLiteral("x"), kLoopback});
    m_ui.QueueAnswer(MsgAnswer::No);
    // The failure is also reported through the return value, which the menu path does not show.
    EXPECT_FALSE(m_app->Session().OnServerConnect());
    // Dialog, message, question. The size is asserted because the entries are then read by index.
    ASSERT_EQ(m_ui.Log().size(), 3u) << m_ui.Texts().join(u'|').toStdString();
    // An unknown user gets a text naming user and server, not the general one shown for a wrong
    // password.
    EXPECT_EQ(m_ui.Log()[1].text,
              QStringLiteral("nobody is unable to log on to server 127.0.0.1."));
    EXPECT_EQ(m_ui.Log()[2].text, kContinue);
    // The test login touched neither the session nor what is stored.
    EXPECT_TRUE(m_app->Session().IsOpen());
    EXPECT_EQ(m_app->MainFrame()->ConnectionText(), QStringLiteral("<demo@127.0.0.1>"));
    EXPECT_EQ(Stored("User"), "demo");
    EXPECT_EQ(m_ui.WaitDepth(), 0);
}

TEST_F(Session, ConnectCommandTellsOfRegistryWritesThatFail) {
    ASSERT_TRUE(StartServer({{"demo", "demo"}, {"carol", "carolpw"}}));
    // The two cases break the registry at different stages: with a damaged file the key cannot be
    // opened, while with the size limit it opens and the writing fails.
    const struct {
        const char* name;
        bool damaged; // else the registry file cannot grow
        QString text;
    } cases[] = {
        {"key cannot be opened", true, QStringLiteral("Unable to open registry.")},
        {"values cannot be written", false,
         QStringLiteral("Unable to read registry configuration values.")},
    };
    for (const auto& c : cases) {
        QFile::remove(Path(QStringLiteral("user.reg"))); // the damage of a case before
        StoreConnection(QStringLiteral("demo"), HashPassword(QStringLiteral("demo")), kLoopback,
                        m_server->port());
        m_app.reset();
        // The designer starts with an intact registry; the damage comes later, so that it meets
        // the storing of the new credentials and not the start-up.
        Start();
        m_ui.ClearLog();
        m_ui.QueueConnect(CScriptedUiSeam::ConnectTyping{QStringLiteral("carol"),
                                                         QStringLiteral("carolpw"), kLoopback});
        // Kept so that the limit can be put back, as it applies to the whole test process.
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        // Writing past the limit raises SIGXFSZ, which by default kills the process. With the
        // signal ignored the write fails with an error instead, which is what the designer has to
        // report.
        const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
        if (c.damaged) {
            WriteFile(Path(QStringLiteral("user.reg")), "damaged\n");
        } else {
            // Smaller than the registry file: writing its new copy fails.
            const rlimit small{64, before.rlim_max};
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        // Through the Server menu, which also refreshes the fonts.
        m_app->MainFrame()->Action(Cmd::ServerConnect)->trigger();
        // Put back before the expectations, so that the test's own output is not cut off at 64
        // bytes. The limit goes first and the signal handling second, so no write in between can
        // raise the signal. In the damaged case this sets the limit that is already in force.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, ignored);
        // Failing to store the credentials does not undo the login: carol is connected, and the
        // message concerns the registry alone.
        EXPECT_TRUE(m_app->Session().IsOpen()) << c.name;
        EXPECT_EQ(m_ui.Texts(), (QStringList{QStringLiteral("Connect <demo@127.0.0.1>"), c.text}))
            << c.name;
        // The new server's fonts were fetched before the credentials were stored: nothing
        // was waited for after the message.
        EXPECT_EQ(m_ui.Log().back().waitsBegun, m_ui.WaitsBegun()) << c.name;
        EXPECT_EQ(m_app->MainFrame()->ConnectionText(), QStringLiteral("<carol@127.0.0.1>"))
            << c.name;
        // Ends the designer before the next case removes the registry file, so its exit cannot
        // write into the fresh one.
        m_app.reset();
    }
}

TEST_F(Session, TheExitWritesUserThenHostNameThenPwd) {
    ASSERT_TRUE(StartServer({{"demo", "demo"}}));
    StoreConnection(QStringLiteral("demo"), HashPassword(QStringLiteral("demo")), kLoopback,
                    m_server->port());
    Start();
    // Written afresh, the values are listed in the order of their writes.
    const platform::RegistryKey key = UserKey(kTarn);
    // Overwriting a value could leave it at its old place in the list. With the three deleted
    // first, their positions come from the exit alone.
    for (const char* name : {"User", "HostName", "Pwd"})
        ASSERT_EQ(key.deleteValue(name), 0) << name;
    m_app->ExitInstance();
    std::vector<std::string> written;
    // The key holds other values as well, such as Port, so the list is narrowed to the three whose
    // order matters.
    for (const platform::RegistryEntry& entry : UserKey(kTarn).values())
        if (entry.name == "User" || entry.name == "HostName" || entry.name == "Pwd")
            written.push_back(entry.name);
    EXPECT_EQ(written, (std::vector<std::string>{"User", "HostName", "Pwd"}));
    // The hash survives its deletion because the designer kept it in memory and wrote it back.
    EXPECT_EQ(Stored("Pwd"), HashPassword(QStringLiteral("demo")));
}

TEST_F(Session, PasswordPromptWithoutARegistryFailsBeforeTheDialog) {
    ASSERT_TRUE(StartServer({{"bob", "bobpass"}}));
    StoreConnection(QStringLiteral("bob"), "", kLoopback, m_server->port());
    // Cancelling the prompt at start-up leaves the password unknown, so the next login would have
    // to ask for it.
    m_ui.QueueConnect(std::nullopt);
    Start();
    ASSERT_FALSE(m_app->Session().IsOpen());
    m_ui.ClearLog();
    // A damaged registry file: the program key can no longer be opened.
    WriteFile(Path(QStringLiteral("user.reg")), "damaged\n");
    // No dialog answer is queued: the login has to give up on the registry before it gets as far
    // as asking.
    EXPECT_FALSE(m_app->Session().LogIn(true));
    // The single text shows that no Connect dialog came up.
    EXPECT_EQ(m_ui.Texts(), QStringList{QStringLiteral("Unable to open registry.")});
    EXPECT_FALSE(m_app->Session().IsOpen());
    EXPECT_EQ(m_ui.WaitDepth(), 0);
}

TEST_F(Session, UnknownUserIsShownAsNotConnectedOnEitherCheck) {
    ASSERT_TRUE(StartServer({{"demo", "demo"}}));
    // Whether a hash is stored decides which of the two checks turns the user away. The outcome
    // must look the same to the user either way.
    const struct {
        const char* name;
        std::string storedHash; // empty: the user is checked before the second check
    } cases[] = {
        {"no stored hash: first check", ""},
        {"stored hash: second check only", HashPassword(QStringLiteral("x"))},
    };
    for (const auto& c : cases) {
        // The server has no account of this name.
        StoreConnection(QStringLiteral("ghost"), c.storedHash, kLoopback, m_server->port());
        m_app.reset();
        m_ui.ClearLog();
        Start();
        // The silent login of start-up hits the same refusal and must keep it to itself.
        EXPECT_TRUE(m_ui.Log().empty()) << c.name;
        EXPECT_FALSE(m_app->Session().LogIn(true)) << c.name;
        ASSERT_EQ(m_ui.Log().size(), 1u) << c.name;
        EXPECT_EQ(m_ui.Log()[0].text,
                  QStringLiteral("ghost is unable to log on to server 127.0.0.1."))
            << c.name;
        EXPECT_FALSE(m_ui.Log()[0].details.isEmpty()) << c.name;
        // The session's own text and the window's pane are checked separately, because they can
        // differ: after a failure to open the host they do.
        EXPECT_EQ(m_app->Session().StatusText(), kNotConnected) << c.name;
        EXPECT_EQ(m_app->MainFrame()->ConnectionText(), kNotConnected) << c.name;
        EXPECT_FALSE(m_app->Session().IsOpen()) << c.name;
    }
}

TEST_F(Session, SilentLoginToAClosedPortShowsNothing) {
    // Held by the test, the port cannot be taken by a server another test starts.
    const int port = refusingPort();
    // Without a port to refuse the connection the test would prove nothing.
    ASSERT_GT(port, 0);
    StoreConnection(QStringLiteral("demo"), HashPassword(QStringLiteral("demo")), kLoopback, port);
    Start();
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
    EXPECT_FALSE(m_app->Session().IsOpen());
    EXPECT_EQ(m_app->MainFrame()->ConnectionText(), kNotConnected);
    // The tag catalogue is filled even though no server was ever reached.
    EXPECT_EQ(m_app->TagCatalogue().Entries().size(), 35u);

    // Asked for interactively, the same failure names the user and the server.
    EXPECT_FALSE(m_app->Session().LogIn(true));
    ASSERT_EQ(m_ui.Log().size(), 1u);
    EXPECT_EQ(m_ui.Log()[0].text, QStringLiteral("demo is unable to log on to server 127.0.0.1."));
    // The failure is shown as a server message, the kind that carries details, and not as a plain
    // message box.
    EXPECT_EQ(m_ui.Log()[0].kind, CScriptedUiSeam::Shown::Kind::ServerMessage);
}

TEST_F(Session, AHostNameOutsideTheCodePageIsNotLookedUp) {
    // The settings cannot hold such a name: it comes from the Connect dialog.
    const QString host = QStringLiteral("fax\u4E2D");
    // Stored with an empty host, so start-up has no name to work with; the one under test is set
    // afterwards.
    StoreConnection(QStringLiteral("demo"), "", QString(), 2996);
    Start();
    // Set directly in the settings held in memory, which takes the place of typing it in the
    // dialog.
    m_app->Session().Settings().SetHostName(host);
    EXPECT_FALSE(m_app->Session().LogIn(true));
    ASSERT_EQ(m_ui.Log().size(), 1u) << m_ui.Texts().join(u'|').toStdString();
    // A different text from the one for a name that was looked up in vain, "Unable to open
    // server.", which the next test expects.
    EXPECT_EQ(m_ui.Log()[0].text, QStringLiteral("Cannot find server."));
    // The details name just the character that does not fit, not the whole host name.
    EXPECT_EQ(m_ui.Log()[0].details, codePageProblem(QStringLiteral("\u4E2D")));
    EXPECT_EQ(m_app->Session().StatusText(), kNotConnected);
}

TEST_F(Session, UnresolvableHostCannotBeOpened) {
    // The top-level name "invalid" is reserved and never resolves, so the test needs neither a
    // server nor a network.
    StoreConnection(QStringLiteral("demo"), "", QStringLiteral("no-such-host.invalid"), 2996);
    Start();
    // Start-up has already failed on the same host, without a word.
    EXPECT_TRUE(m_ui.Log().empty());
    EXPECT_FALSE(m_app->Session().LogIn(true));
    ASSERT_EQ(m_ui.Log().size(), 1u);
    EXPECT_EQ(m_ui.Log()[0].text, QStringLiteral("Unable to open server."));
    // The reason for the failure is passed on as details, though its wording is left open here
    // since it may vary with the system.
    EXPECT_FALSE(m_ui.Log()[0].details.isEmpty());
    // A failure to open only stores the text; the pane still shows the attempt.
    EXPECT_EQ(m_app->Session().StatusText(), kNotConnected);
    EXPECT_EQ(m_app->MainFrame()->ConnectionText(),
              QStringLiteral("Connecting to no-such-host.invalid"));
}

} // namespace
