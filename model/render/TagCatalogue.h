// The catalogue of field tags the designer can place on a cover page. Each entry pairs the
// tag name stored in a cover page record with the display name shown on the canvas, its
// cover-tag-type code and the symbol template the tag list bar gives it.
//
// Entries are kept head first: a new entry goes in front, so the built-in table, added in
// its own order, ends with its first row at the tail. Every lookup walks from the head,
// ignores ASCII case and takes the first match.
//
// The catalogue is owned by the application object. Filling it from a server is left to a
// CTagServerSource, so that the start-up sequence runs the same with or without one.
#pragma once

#include <QString>
#include <list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

class CTagServerSource;

// cover-tag-type codes.
enum : int {
    kTagTypeSys = 0x0a01,
    kTagTypeReg = 0x0a02,
    kTagTypeDef = 0x0a03,
    kTagTypePse = 0x0a04,
    kTagTypeInf = 0x0a05,
};

// Symbol id of a tag name the catalogue does not hold (the bar's "User Defined Tags").
inline constexpr int kUnknownTagSymbolId = 208;

struct CTagEntry {
    std::string tagName;
    std::string displayName;
    int tagType = 0;
    int symbolId = 0; // assigned by the tag list bar; 0 until then
};

// One row of the built-in table: the tag name, its display text with its string number.
struct CBuiltInTag {
    const char* tagName;
    int stringId;
    const char* displayName;
    int tagType;
};

// What the server gave to the cover tag list request.
enum class CTagListAnswer {
    Failed, // no answer: the request could not be made or was refused
    NoList, // an answer without a list
    List,   // an answer with a list
};

// A tag as the server announces it in its cover tag list.
struct CServerTag {
    std::string tagName;
    std::string tagData;
    int tagType = 0;
};

class CTagCatalogue {
public:
    // The 35 built-in rows in the order they are added.
    static const std::vector<CBuiltInTag>& BuiltInTable();
    // "System Info Field" … for the five codes, "Unknown Field Type" otherwise.
    static QString TagTypeDescription(int tagType);

    // Builds the entry with the fixed display names of npg, std, stt, ntf and sig and
    // puts it at the head.
    void AddEntry(std::string_view tagName, std::string_view displayName, int tagType);
    void AddBuiltInTable();
    void Clear();

    const std::list<CTagEntry>& Entries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }
    // Sets the symbol id of the first entry with this tag name; false when there is none.
    bool SetSymbolId(std::string_view tagName, int symbolId);

    std::string TagNameForDisplayName(std::string_view displayName) const;
    std::string DisplayNameForTagName(std::string_view tagName) const;
    int TagTypeForDisplayName(std::string_view displayName) const;
    int SymbolIdForTagName(std::string_view tagName) const;

    // The registry copy of the server's tags: one value per entry, named by the tag name,
    // holding "display name,type" (CacheData). Loading adds the values in the order given
    // and marks the catalogue as cached when at least one was added.
    void LoadCache(const std::vector<std::pair<std::string, std::string>>& values);
    static std::string CacheData(const CTagEntry& entry);
    bool IsCached() const { return m_cached; }
    // The same through the registry, under programKeyPath + "\Server Tags". Loading reads
    // the values in enumeration order; a missing key leaves the catalogue not cached.
    void LoadCacheFromRegistry(const std::string& programKeyPath);
    // Writes every entry, tail first, so that loading gives the same order back. Values of
    // tags no longer in the catalogue stay. False when the key can be neither opened nor
    // created.
    bool PersistToRegistry(const std::string& programKeyPath) const;

    // Replaces the entries with the server's list, in list order. Known tag names (exact
    // case) take their built-in display text; others get a display name unique among
    // the entries.
    void LoadServerTags(const std::vector<CServerTag>& tags);

    // The start-up fill after the cache was loaded: from the server when the source can
    // open a session and answers with a list, else the cache, else the built-in table.
    // Returns true when the catalogue should now be persisted. It is FillWithoutServer
    // and TakeServerAnswer in one, which the start-up runs apart when the server's answer
    // comes while the window is already up.
    bool Build(CTagServerSource* source);
    // The catalogue until the server has answered: the cache as loaded, else (nothing
    // cached) the built-in table.
    void FillWithoutServer();
    // The server's answer after FillWithoutServer: a list replaces the entries. True when
    // the catalogue should now be persisted (there was an answer, with a list or not).
    bool TakeServerAnswer(CTagListAnswer answer, const std::vector<CServerTag>& tags);

private:
    const CTagEntry* FindByTagName(std::string_view tagName) const;
    const CTagEntry* FindByDisplayName(std::string_view displayName) const;
    static const CBuiltInTag* BuiltInRow(std::string_view tagName);
    std::string UniqueDisplayName(const CServerTag& tag,
                                  const std::unordered_set<std::string>& reserved) const;

    std::list<CTagEntry> m_entries;
    bool m_cached = false;
};
