/*
 * Gives a designer test folders of its own and points the process at them: SetUp makes three
 * directories, directs XDG_DATA_HOME and TMPDIR to two of them and enters the third, and TearDown
 * goes back. The static helpers write files and reach registry keys of the current user's root.
 */
#include "AppTestEnvironment.h"

#include "app/QuillardApp.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

void AppTestEnvironment::SetUp() {
    m_startDirectory = Path(QStringLiteral("start"));
    m_dataHome = Path(QStringLiteral("data"));
    m_tempFolder = Path(QStringLiteral("tmp"));
    for (const QString& dir : {m_startDirectory, m_dataHome, m_tempFolder})
        ASSERT_TRUE(QDir().mkpath(dir));
    m_environment.set("XDG_DATA_HOME", m_dataHome.toStdString());
    m_environment.set("TMPDIR", m_tempFolder.toStdString());
    // Read before the move below; afterwards it would name the start directory, and TearDown would
    // stay there.
    m_previousDirectory = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_startDirectory));
}

void AppTestEnvironment::TearDown() {
    QDir::setCurrent(m_previousDirectory);
}

QString AppTestEnvironment::WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    return path;
}

platform::RegistryKey AppTestEnvironment::UserKey(const std::string& path) {
    auto key = platform::RegistryKey::create(platform::RegistryRoot::CurrentUser, path);
    EXPECT_TRUE(key.has_value()) << path;
    return *key;
}

void AppTestEnvironment::WaitForStartupLogin(CQuillardApp& app) {
    // The login's own time-outs end it long before this.
    const QDeadlineTimer deadline(std::chrono::minutes(2));
    // WaitForMoreEvents sleeps until an event arrives instead of spinning. The loop ends on a
    // finished login or a passed deadline, and the expectation after it tells which.
    while (app.Session().LoggingInInBackground() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(app.Session().LoggingInInBackground());
}

std::optional<platform::RegistryKey> AppTestEnvironment::ExistingUserKey(const std::string& path) {
    return platform::RegistryKey::open(platform::RegistryRoot::CurrentUser, path,
                                       platform::RegistryAccess::Read);
}
