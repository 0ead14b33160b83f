/*
 * Loads the connection values from the user's program key into members and writes them back
 * through a key the caller has opened. ChooseProgramKey has to run first, because Read,
 * OpenProgramKey and DebugSwitches use the path it sets. The setters change only the members, so
 * storing takes a separate write. A key that will not open in OpenProgramKey is told to the user,
 * while DebugSwitches and AdminAccount quietly fall back to defaults.
 */
#include "app/session/ConnectionSettings.h"

#include "app/SettingsText.h"
#include "app/Strings.h"
#include "app/UiSeam.h"
#include "client/conn.h"

namespace {

using platform::RegistryAccess;
using platform::RegistryKey;
using platform::RegistryRoot;

constexpr const char* kOndrellKey = "Software\\Ondrell\\Quillard";
constexpr const char* kTarnKey = "Software\\Tarn\\Quillard";
constexpr const char* kServerInstallKey = "Software\\TARN-FAX\\FaxServer";

} // namespace

CConnectionSettings::CConnectionSettings(CUiSeam& ui) : m_ui(ui) {}

// The refused values are not copied, so the copy may tell of the same value again through its own
// seam.
CConnectionSettings::CConnectionSettings(const CConnectionSettings& other, CUiSeam& ui)
    : m_ui(ui), m_programKeyPath(other.m_programKeyPath), m_keyChoice(other.m_keyChoice),
      m_hostName(other.m_hostName), m_port(other.m_port), m_user(other.m_user),
      m_passwordHash(other.m_passwordHash) {}

void CConnectionSettings::ChooseProgramKey() {
    // Asks for full access, so an Ondrell key that cannot be opened for writing counts as absent.
    const bool ondrell =
        RegistryKey::open(RegistryRoot::CurrentUser, kOndrellKey, RegistryAccess::Full).has_value();
    m_keyChoice = ondrell ? 0 : 1;
    m_programKeyPath = QString::fromLatin1(ondrell ? kOndrellKey : kTarnKey);
}

std::optional<RegistryKey> CConnectionSettings::OpenProgramKey(bool create) const {
    // The empty path tests the user's root itself. This separates an unreachable registry from a
    // missing program key, and only one of the two boxes appears.
    if (!RegistryKey::open(RegistryRoot::CurrentUser, "", RegistryAccess::Full)) {
        m_ui.MessageBox(Str(Ids::RegistryConnectFailed), MsgButtons::Ok, MsgIcon::Error);
        return std::nullopt;
    }
    const std::string path = m_programKeyPath.toStdString();
    auto key = create ? RegistryKey::create(RegistryRoot::CurrentUser, path)
                      : RegistryKey::open(RegistryRoot::CurrentUser, path, RegistryAccess::Full);
    if (!key)
        m_ui.MessageBox(Str(Ids::RegistryOpenFailed), MsgButtons::Ok, MsgIcon::Error);
    return key;
}

bool CConnectionSettings::WriteCredentials(const RegistryKey& key) const {
    // The chain stops at the first failure: if User cannot be written, the stored HostName and Pwd
    // stay as they were.
    return WriteSettingsText(key, "User", m_user) == 0 &&
           WriteSettingsText(key, "HostName", m_hostName) == 0 &&
           key.setString("Pwd", m_passwordHash) == 0;
}

int CConnectionSettings::WriteSettingsText(const RegistryKey& key, const std::string& name,
                                           const QString& text) const {
    return writeSettingsText(key, name, text, [this](const std::string& value, const QString& why) {
        const QString named = QString::fromStdString(value);
        // Remembered by the value's name, not its text, so a second unstorable user name brings no
        // new box.
        if (m_settingsRefused.contains(named))
            return;
        m_settingsRefused.insert(named);
        m_ui.MessageBox(StrF(Ids::SettingNotStored, {named, why}), MsgButtons::Ok,
                        MsgIcon::Warning);
    });
}

void CConnectionSettings::Read() {
    const auto key = OpenProgramKey(false);
    // Without a key every read gives nothing, so the steps below take the same path as for missing
    // values.
    auto read = [&key](const char* name) { return key ? key->stringValue(name) : std::nullopt; };
    if (const auto host = settingsText(read("HostName"))) {
        m_hostName = *host;
    } else {
        m_ui.MessageBox(Str(Ids::HostNameUnreadable), MsgButtons::Ok, MsgIcon::Warning);
    }
    if (const auto port = settingsText(read("Port"))) {
        m_port = *port;
    } else {
        m_ui.MessageBox(Str(Ids::PortUnreadable), MsgButtons::Ok, MsgIcon::Warning);
        // The port has a default to fall back on; the host name has none and keeps what the member
        // held.
        m_port = QString::number(CONN_PORT_XML);
    }
    if (const auto hash = read("Pwd"))
        m_passwordHash = *hash;
    if (const auto user = settingsText(read("User"))) {
        m_user = *user;
        return;
    }
    const auto values = m_ui.ConnectDialog(m_user, m_hostName);
    // Cancelled: nothing is written, and the user stays as it was.
    if (!values)
        return;
    m_user = values->user;
    m_passwordHash = values->passwordHash;
    m_hostName = values->host;
    // A first run has no program key yet: a confirmed dialog brings it into being, so
    // that the credentials are kept even if the program ends before its exit handling.
    // This dialog writes the password before the host name, unlike the login prompt.
    if (const auto created = OpenProgramKey(true)) {
        if (WriteSettingsText(*created, "User", m_user) == 0 &&
            created->setString("Pwd", m_passwordHash) == 0)
            WriteSettingsText(*created, "HostName", m_hostName);
    }
}

std::array<int, 3> CConnectionSettings::DebugSwitches() const {
    std::array<int, 3> switches{};
    const auto key = RegistryKey::open(RegistryRoot::CurrentUser, m_programKeyPath.toStdString(),
                                       RegistryAccess::Read);
    const auto bytes = key ? key->binaryValue("Debug") : std::nullopt;
    if (!bytes)
        return switches;
    // One element per switch, with missing ones left at 0: a value of the two bytes 1 and 0 gives
    // {1, 0, 0}.
    for (std::size_t i = 0; i < switches.size() && i < bytes->size(); ++i)
        switches[i] = (*bytes)[i];
    return switches;
}

QString CConnectionSettings::AdminAccount() const {
    const auto key =
        RegistryKey::open(RegistryRoot::LocalMachine, kServerInstallKey, RegistryAccess::Read);
    const auto account = key ? key->stringValue("AdminAccount") : std::nullopt;
    // An empty account counts as a missing one, so both give the built-in name.
    return account && !account->empty() ? *settingsText(account)
                                        : QString::fromLatin1(CONN_ADMIN_ACCOUNT);
}
