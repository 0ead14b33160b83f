/*
 * Opens, checks and ends the designer's connection to the fax server. OpenConnection, CheckUser
 * and SendLogin are the steps shared by LogIn, which keeps the connection in m_session, and
 * TestLogin, which drops it. A background login may be pending beside the session, so IsOpen,
 * Connection, LogIn, LogOut and Close first call TakeBackgroundLogIn, which waits for it and moves
 * its connection in. The status text is stored at every change but shown only where the caller
 * asks.
 */
#include "app/session/ServerSession.h"

#include "app/DesignerFolders.h"
#include "app/Strings.h"
#include "app/UiSeam.h"
#include "app/session/BackgroundLogIn.h"
#include "client/cmd.h"
#include "client/conn.h"
#include "client/lib_version.h"
#include "client/obj.h"
#include "client/obj_ptr.h"
#include "client/req.h"
#include "client/req_objects.h"
#include "client/result.h"
#include "client/result_obj.h"
#include "client/sys.h"
#include "model/render/CodePage.h"
#include "platform/Registry.h"

#include <QFile>
#include <cstdlib>

namespace {

constexpr int kCategory = 4;
constexpr int kDefaultSessionId = 1001;
constexpr const char* kProgramName = "Quillard";

QString ErrorText(const obj_t* conn) {
    return StrF(Ids::PlainFormat, {codePageText(obj_error_text(conn))});
}

} // namespace

CServerSession::CServerSession(CUiSeam& ui, CDesignerFolders& folders,
                               std::function<void()> refreshFonts)
    : m_ui(ui), m_folders(folders), m_refreshFonts(std::move(refreshFonts)), m_settings(ui) {}

// No font callback is passed here, and OnServerConnect calls it after a login, so a session made
// this way must not run that method.
CServerSession::CServerSession(CUiSeam& ui, CDesignerFolders& folders,
                               const CConnectionSettings& settings)
    : m_ui(ui), m_folders(folders), m_settings(settings, ui) {}

void CServerSession::LogInInBackground(std::function<void(obj_t* session)> work,
                                       std::function<void(bool userMustAnswer)> whenOver) {
    // Clears away an earlier background login before its members are reused; that login's callback
    // is not called.
    TakeBackgroundLogIn(false);
    // What the login itself shows first, while the pane is still to come.
    SetStatusText(StrF(Ids::ConnectingTo, {m_settings.HostName()}), true);
    m_whenBackgroundOver = std::move(whenOver);
    // This only prepares the login from the settings as they stand now; StartBackgroundLogIn
    // starts the thread. If another method takes the login first, its receiver is gone and the
    // queued callback never arrives.
    m_background = std::make_unique<CBackgroundLogIn>(m_settings, m_folders, std::move(work),
                                                      [this] { TakeBackgroundLogIn(true); });
}

void CServerSession::StartBackgroundLogIn() {
    if (m_background)
        m_background->Start();
}

// Ends a pending background login and adopts its outcome, blocking until the thread is done.
// followUp says whether the caller of LogInInBackground is to hear of it.
void CServerSession::TakeBackgroundLogIn(bool followUp) {
    if (!m_background)
        return;
    // Both members are emptied before the wait and the callback. A callback that asks for
    // Connection or IsOpen then finds nothing pending and returns at once instead of coming back
    // in here.
    const std::unique_ptr<CBackgroundLogIn> background = std::move(m_background);
    const std::function<void(bool)> whenOver = std::move(m_whenBackgroundOver);
    m_whenBackgroundOver = nullptr;
    // A login that never started is dropped here, since Wait would start it only for its result to
    // be replaced. With followUp set it is started and waited for.
    if (!followUp && !background->Started())
        return;
    {
        // The inner block ends the wait cursor before whenOver runs.
        CWaitCursor wait(m_ui);
        background->Wait();
    }
    const bool userMustAnswer = background->WantedTheUser();
    if (!userMustAnswer) {
        CServerSession& made = background->Session();
        // The connection has to move out before background is destroyed at the end of this method,
        // which would otherwise close it.
        m_session = std::move(made.m_session);
        m_serverCanDelete = made.m_serverCanDelete;
        // Shown even where the login only stored it: the start-up's pane, which would
        // have shown it, is already up.
        SetStatusText(made.m_statusText, true);
    }
    // Called last, with session and status already in place, so the callback can use the
    // connection.
    if (followUp && whenOver)
        whenOver(userMustAnswer);
}

