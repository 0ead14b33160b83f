/*
 * Keeps the list of cover page tags and answers lookups between tag names, display names, type
 * codes and symbol ids. Entries come from the built-in table, from cached registry values or from
 * a server's list, and all of these pass through AddEntry, which puts each one at the head. Any
 * cache has to be loaded before Build, because Build fills in the built-in table only when the
 * list is still empty and then lets a server list replace whatever is there. Lookups are linear
 * walks from the head, so among entries with equal names the one added last wins.
 */
#include "model/render/TagCatalogue.h"

#include "model/render/TagServerSource.h"
#include "platform/Registry.h"
#include "platform/RegistryTree.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace {

// Only A to Z are folded, so the result does not depend on the locale and bytes above 127 must
// match exactly. Texts of different length are unequal, since std::equal is given both ends.
bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
    });
}

// Folds the same letters as SameText, so that a lookup in a set of lowered names agrees with a
// direct comparison.
std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    }
    return out;
}

constexpr const char* kServerTagsKey = "\\Server Tags";

// Tags whose display name is fixed whatever the caller or the server gives. Display names
// are stored in cover page files, so they are never translated.
struct FixedName {
    const char* tagName;
    const char* displayName;
};
constexpr FixedName kFixedNames[] = {
    {"npg", "Total Pages"}, // string 22827
    {"std", "Date Sent"},   // string 22828
    {"stt", "Time Sent"},   // string 22829
    {"ntf", "Memo Area"},   // string 22830
    {"sig", "Signature"},   // string 22831
};

} // namespace

const std::vector<CBuiltInTag>& CTagCatalogue::BuiltInTable() {
    // Built on the first call and kept until the program ends, so the row pointers BuiltInRow
    // hands out stay valid.
    static const std::vector<CBuiltInTag> table = {
        {"fnm", 2080, "From Name", kTagTypeReg},
        {"tnm", 2081, "To Name", kTagTypeReg},
        {"fco", 2082, "From Company", kTagTypeReg},
        {"tco", 2083, "To Company", kTagTypeReg},
        {"sub", 2084, "Subject", kTagTypeReg},
        {"cli", 2085, "Client ID", kTagTypeReg},
        {"ffn", 2086, "From Fax #", kTagTypeReg},
        {"fvn", 2087, "From Voice #", kTagTypeReg},
        {"npg", 2088, "Total Pages", kTagTypeSys},
        {"ntf", 2089, "Memo Area", kTagTypeReg},
        {"sig", 2090, "Signature", kTagTypeReg},
        {"std", 2091, "Date Sent", kTagTypeSys},
        {"stt", 2092, "Time Sent", kTagTypeSys},
        {"tfn", 2093, "To Fax #", kTagTypeReg},
        {"tg1", 2094, "User Tag 1", kTagTypeReg},
        {"tg2", 2095, "User Tag 2", kTagTypeReg},
        {"tg3", 2096, "User Tag 3", kTagTypeReg},
        {"tg4", 2097, "User Tag 4", kTagTypeReg},
        {"tin", 2098, "To Info", kTagTypeReg},
        {"tvn", 2099, "To Voice #", kTagTypeReg},
        {"ua1", 2100, "Address 1", kTagTypeInf},
        {"ua2", 2101, "Address 2", kTagTypeInf},
        {"ua3", 2102, "Address 3", kTagTypeInf},
        {"ucp", 2103, "Company name", kTagTypeInf},
        {"uct", 2104, "Country", kTagTypeInf},
        {"uem", 2105, "Email address", kTagTypeInf},
        {"ufp", 2106, "Fax phone", kTagTypeInf},
        {"uvp", 2107, "Voice phone", kTagTypeInf},
        {"fa1", 2108, "From Address 1", kTagTypeReg},
        {"fa2", 2109, "From Address 2", kTagTypeReg},
        {"fa3", 2110, "From Address 3", kTagTypeReg},
        {"fcn", 2111, "From Country", kTagTypeReg},
        {"fem", 2112, "From Email", kTagTypeReg},
        {"cst", 2113, "Cost Code", kTagTypeReg},
        {"arf", 2114, "Application Reference", kTagTypeReg},
    };
    return table;
}

