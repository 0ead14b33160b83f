// CCoverReport: what one of the cover model's operations has for the user, in the order
// it arose (the parts left out on the way and, when the operation failed, why), and
// whether the server stopped answering on the way. The model shows nothing itself: the
// caller shows the messages and closes a session the report says was lost.
#pragma once

#include <QString>
#include <vector>

struct CCoverMessage {
    enum class Kind {
        Plain,  // a message box with an OK button
        Server, // the server message dialog: the text with collapsible details
        System, // the text followed by the system's text for the errno value error
    };
    Kind kind = Kind::Plain;
    QString text;
    QString details;
    int error = 0;
};

class CCoverReport {
public:
    // True until the operation records its failure.
    bool Succeeded() const { return m_succeeded; }
    explicit operator bool() const { return m_succeeded; }
    void Fail() { m_succeeded = false; }

    void Message(const QString& text) {
        m_messages.push_back({CCoverMessage::Kind::Plain, text, QString(), 0});
    }
    void ServerMessage(const QString& text, const QString& details) {
        m_messages.push_back({CCoverMessage::Kind::Server, text, details, 0});
    }
    void SystemError(const QString& text, int error) {
        m_messages.push_back({CCoverMessage::Kind::System, text, QString(), error});
    }
    const std::vector<CCoverMessage>& Messages() const { return m_messages; }

    // After a failed request the server did not answer a probe either.
    void SetSessionLost() { m_sessionLost = true; }
    bool SessionLost() const { return m_sessionLost; }

private:
    std::vector<CCoverMessage> m_messages;
    bool m_succeeded = true;
    bool m_sessionLost = false;
};
