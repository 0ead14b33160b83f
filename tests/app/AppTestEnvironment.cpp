#include "AppTestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <cstdlib>

void AppTestEnvironment::SetUp() {
    ASSERT_TRUE(m_root.isValid());
    m_startDirectory = Path(QStringLiteral("start"));
    m_dataHome = Path(QStringLiteral("data"));
    m_tempFolder = Path(QStringLiteral("tmp"));
    for (const QString& dir : {m_startDirectory, m_dataHome, m_tempFolder})
        ASSERT_TRUE(QDir().mkpath(dir));
    setenv("QUILLARD_USER_REG", Path(QStringLiteral("user.reg")).toLocal8Bit().constData(), 1);
    setenv("QUILLARD_MACHINE_REG", Path(QStringLiteral("machine.reg")).toLocal8Bit().constData(),
           1);
    setenv("XDG_DATA_HOME", m_dataHome.toLocal8Bit().constData(), 1);
    setenv("TMPDIR", m_tempFolder.toLocal8Bit().constData(), 1);
    m_previousDirectory = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_startDirectory));
}

void AppTestEnvironment::TearDown() {
    QDir::setCurrent(m_previousDirectory);
    for (const char* name :
         {"QUILLARD_USER_REG", "QUILLARD_MACHINE_REG", "XDG_DATA_HOME", "TMPDIR"})
        unsetenv(name);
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

std::optional<platform::RegistryKey> AppTestEnvironment::ExistingUserKey(const std::string& path) {
    return platform::RegistryKey::open(platform::RegistryRoot::CurrentUser, path,
                                       platform::RegistryAccess::Read);
}

void AppTestEnvironment::WriteMachineRegistry(const QByteArray& regedit4Body) {
    WriteFile(Path(QStringLiteral("machine.reg")), "REGEDIT4\n\n" + regedit4Body);
}
