#include "ScriptedUiSeam.h"

#include "app/PasswordHash.h"

#include <gtest/gtest.h>

QStringList CScriptedUiSeam::Texts() const {
    QStringList texts;
    for (const Shown& shown : m_log) {
        texts << (shown.kind == Shown::Kind::Connect
                      ? QStringLiteral("Connect <%1>").arg(shown.text)
                      : shown.text);
    }
    return texts;
}

void CScriptedUiSeam::Record(Shown::Kind kind, const QString& text, const QString& details,
                             MsgButtons buttons) {
    m_log.push_back({kind, text, details, buttons, m_mainWindow != nullptr});
}

MsgAnswer CScriptedUiSeam::MessageBox(const QString& text, MsgButtons buttons, MsgIcon) {
    Record(Shown::Kind::Message, text, QString(), buttons);
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
    const MsgAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void CScriptedUiSeam::ServerMessage(const QString& message, const QString& details) {
    Record(Shown::Kind::ServerMessage, message, details, MsgButtons::Ok);
}

std::optional<CConnectValues> CScriptedUiSeam::ConnectDialog(const QString& user,
                                                             const QString& host) {
    Record(Shown::Kind::Connect, user + u'@' + host, QString(), MsgButtons::Ok);
    if (m_connects.empty()) {
        ADD_FAILURE() << "unexpected Connect dialog";
        return std::nullopt;
    }
    const std::optional<ConnectTyping> typing = m_connects.front();
    m_connects.pop_front();
    if (!typing)
        return std::nullopt;
    return CConnectValues{typing->user, typing->host, HashPassword(typing->password)};
}

void CScriptedUiSeam::BeginWait() {
    ++m_waits;
    ++m_waitsBegun;
}

void CScriptedUiSeam::EndWait() {
    EXPECT_GT(m_waits, 0) << "wait cursor restored more often than shown";
    --m_waits;
}
