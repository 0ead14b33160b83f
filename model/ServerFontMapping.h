// CServerFontMapping: which installed face prints each font the fax server knows. The
// server lists its PCL fonts as rname/rdesc pairs ("TimesNewRoman-Bold", "Times New
// Roman Bold"); the mapping keeps one entry per font family, keyed by the name the font
// page shows ("Times New Roman"), whose value is the face name ("Times New Roman").
//
// Entries keep the order in which they were first added; a later pair with the same key
// replaces the face. The mapping is persisted as one string value per entry under the
// program key's "Font Mappings" sub-key, and read back from there when the server gives
// no list.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

struct CServerFont {
    std::string rname;
    std::string rdesc;
};

// Where the mapping gets the server's font list. The application implements it over its
// session; tests implement it with a fixed answer or none.
class CServerFontSource {
public:
    virtual ~CServerFontSource() = default;
    // Opens a session without asking the user when none is open; true when one is open.
    virtual bool EnsureSession() = 0;
    // Asks for the PCL font list (the wait cursor is the source's business); false when
    // the server gave no list.
    virtual bool FetchFonts(std::vector<CServerFont>& fonts) = 0;
};

struct CFontMappingEntry {
    QString serverName;
    QString face;
    bool operator==(const CFontMappingEntry&) const = default;
};

class CServerFontMapping {
public:
    static constexpr const char* kRegistryKey = "\\Font Mappings";

    // The key of an rname: the record font name rule (style suffix dropped, a blank
    // before inner capitals B to Y): "TimesNewRoman-Bold" gives "Times New Roman".
    static QString ServerNameOf(const QString& rname);
    // The face of an rdesc: the text before the first "Bold" or "Italic", without the
    // blanks before it; the whole text when neither occurs.
    static QString FaceOf(const QString& rdesc);

    const std::vector<CFontMappingEntry>& Entries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }
    // The face the server name maps to (any case), or an empty text.
    QString FaceFor(const QString& serverName) const;
    // Adds serverName -> face, or gives an existing entry the new face.
    void Set(const QString& serverName, const QString& face);
    void Clear() { m_entries.clear(); }

    // Fills the mapping from the server's list and writes it to the registry; without a
    // list (no session, or the server gave none) the mapping becomes what the registry
    // holds. True when the server's list was used.
    bool Refresh(CServerFontSource& source, const std::string& programKeyPath);
    // The same with the server's list already in hand (none: no session or no list).
    bool Refresh(const std::optional<std::vector<CServerFont>>& fonts,
                 const std::string& programKeyPath);
    // Replaces the mapping by the registry's entries (empty when the key is missing).
    void LoadFromRegistry(const std::string& programKeyPath);
    // Writes every entry in one write of the settings file; false when it failed.
    bool PersistToRegistry(const std::string& programKeyPath) const;

private:
    std::vector<CFontMappingEntry> m_entries;
};
