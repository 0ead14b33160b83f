// How the designer reaches its fax server: the host, port, user and password hash, kept
// under the program key of the settings file, with the Debug switches beside them. The
// session owns the one instance; the parts that log in or show the server read it there.
// Message boxes about the settings file go through the UI seam it is given.
#pragma once

#include "platform/Registry.h"

#include <QSet>
#include <QString>
#include <array>
#include <optional>
#include <string>

class CUiSeam;

class CConnectionSettings {
public:
    explicit CConnectionSettings(CUiSeam& ui);
    // The same settings, telling through another seam.
    CConnectionSettings(const CConnectionSettings& other, CUiSeam& ui);
    CConnectionSettings(const CConnectionSettings&) = delete;
    CConnectionSettings& operator=(const CConnectionSettings&) = delete;

    // Picks the program key: the Ondrell one where it exists, the Tarn one otherwise.
    void ChooseProgramKey();
    // Reads host, port, user and hash at start-up. Without a stored user the Connect
    // dialog asks, and a confirmed dialog is written at once.
    void Read();

    const QString& ProgramKeyPath() const { return m_programKeyPath; }
    // 0 for the Ondrell key, 1 for the Tarn key.
    int KeyChoice() const { return m_keyChoice; }
    const QString& HostName() const { return m_hostName; }
    void SetHostName(const QString& host) { m_hostName = host; }
    const QString& Port() const { return m_port; }
    const QString& User() const { return m_user; }
    void SetUser(const QString& user) { m_user = user; }
    const std::string& PasswordHash() const { return m_passwordHash; }
    void SetPasswordHash(const std::string& hash) { m_passwordHash = hash; }
    // The Debug switches savecmds, dbgsends, dbgreads, read afresh from the settings.
    std::array<int, 3> DebugSwitches() const;
    // The account that may delete any cover page, a machine setting ("zivizo").
    QString AdminAccount() const;

    // Opens the program key for full access, creating it when create is set; shows
    // "Unable to connect to registry." or "Unable to open registry." on failure.
    std::optional<platform::RegistryKey> OpenProgramKey(bool create) const;
    // Writes User, HostName and Pwd (the order of a confirmed login prompt); false at
    // the first failure.
    bool WriteCredentials(const platform::RegistryKey& key) const;
    // Writes a text value of the settings file in the code page (SettingsText.h); a text
    // it cannot hold is left unwritten and told to the user once per value. 0 or -1.
    int WriteSettingsText(const platform::RegistryKey& key, const std::string& name,
                          const QString& text) const;

private:
    CUiSeam& m_ui;
    QString m_programKeyPath;
    int m_keyChoice = 1;
    QString m_hostName;
    QString m_port;
    QString m_user;
    std::string m_passwordHash;
    mutable QSet<QString> m_settingsRefused; // values the user has heard were not written
};
