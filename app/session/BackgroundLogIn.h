// The start-up's silent login, made on a thread of its own so that the main window need
// not wait for the server. It logs in with a session of its own, made from a copy of the
// settings and folders, and answers nothing itself (CUnattendedUi): a login that would
// have shown or asked something (the password prompt of a user without a stored hash)
// is given up and left to be made again where the user can answer. Once logged in, the
// thread goes on with the caller's work on the new session (the tag and font lists).
//
// The object belongs to the user-interface thread, which alone reads the outcome, after
// Wait(). The thread touches nothing outside the object but what the work gives it.
#pragma once

#include "app/DesignerFolders.h"
#include "app/session/ServerSession.h"
#include "app/session/UnattendedUi.h"

#include <QObject>
#include <functional>
#include <memory>
#include <thread>

struct obj_t;

class CBackgroundLogIn {
public:
    // Takes the settings and folders as they are now; the thread starts with Start().
    // finished is called from the event loop of the thread that made the object once the
    // login and the work are over, unless the object is gone by then.
    CBackgroundLogIn(const CConnectionSettings& settings, const CDesignerFolders& folders,
                     std::function<void(obj_t* session)> work, std::function<void()> finished);
    // Waits for the thread.
    ~CBackgroundLogIn();
    CBackgroundLogIn(const CBackgroundLogIn&) = delete;
    CBackgroundLogIn& operator=(const CBackgroundLogIn&) = delete;

    // Starts the thread unless it has been started.
    void Start();
    bool Started() const { return m_started; }
    // Waits for the login and the work to be over, starting them first if need be.
    void Wait();
    // After Wait: whether the login wanted the user and was given up.
    bool WantedTheUser() const { return m_ui.WantedTheUser(); }
    // After Wait: the login's session, with its connection (none when the login failed)
    // and the connection pane's text it left.
    CServerSession& Session() { return m_session; }

private:
    CUnattendedUi m_ui;
    CDesignerFolders m_folders;
    CServerSession m_session;
    std::function<void(obj_t* session)> m_work;
    std::function<void()> m_finished;
    std::unique_ptr<QObject> m_receiver; // where finished is delivered
    bool m_started = false;
    std::thread m_thread;
};