bool CServerSession::IsOpen() {
    // May block: a pending login is finished, or even started, before the answer is given.
    TakeBackgroundLogIn(true);
    return m_session != nullptr;
}

obj_t* CServerSession::Connection() {
    TakeBackgroundLogIn(true);
    return m_session.get();
}

void CServerSession::SetStatusText(const QString& text, bool show) {
    m_statusText = text;
    if (show && m_showStatus)
        m_showStatus(text);
}

void CServerSession::SetUpCoverPageDirectory() {
    m_folders.SetUpCoverPages(m_settings.User(), m_ui);
}

CServerSession::~CServerSession() = default;

bool CServerSession::VersionSupported(int majver, int minver) {
    // Accepts 3.5 and later: 3.4 fails, while 3.5 and 4.0 pass.
    return majver > 3 || (majver == 3 && minver >= 5);
}

bool CServerSession::VersionCanDelete(int majver, int relver) {
    // Compares the release number, not the minor one: major 3 passes from release 2 on, and major
    // 4 with any release.
    return majver > 3 || (majver == 3 && relver >= 2);
}

conn_ptr CServerSession::OpenConnection(const QString& host, bool interactive) {
    const QByteArray tfaxdir = QFile::encodeName(m_folders.Start());
    const QByteArray homedir = QFile::encodeName(m_folders.Data());
    const QByteArray workdir = QFile::encodeName(m_folders.Temporary());
    // A host name read from the settings may hold what no server name can.
    const std::optional<QByteArray> servhost = codePageBytes(host);
    // Closed only once it opened: until then it is a plain object.
    obj_ptr conn(servhost ? conn_create(tfaxdir.constData(), homedir.constData(),
                                        workdir.constData(), servhost->constData(), kCategory)
                          : nullptr);
    // Two cases end here: a host name the code page cannot hold, for which no object was tried,
    // and a failed conn_create. The message below gives the matching reason.
    if (!conn) {
        SetStatusText(Str(Ids::NotConnected), false);
        if (interactive) {
            const QString why =
                servhost ? QString::fromLocal8Bit(sys_error_text()) : codePageProblem(host);
            m_ui.ServerMessage(Str(Ids::CannotFindServer), StrF(Ids::PlainFormat, {why}));
        }
        return nullptr;
    }
    // Read for each connection, so changed switches take effect at the next login without a
    // restart.
    const std::array<int, 3> debug = m_settings.DebugSwitches();
    conn_set_levels(conn.get(), debug[0], debug[1], debug[2]);
    // A plain decimal conversion, as the stored text has always been read.
    conn_set_port(conn.get(), std::atoi(m_settings.Port().toLatin1().constData()),
                  CMD_DEFAULT_TIMEOUT);
    if (conn_open(conn.get()) != 0) {
        SetStatusText(Str(Ids::NotConnected), false);
        if (interactive)
            m_ui.ServerMessage(Str(Ids::UnableToOpenServer), ErrorText(conn.get()));
        return nullptr;
    }
    // Ownership passes from obj_ptr to conn_ptr only now, since conn_ptr also closes the
    // connection. The earlier returns leave an unopened object to obj_ptr.
    return conn_ptr(conn.release());
}

CServerSession::UserCheck CServerSession::CheckUser(obj_t* conn, const QString& user,
                                                    const QString& host, bool interactive) {
    const QByteArray clientId = codePageBytes(user).value_or(QByteArray());
    const obj_ptr record(req_getuser(conn, clientId.constData()));
    // No record can mean an unknown user or a request that failed, as with an unreachable server;
    // both give Unknown.
    if (!record) {
        if (interactive) {
            m_ui.ServerMessage(StrF(Ids::UserCannotLogOn, {user, host}), ErrorText(conn));
        }
        return UserCheck::Unknown;
    }
    return req_user_has_password(record.get()) ? UserCheck::HasPassword : UserCheck::NoPassword;
}

