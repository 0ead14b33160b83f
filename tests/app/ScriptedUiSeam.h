// The UI seam of the tests: answers come from queues filled by the test, and every text
// shown is logged in order. A question with no queued answer fails the test.
#pragma once

#include "app/UiSeam.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

class CScriptedUiSeam : public CUiSeam {
public:
    // One shown thing: a message box, a server message or a Connect dialog.
    struct Shown {
        enum class Kind { Message, ServerMessage, Connect } kind;
        QString text;    // message text; for Connect "user@host" as preset
        QString details; // server message details
        MsgButtons buttons = MsgButtons::Ok;
        bool mainWindowSet = false; // whether the main window existed when it was shown
    };
    // The Connect dialog's answer as the user types it; nullopt is Cancel.
    struct ConnectTyping {
        QString user;
        QString password;
        QString host;
    };

    void QueueAnswer(MsgAnswer answer) { m_answers.push_back(answer); }
    void QueueConnect(std::optional<ConnectTyping> typing) { m_connects.push_back(typing); }

    const std::vector<Shown>& Log() const { return m_log; }
    // The texts of the log, one per entry; Connect dialogs appear as "Connect <user@host>".
    QStringList Texts() const;
    void ClearLog() { m_log.clear(); }
    bool AllAnswersUsed() const { return m_answers.empty() && m_connects.empty(); }
    int WaitDepth() const { return m_waits; }
    int WaitsBegun() const { return m_waitsBegun; }

    MsgAnswer MessageBox(const QString& text, MsgButtons buttons, MsgIcon icon) override;
    void ServerMessage(const QString& message, const QString& details) override;
    std::optional<CConnectValues> ConnectDialog(const QString& user, const QString& host) override;
    void SetMainWindow(QWidget* window) override { m_mainWindow = window; }
    void BeginWait() override;
    void EndWait() override;

private:
    void Record(Shown::Kind kind, const QString& text, const QString& details, MsgButtons buttons);

    std::vector<Shown> m_log;
    QWidget* m_mainWindow = nullptr;
    std::deque<MsgAnswer> m_answers;
    std::deque<std::optional<ConnectTyping>> m_connects;
    int m_waits = 0;
    int m_waitsBegun = 0;
};
