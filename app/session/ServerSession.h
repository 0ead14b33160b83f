// The designer's one logged-in connection to the fax server, and how it is opened and
// closed: the login with its password prompt and version check, the test login against
// another host, and the Server > Connect command. It owns the connection settings and the
// connection pane's text, reports through its UI seam and sets up the user's cover page
// folder among the designer folders it is given when the user changes.
//
// The session and the trial connection are obj-connect objects of the client library,
// held by conn_ptr (closed and freed when they end).
//
// The start-up's silent login may run on a thread of its own (LogInInBackground). Until
// it is over, every use of the session below (IsOpen, Connection, a login, a log out,
// Server > Connect) first waits for it and takes its session, so that a command never
// opens a second session beside it nor misses the one it brings.
#pragma once

#include "app/session/ConnectionSettings.h"
#include "client/obj_ptr.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>

class CBackgroundLogIn;
class CDesignerFolders;
class CUiSeam;
struct obj_t;

class CServerSession {
public:
    // refreshFonts asks the server of a new Server > Connect login for its fonts.
    CServerSession(CUiSeam& ui, CDesignerFolders& folders, std::function<void()> refreshFonts);
    // A session of its own with a copy of settings, for a login made apart from the
    // designer's one; it never runs Server > Connect.
    CServerSession(CUiSeam& ui, CDesignerFolders& folders, const CConnectionSettings& settings);
    ~CServerSession();
    CServerSession(const CServerSession&) = delete;
    CServerSession& operator=(const CServerSession&) = delete;

    // Opens the session for user (empty: the stored user). Without interactive no message
    // boxes of its own are shown, though the Connect dialog can still appear.
    bool LogIn(bool interactive, const QString& user = QString());
    // The silent login (LogIn(false), stored user) with the settings as they are now, to
    // be made on a thread of its own from StartBackgroundLogIn on while this thread goes
    // on; work then runs on that thread with the new session. The connection pane shows
    // "Connecting to …" at once. whenOver runs on this thread once the session has been
    // taken over, from the event loop or from the first use of the session, which waits
    // for it (and starts it when it has not started); userMustAnswer is set when the
    // login wanted the user (a password prompt) and was given up, to be made again here.
    void LogInInBackground(std::function<void(obj_t* session)> work,
                           std::function<void(bool userMustAnswer)> whenOver);
    void StartBackgroundLogIn();
    bool LoggingInInBackground() const { return m_background != nullptr; }

    // Ends the session if any; the connection pane shows "     Not connected     ".
    void LogOut();
    // The server stopped answering: the session is dropped without a logout, and the
    // connection pane shows "     Not connected     ".
    void Close();
    // Checks credentials against a host without touching the session or the settings.
    bool TestLogin(const QString& user, const std::string& passwordHash, const QString& host);
    // Server > Connect: the Connect dialog until a login works (true) or the user gives up.
    // A login that works refreshes the fonts, then stores the credentials and sets up the
    // user's cover page directory.
    bool OnServerConnect();

    // Where and as whom the session logs in, kept under the program key.
    CConnectionSettings& Settings() { return m_settings; }
    const CConnectionSettings& Settings() const { return m_settings; }

    // The connection pane's text, always stored; shown through the function given once
    // there is a pane (null: none any more).
    const QString& StatusText() const { return m_statusText; }
    void SetStatusShown(std::function<void(const QString&)> show) {
        m_showStatus = std::move(show);
    }

    bool IsOpen();
    // The session's connection, still owned here; null when there is none.
    obj_t* Connection();
    // Whether the logged-in server deletes cover pages (set by each login). It does not
    // wait for a background login: until that is over it tells the default.
    bool ServerCanDelete() const { return m_serverCanDelete; }

    // The server versions the designer works with: 3.5 and later, release not counted.
    static bool VersionSupported(int majver, int minver);
    // Servers from 3.x.2 on (any 3.x) and every version above 3 delete cover pages.
    static bool VersionCanDelete(int majver, int relver);

private:
    enum class UserCheck { Unknown, HasPassword, NoPassword };

    conn_ptr OpenConnection(const QString& host, bool interactive);
    UserCheck CheckUser(obj_t* conn, const QString& user, const QString& host, bool interactive);
    bool SendLogin(obj_t* conn, const QString& user, const std::string& passwordHash);
    // The password prompt of a login whose stored hash is empty. Sets restart when the
    // dialog named another user, who then becomes the login's user.
    bool PromptForPassword(QString& loginUser, bool& restart);
    void StoreConnectValuesOfCommand();
    void SetStatusText(const QString& text, bool show);
    void SetUpCoverPageDirectory();
    // Waits for a background login and takes over its session and pane text; with
    // followUp its whenOver runs, without it the login's work is left unused (the session
    // is about to end) and a login not yet started is not made at all.
    void TakeBackgroundLogIn(bool followUp);

    CUiSeam& m_ui;
    CDesignerFolders& m_folders;
    std::function<void()> m_refreshFonts;
    CConnectionSettings m_settings;
    QString m_statusText;
    std::function<void(const QString&)> m_showStatus;
    conn_ptr m_session;
    bool m_serverCanDelete = true;
    std::unique_ptr<CBackgroundLogIn> m_background;
    std::function<void(bool)> m_whenBackgroundOver;
};