bool CServerSession::SendLogin(obj_t* conn, const QString& user, const std::string& hash) {
    const QByteArray clientId = codePageBytes(user).value_or(QByteArray());
    return req_login(conn, clientId.constData(), hash.c_str(), nullptr, kProgramName, 0,
                     lib_version_major(), lib_version_minor()) == 0;
}

// Returns false when the key cannot be opened or the dialog is cancelled. True with restart set
// means the user name changed, so the caller must begin again on a new connection.
bool CServerSession::PromptForPassword(QString& loginUser, bool& restart) {
    restart = false;
    // Opened before the dialog, so the user is not asked for values that could not be stored.
    const auto key = m_settings.OpenProgramKey(false);
    if (!key)
        return false;
    // Has to be a copy: User() returns a reference to the member that SetUser changes below.
    const QString userBefore = m_settings.User();
    const auto values = m_ui.ConnectDialog(m_settings.User(), m_settings.HostName());
    if (!values)
        return false;
    m_settings.SetUser(values->user);
    m_settings.SetPasswordHash(values->passwordHash);
    m_settings.SetHostName(values->host);
    m_settings.WriteCredentials(*key);
    if (values->user != userBefore) {
        // From here on the typed name counts, even over a user passed to LogIn.
        loginUser = values->user;
        SetUpCoverPageDirectory();
        restart = true;
    }
    return true;
}

// First settles the password question on an open connection, then checks the user, logs in and
// checks the server's version. A false interactive silences the server messages but not
// PromptForPassword, which still goes to m_ui; the background login depends on its unattended seam
// to give that up.
bool CServerSession::LogIn(bool interactive, const QString& user) {
    TakeBackgroundLogIn(true);
    QString loginUser = user.isEmpty() ? m_settings.User() : user;
    SetStatusText(StrF(Ids::ConnectingTo, {m_settings.HostName()}), true);
    CWaitCursor wait(m_ui);
    if (m_session)
        LogOut();

    conn_ptr conn;
    for (;;) {
        conn = OpenConnection(m_settings.HostName(), interactive);
        if (!conn)
            return false;
        // With a stored hash there is nothing to ask. For example, an empty hash for a user with a
        // password leads to the prompt; if another user and a password are typed there, the loop
        // reconnects and the second pass leaves here.
        if (!m_settings.PasswordHash().empty())
            break;
        const UserCheck check =
            CheckUser(conn.get(), m_settings.User(), m_settings.HostName(), interactive);
        if (check == UserCheck::Unknown) {
            SetStatusText(Str(Ids::NotConnected), true);
            return false;
        }
        // An account without a password logs in with the empty hash, so no prompt is needed.
        if (check == UserCheck::NoPassword)
            break;
        bool restart = false;
        if (!PromptForPassword(loginUser, restart))
            return false;
        if (!restart)
            break;
        // Another user: this connection is closed as a log out closes the session, so a
        // retry that fails to connect leaves the pane saying so.
        req_logout(conn.get());
        conn.reset();
        SetStatusText(Str(Ids::NotConnected), true);
    }

    if (CheckUser(conn.get(), loginUser, m_settings.HostName(), interactive) ==
        UserCheck::Unknown) {
        // Connecting sends nothing, so an unreachable server first shows here; the pane
        // must not go on reading "Connecting to …".
        SetStatusText(Str(Ids::NotConnected), true);
        return false;
    }
    if (!SendLogin(conn.get(), loginUser, m_settings.PasswordHash())) {
        if (interactive)
            m_ui.ServerMessage(Str(Ids::CannotLogin), ErrorText(conn.get()));
        SetStatusText(Str(Ids::NotConnected), false);
        return false;
    }

    const conn_version version = conn_server_version(conn.get());
    SetStatusText(StrF(Ids::UserAtHost, {loginUser, m_settings.HostName()}), true);
    // Stored before the version check so that LogOut can end the session of a server that is too
    // old and correct the status text just shown.
    m_session = std::move(conn);
    if (!VersionSupported(version.majver, version.minver)) {
        if (interactive)
            m_ui.MessageBox(Str(Ids::ServerTooOld), MsgButtons::Ok, MsgIcon::Error);
        LogOut();
        return false;
    }
    m_serverCanDelete = VersionCanDelete(version.majver, version.relver);
    conn_default_session(m_session.get(), kDefaultSessionId);
    return true;
}

