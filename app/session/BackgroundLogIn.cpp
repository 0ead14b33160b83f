/*
 * Runs one silent login and the caller's work on a thread, then queues finished to the thread that
 * owns the receiver. Start acts once, and Wait and the destructor join only a thread still
 * joinable, so repeated calls do no harm.
 */
#include "app/session/BackgroundLogIn.h"

CBackgroundLogIn::CBackgroundLogIn(const CConnectionSettings& settings,
                                   const CDesignerFolders& folders,
                                   std::function<void(obj_t* session)> work,
                                   std::function<void()> finished)
    : m_folders(folders), m_session(m_ui, m_folders, settings), m_work(std::move(work)),
      m_finished(std::move(finished)), m_receiver(std::make_unique<QObject>()) {}

CBackgroundLogIn::~CBackgroundLogIn() {
    if (m_thread.joinable())
        m_thread.join();
}

void CBackgroundLogIn::Start() {
    if (m_started)
        return;
    m_started = true;
    m_thread = std::thread([this] {
        // Work is skipped after a failed or given-up login, but finished is queued either way.
        if (m_session.LogIn(false) && !m_ui.WantedTheUser())
            m_work(m_session.Connection());
        // Dropped by Qt when the receiver is deleted first, which happens only after the
        // thread has been joined.
        QMetaObject::invokeMethod(m_receiver.get(), m_finished, Qt::QueuedConnection);
    });
}

void CBackgroundLogIn::Wait() {
    Start();
    if (m_thread.joinable())
        m_thread.join();
}
