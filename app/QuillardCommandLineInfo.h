// The designer's command line: arguments holding "File=", "Server=", "ClientId=" or
// "Password=" (case-sensitive, anywhere in the argument, after one leading "-" or "/" is
// dropped). Only the first key found in an argument counts; a key given twice keeps the
// later value. The password is hashed as soon as it is read. The program's other
// switches are not recognised: the start-up command is always New.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

class CQuillardCommandLineInfo {
public:
    void ParseParam(const QString& argument);
    void Parse(const QStringList& arguments);

    // Overwrites the value of every "Password=" argument in the process's own argument
    // memory (what `ps` shows), once the arguments have been copied.
    static void WipePasswords(int argc, char** argv);

    // True when "ClientId=", "File=" and "Password=" were all given; the command line has
    // an effect only then.
    bool IsComplete() const { return m_hasFile && m_hasClientId && m_hasPassword; }
    bool HasServer() const { return m_hasServer; }
    // Empty, or why the command line cannot be used: a user id that cannot name a folder,
    // or a server or password with a character outside the code page.
    const QString& Problem() const { return m_problem; }

    const QString& File() const { return m_file; }
    const QString& Server() const { return m_server; }
    const QString& ClientId() const { return m_clientId; }
    const std::string& PasswordHash() const { return m_passwordHash; }

private:
    void NoteProblem(const QString& problem);

    bool m_hasFile = false;
    bool m_hasServer = false;
    bool m_hasClientId = false;
    bool m_hasPassword = false;
    QString m_file;
    QString m_server;
    QString m_clientId;
    std::string m_passwordHash;
    QString m_problem;
};