QString CTagCatalogue::TagTypeDescription(int tagType) {
    // Stays in place for a code outside the five cases, such as the 0 that TagTypeForDisplayName
    // gives for an unknown name. The macro only marks the text for extraction; the lookup happens
    // at the return.
    const char* text = QT_TRANSLATE_NOOP("CTagCatalogue", "Unknown Field Type");
    switch (tagType) {
    case kTagTypeSys:
        text = QT_TRANSLATE_NOOP("CTagCatalogue", "System Info Field");
        break;
    case kTagTypeReg:
        text = QT_TRANSLATE_NOOP("CTagCatalogue", "Regular Field");
        break;
    case kTagTypeDef:
        text = QT_TRANSLATE_NOOP("CTagCatalogue", "Text Field");
        break;
    case kTagTypePse:
        text = QT_TRANSLATE_NOOP("CTagCatalogue", "User Defined Field");
        break;
    case kTagTypeInf:
        text = QT_TRANSLATE_NOOP("CTagCatalogue", "User Information Field");
        break;
    }
    return QCoreApplication::translate("CTagCatalogue", text);
}

void CTagCatalogue::AddEntry(std::string_view tagName, std::string_view displayName, int tagType) {
    CTagEntry entry{std::string(tagName), std::string(displayName), tagType, 0};
    for (const FixedName& fixed : kFixedNames) {
        // The comparison ignores case and overrides the caller's text: AddEntry("NPG", "Pages",
        // type) keeps the tag name "NPG" but shows "Total Pages". This holds for cached and server
        // tags too.
        if (SameText(tagName, fixed.tagName))
            entry.displayName = fixed.displayName;
    }
    // Adding in front reverses the order of the calls: after the built-in table alone, "arf" is at
    // the head and "fnm" at the tail.
    m_entries.push_front(std::move(entry));
}

void CTagCatalogue::AddBuiltInTable() {
    for (const CBuiltInTag& row : BuiltInTable())
        AddEntry(row.tagName, row.displayName, row.tagType);
}

void CTagCatalogue::Clear() {
    // Only the entries go, and with them their symbol ids; m_cached keeps its value.
    m_entries.clear();
}

// With duplicate tag names only the entry nearest the head gets the id, which is the same one
// SymbolIdForTagName reads.
bool CTagCatalogue::SetSymbolId(std::string_view tagName, int symbolId) {
    for (CTagEntry& entry : m_entries) {
        if (SameText(entry.tagName, tagName)) {
            entry.symbolId = symbolId;
            return true;
        }
    }
    return false;
}

// The pointer refers to a list node, so it survives later additions but not Clear or
// LoadServerTags.
const CTagEntry* CTagCatalogue::FindByTagName(std::string_view tagName) const {
    for (const CTagEntry& entry : m_entries) {
        if (SameText(entry.tagName, tagName))
            return &entry;
    }
    return nullptr;
}

const CTagEntry* CTagCatalogue::FindByDisplayName(std::string_view displayName) const {
    for (const CTagEntry& entry : m_entries) {
        if (SameText(entry.displayName, displayName))
            return &entry;
    }
    return nullptr;
}

std::string CTagCatalogue::TagNameForDisplayName(std::string_view displayName) const {
    const CTagEntry* entry = FindByDisplayName(displayName);
    return entry ? entry->tagName : std::string();
}

std::string CTagCatalogue::DisplayNameForTagName(std::string_view tagName) const {
    const CTagEntry* entry = FindByTagName(tagName);
    return entry ? entry->displayName : std::string();
}

int CTagCatalogue::TagTypeForDisplayName(std::string_view displayName) const {
    const CTagEntry* entry = FindByDisplayName(displayName);
    return entry ? entry->tagType : 0;
}

int CTagCatalogue::SymbolIdForTagName(std::string_view tagName) const {
    const CTagEntry* entry = FindByTagName(tagName);
    // Two results mean different things: 0 is an entry that has no symbol yet, kUnknownTagSymbolId
    // is a tag name with no entry.
    return entry ? entry->symbolId : kUnknownTagSymbolId;
}

void CTagCatalogue::LoadCache(const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [tagName, data] : values) {
        // For "Subject,2562" the display name is "Subject" and the type 2562, which is kTagTypeReg
        // (0x0a02). Without a comma, substr takes the whole text and the type becomes 0.
        const std::size_t comma = data.find(',');
        const std::string display = data.substr(0, comma);
        // A plain decimal conversion: leading digits count, anything else gives 0.
        const int type = comma == std::string::npos ? 0 : std::atoi(data.c_str() + comma + 1);
        AddEntry(tagName, display, type);
        // Set inside the loop so that an empty list of values does not count as a cache.
        m_cached = true;
    }
}

void CTagCatalogue::LoadCacheFromRegistry(const std::string& programKeyPath) {
    const auto key = platform::RegistryKey::open(platform::RegistryRoot::CurrentUser,
                                                 programKeyPath + kServerTagsKey,
                                                 platform::RegistryAccess::Read);
    if (!key)
        return;
    std::vector<std::pair<std::string, std::string>> values;
    // The number of values is not asked for beforehand; the first index that yields nothing ends
    // the loop. A value that is not a string has an empty text and so becomes an entry with type
    // 0.
    for (std::size_t index = 0;; ++index) {
        auto entry = key->valueAt(index);
        if (!entry)
            break;
        values.emplace_back(std::move(entry->name), entry->value.text());
    }
    LoadCache(values);
}

