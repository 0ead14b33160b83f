#include "app/RecentFileList.h"

#include "app/SettingsText.h"
#include "platform/Registry.h"

namespace {

constexpr const char* kSection = "Recent File List";

std::string valueName(int index) {
    return "File" + std::to_string(index + 1);
}

} // namespace

// Without a backslash lastIndexOf() gives -1, so mid(0) returns the whole entry.
QString CRecentFileList::EntryText(const QString& entry) {
    return entry.mid(entry.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString CRecentFileList::ServerEntry(const QString& host, const QString& name) {
    return host.toUpper() + QLatin1String("::") + name;
}

void CRecentFileList::Add(const QString& entry) {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].compare(entry, Qt::CaseInsensitive) == 0) {
            m_entries.removeAt(i);
            break;
        }
    }
    m_entries.prepend(entry);
    while (m_entries.size() > kSize)
        m_entries.removeLast();
}

void CRecentFileList::Remove(const QString& key) {
    // Runs backwards because removeAt() shifts the entries behind it, which a forward loop would
    // skip.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (EntryText(m_entries[i]).compare(key, Qt::CaseInsensitive) == 0)
            m_entries.removeAt(i);
    }
}

void CRecentFileList::Read(const platform::RegistryKey& programKey) {
    m_entries.clear();
    const auto section = programKey.openSubKey(kSection, platform::RegistryAccess::Read);
    if (!section)
        return;
    for (int i = 0; i < kSize; ++i) {
        const auto text = settingsText(section->stringValue(valueName(i)));
        if (!text || text->isEmpty())
            break;
        m_entries << *text;
    }
}

bool CRecentFileList::Write(const platform::RegistryKey& programKey) const {
    const auto section = programKey.createSubKey(kSection);
    if (!section)
        return false;
    std::vector<platform::RegistryEntry> values;
    // Entries name pages and hosts, which the code page always holds; one that it did
    // not could not be opened again and is left out.
    for (const QString& entry : m_entries) {
        if (const std::optional<std::string> bytes = settingsBytes(entry))
            values.push_back({valueName(static_cast<int>(values.size())),
                              platform::RegistryValue::string(*bytes)});
    }
    if (section->setValues(values) != 0)
        return false;
    for (int i = static_cast<int>(values.size()); i < kSize; ++i)
        section->deleteValue(valueName(i));
    return true;
}
