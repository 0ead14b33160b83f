// A scratch world for one test of the designer: the scratch registry, with the data,
// temporary and start directories below its folder, and the current directory moved into
// the start directory. Everything is put back afterwards.
#pragma once

#include "platform/Registry.h"
#include "support/ScratchRegistry.h"

#include <QDir>
#include <QString>
#include <optional>
#include <string>

class CQuillardApp;

class AppTestEnvironment : public ScratchRegistryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Path(const QString& relative) const {
        return QDir(QString::fromStdString(m_dir)).filePath(relative);
    }
    static QString WriteFile(const QString& path, const QByteArray& content);

    // The user root's key at path, created when missing.
    static platform::RegistryKey UserKey(const std::string& path);
    static std::optional<platform::RegistryKey> ExistingUserKey(const std::string& path);
    // Runs the event loop until the silent login of start-up, made in the background, is
    // over and its session and server lists are taken over, as the running program does.
    static void WaitForStartupLogin(CQuillardApp& app);
    // The machine root is read-only to the program; tests write its file directly.
    void WriteMachineRegistry(const QByteArray& regedit4Body) {
        writeMachineRegistry(regedit4Body.toStdString());
    }

    QString m_startDirectory;
    QString m_dataHome;
    QString m_tempFolder;

private:
    QString m_previousDirectory;
};
