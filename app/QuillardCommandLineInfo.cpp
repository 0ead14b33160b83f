#include "app/QuillardCommandLineInfo.h"

#include "app/session/PasswordHash.h"
#include "app/session/UserId.h"
#include "model/render/CodePage.h"

#include <cstring>

void CQuillardCommandLineInfo::ParseParam(const QString& argument) {
    QString text = argument;
    if (text.startsWith(u'-') || text.startsWith(u'/'))
        text.remove(0, 1);

    auto valueAfter = [&text](const QString& key, QString& value) {
        const qsizetype at = text.indexOf(key, 0, Qt::CaseSensitive);
        if (at < 0)
            return false;
        value = text.mid(at + key.size());
        return true;
    };
    QString value;
    // The order of these tests decides, not the position in the text: "Server=a File=b" sets the
    // file to "b" and no server.
    if (valueAfter(QStringLiteral("File="), value)) {
        m_file = value;
        m_hasFile = true;
    } else if (valueAfter(QStringLiteral("Server="), value)) {
        m_server = value;
        NoteProblem(codePageProblem(value));
        m_hasServer = true;
    } else if (valueAfter(QStringLiteral("ClientId="), value)) {
        m_clientId = value;
        NoteProblem(UserIdProblem(value));
        m_hasClientId = true;
    } else if (valueAfter(QStringLiteral("Password="), value)) {
        NoteProblem(codePageProblem(value));
        m_passwordHash = HashPassword(value);
        m_hasPassword = true;
    }
}

void CQuillardCommandLineInfo::WipePasswords(int argc, char** argv) {
    static constexpr char key[] = "Password=";
    for (int i = 1; i < argc; ++i)
        if (char* at = std::strstr(argv[i], key))
            std::memset(at + sizeof key - 1, 0, std::strlen(at + sizeof key - 1));
}

// Keeps the first problem; a later valid value, whose problem is empty, does not clear it.
void CQuillardCommandLineInfo::NoteProblem(const QString& problem) {
    if (m_problem.isEmpty())
        m_problem = problem;
}

void CQuillardCommandLineInfo::Parse(const QStringList& arguments) {
    for (const QString& argument : arguments)
        ParseParam(argument);
}
