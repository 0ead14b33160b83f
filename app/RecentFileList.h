// CRecentFileList: the six most recently used cover pages, most recent first, kept in
// the program key's "Recent File List" sub-key as File1 … File6. An entry is a cover
// page's name, or for a server page the host name in upper case, "::" and the name.
// Entries from older settings files may carry a directory in front; every reader here
// takes the text after the last backslash.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class RegistryKey;
}

class CRecentFileList {
public:
    static constexpr int kSize = 6;

    const QStringList& Entries() const { return m_entries; }

    // Puts the entry on top; one already there (same text without regard to case) moves.
    void Add(const QString& entry);
    // Removes every entry whose text after its last backslash equals key, without regard
    // to case.
    void Remove(const QString& key);

    // The text after the last backslash.
    static QString EntryText(const QString& entry);
    // The entry of a server page.
    static QString ServerEntry(const QString& host, const QString& name);

    // Reads File1 … File6 of the program key's "Recent File List", stopping at the first
    // missing one.
    void Read(const platform::RegistryKey& programKey);
    // Writes the entries as File1 … and removes the numbers beyond them; false when the
    // registry could not be written.
    bool Write(const platform::RegistryKey& programKey) const;

private:
    QStringList m_entries;
};