void CServerSession::LogOut() {
    // A login already started is waited for and adopted, so that it too is logged out below rather
    // than left open on the server.
    TakeBackgroundLogIn(false);
    if (m_session) {
        req_logout(m_session.get());
        m_session.reset();
    }
    SetStatusText(Str(Ids::NotConnected), true);
}

void CServerSession::Close() {
    // As in LogOut, but the connection is then dropped without a logout request.
    TakeBackgroundLogIn(false);
    m_session.reset();
    SetStatusText(Str(Ids::NotConnected), true);
}

// Tries the values on a connection of its own, leaving m_session and the settings untouched. Each
// return closes the trial connection.
bool CServerSession::TestLogin(const QString& user, const std::string& passwordHash,
                               const QString& host) {
    CWaitCursor wait(m_ui);
    const conn_ptr trial = OpenConnection(host, true);
    if (!trial)
        return false;
    if (CheckUser(trial.get(), user, host, true) == UserCheck::Unknown)
        return false;
    if (!SendLogin(trial.get(), user, passwordHash)) {
        m_ui.ServerMessage(Str(Ids::CannotLogin), ErrorText(trial.get()));
        return false;
    }
    req_logout(trial.get());
    return true;
}

void CServerSession::StoreConnectValuesOfCommand() {
    // The key is opened, not created, so a missing one is reported.
    const auto key = platform::RegistryKey::open(platform::RegistryRoot::CurrentUser,
                                                 m_settings.ProgramKeyPath().toStdString(),
                                                 platform::RegistryAccess::Full);
    if (!key) {
        m_ui.MessageBox(Str(Ids::RegistryOpenFailed), MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    // If the user name cannot be written the hash is not tried, so a new hash does not end up
    // beside the old name.
    if (m_settings.WriteSettingsText(*key, "User", m_settings.User()) != 0 ||
        key->setString("Pwd", m_settings.PasswordHash()) != 0) {
        m_ui.MessageBox(Str(Ids::SettingsUnreadable), MsgButtons::Ok, MsgIcon::Error);
    }
}

// Asks, tests and logs in until it succeeds or the user stops. An empty user name counts as
// cancelling.
bool CServerSession::OnServerConnect() {
    TakeBackgroundLogIn(true);
    for (;;) {
        const auto values = m_ui.ConnectDialog(m_settings.User(), m_settings.HostName());
        if (!values || values->user.isEmpty())
            return false;
        auto askToContinue = [this] {
            return m_ui.MessageBox(Str(Ids::LoginFailedContinue), MsgButtons::YesNo,
                                   MsgIcon::Question) == MsgAnswer::Yes;
        };
        // The trial comes first, so a wrong entry costs neither the present session nor the
        // settings in use.
        if (!TestLogin(values->user, values->passwordHash, values->host)) {
            if (!askToContinue())
                return false;
            SetUpCoverPageDirectory();
            continue;
        }
        m_settings.SetUser(values->user);
        m_settings.SetPasswordHash(values->passwordHash);
        m_settings.SetHostName(values->host);
        LogOut();
        // Silent, because the same values have just passed the trial; a failure shows as the
        // question below.
        const bool loggedIn = LogIn(false);
        // After a No the new values stay in the members but are not stored. After a Yes they are
        // stored, and the loop shows the dialog again.
        if (!loggedIn && !askToContinue())
            return false;
        // The new server's fonts come before the credentials are stored.
        if (loggedIn)
            m_refreshFonts();
        StoreConnectValuesOfCommand();
        SetUpCoverPageDirectory();
        if (loggedIn)
            return true;
    }
}