bool CTagCatalogue::PersistToRegistry(const std::string& programKeyPath) const {
    const auto key = platform::RegistryKey::create(platform::RegistryRoot::CurrentUser,
                                                   programKeyPath + kServerTagsKey);
    if (!key)
        return false;
    // One write of the settings file for the whole list: each write replaces the file and
    // syncs it to disk. A tag name the file cannot hold as a value name is left out.
    std::vector<platform::RegistryEntry> values;
    values.reserve(m_entries.size());
    // Walks from the tail because loading adds in front: entries C, B, A from the head are written
    // as A, B, C, and loading those gives C, B, A again.
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        if (platform::isValidRegistryValueName(entry->tagName))
            values.push_back({entry->tagName, platform::RegistryValue::string(CacheData(*entry))});
    }
    key->setValues(values);
    return true;
}

std::string CTagCatalogue::CacheData(const CTagEntry& entry) {
    // The type is written in decimal, as LoadCache reads it back with atoi.
    return entry.displayName + ',' + std::to_string(entry.tagType);
}

const CBuiltInTag* CTagCatalogue::BuiltInRow(std::string_view tagName) {
    for (const CBuiltInTag& row : BuiltInTable()) {
        // Compares with exact case, unlike the lookups in the entries, so "SUB" is not taken for
        // the built-in "sub".
        if (tagName == row.tagName)
            return &row;
    }
    return nullptr;
}

// A name counts as used when an entry added so far has it or a known tag in the same list will get
// it; both tests ignore case.
std::string
CTagCatalogue::UniqueDisplayName(const CServerTag& tag,
                                 const std::unordered_set<std::string>& reserved) const {
    auto used = [&](std::string_view name) {
        return FindByDisplayName(name) != nullptr || reserved.count(Lowered(name)) != 0;
    };
    // The server's text is preferred, with the tag name as fallback when that text is empty or
    // used. If "sub" is in the list, an unknown tag "xyz" with the text "Subject" gets "xyz".
    const std::string base = !tag.tagData.empty() && !used(tag.tagData) ? tag.tagData : tag.tagName;
    if (!used(base))
        return base;
    // Numbering starts at 2, as the plain name counts as the first: "xyz", then "xyz 2", "xyz 3".
    // The loop ends because entries and reserved names are finite.
    for (int n = 2;; ++n) {
        std::string candidate = base + ' ' + std::to_string(n);
        if (!used(candidate))
            return candidate;
    }
}

void CTagCatalogue::LoadServerTags(const std::vector<CServerTag>& tags) {
    Clear();
    // The display names of the known tags in the list are reserved up front, so that an
    // unknown tag never takes the name a known one gets further down the list.
    std::unordered_set<std::string> reserved;
    for (const CServerTag& tag : tags) {
        if (const CBuiltInTag* row = BuiltInRow(tag.tagName))
            reserved.insert(Lowered(row->displayName));
    }
    // Runs after the first pass has reserved every known name, and each AddEntry makes its name
    // visible to the next UniqueDisplayName call.
    for (const CServerTag& tag : tags) {
        if (const CBuiltInTag* row = BuiltInRow(tag.tagName))
            AddEntry(tag.tagName, row->displayName, tag.tagType);
        else
            AddEntry(tag.tagName, UniqueDisplayName(tag, reserved), tag.tagType);
    }
}

bool CTagCatalogue::Build(CTagServerSource* source) {
    // Comes before any contact with the server, so the catalogue is usable even when there is no
    // source, no session or no answer.
    FillWithoutServer();
    if (!source || !source->EnsureSession())
        return false;
    std::vector<CServerTag> tags;
    const CTagListAnswer answer = source->FetchTags(tags);
    return TakeServerAnswer(answer, tags);
}

void CTagCatalogue::FillWithoutServer() {
    // An entry means a cache was loaded; a second call finds the table already there.
    if (m_entries.empty())
        AddBuiltInTable();
}

bool CTagCatalogue::TakeServerAnswer(CTagListAnswer answer, const std::vector<CServerTag>& tags) {
    switch (answer) {
    case CTagListAnswer::List:
        // An empty list is still a list: it leaves the catalogue without entries.
        LoadServerTags(tags);
        return true;
    case CTagListAnswer::NoList:
        // The catalogue stays as the cache or the built-in table made it.
        return true;
    case CTagListAnswer::Failed:
        // The entries stay as they were, and false tells the caller not to persist them.
        break;
    }
    return false;
}
