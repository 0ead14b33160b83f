#include "model/render/TagCatalogue.h"
#include "model/render/TagServerSource.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> TagNames(const CTagCatalogue& catalogue) {
    std::vector<std::string> names;
    for (const CTagEntry& entry : catalogue.Entries())
        names.push_back(entry.tagName);
    return names;
}

// A server that is reachable or not, and answers the tag list request as told.
class FakeSource : public CTagServerSource {
public:
    bool sessionOpens = true;
    Answer answer = Answer::List;
    std::vector<CServerTag> tags;
    // Shows whether Build asked for the list at all.
    int fetches = 0;

    bool EnsureSession() override { return sessionOpens; }
    Answer FetchTags(std::vector<CServerTag>& out) override {
        ++fetches;
        // The list is handed over even when the answer is NoList or Failed, so Build passes only
        // if it goes by the answer and not by whether the vector is filled.
        out = tags;
        return answer;
    }
};

TEST(TagCatalogue, BuiltInTableIsAddedHeadFirst) {
    CTagCatalogue catalogue;
    catalogue.AddBuiltInTable();
    // Stops the test if the count is off, so that front and back are not called on an empty list.
    ASSERT_EQ(catalogue.Entries().size(), 35u);
    EXPECT_EQ(catalogue.Entries().front().tagName, "arf");
    EXPECT_EQ(catalogue.Entries().front().displayName, "Application Reference");
    EXPECT_EQ(catalogue.Entries().back().tagName, "fnm");
    EXPECT_EQ(catalogue.Entries().back().displayName, "From Name");
    EXPECT_EQ(catalogue.TagTypeForDisplayName("Total Pages"), kTagTypeSys);
    EXPECT_EQ(catalogue.TagTypeForDisplayName("Company name"), kTagTypeInf);
    EXPECT_EQ(catalogue.TagTypeForDisplayName("Cost Code"), kTagTypeReg);
    // Symbol ids start at 0 and change only through SetSymbolId.
    for (const CTagEntry& entry : catalogue.Entries())
        EXPECT_EQ(entry.symbolId, 0) << entry.tagName;
}

// Certain tags have a fixed display name that replaces the one passed in, whatever the case of the
// tag name. The row for sub is the contrast: it has no fixed name here and keeps "Whatever".
TEST(TagCatalogue, FixedDisplayNamesWinOverTheGivenOnes) {
    const struct {
        const char* tagName;
        const char* expected;
    } cases[] = {
        {"npg", "Total Pages"}, {"NPG", "Total Pages"}, {"std", "Date Sent"}, {"Stt", "Time Sent"},
        {"ntf", "Memo Area"},   {"sig", "Signature"},   {"sub", "Whatever"},
    };
    for (const auto& c : cases) {
        CTagCatalogue catalogue;
        catalogue.AddEntry(c.tagName, "Whatever", kTagTypeReg);
        EXPECT_EQ(catalogue.Entries().front().displayName, c.expected) << c.tagName;
    }
}

TEST(TagCatalogue, LookupsIgnoreCaseAndTakeTheFirstMatch) {
    CTagCatalogue catalogue;
    catalogue.AddBuiltInTable();
    EXPECT_EQ(catalogue.TagNameForDisplayName("from name"), "fnm");
    EXPECT_EQ(catalogue.TagNameForDisplayName("FROM NAME"), "fnm");
    EXPECT_EQ(catalogue.DisplayNameForTagName("TFN"), "To Fax #");
    EXPECT_EQ(catalogue.TagTypeForDisplayName("date SENT"), kTagTypeSys);

    // A later addition sits at the head and shadows the older entry of the same name.
    catalogue.AddEntry("xyz", "from name", kTagTypePse);
    EXPECT_EQ(catalogue.TagNameForDisplayName("From Name"), "xyz");
    EXPECT_EQ(catalogue.TagTypeForDisplayName("From Name"), kTagTypePse);

    // A lookup that finds nothing returns an empty string, or 0 for a type.
    EXPECT_EQ(catalogue.TagNameForDisplayName("No Such Field"), "");
    EXPECT_EQ(catalogue.DisplayNameForTagName("zzz"), "");
    EXPECT_EQ(catalogue.TagTypeForDisplayName("No Such Field"), 0);
}

TEST(TagCatalogue, SymbolIdsAreSetByTagNameAnd208WhenUnknown) {
    CTagCatalogue catalogue;
    catalogue.AddBuiltInTable();
    EXPECT_EQ(catalogue.SymbolIdForTagName("fnm"), 0);
    EXPECT_TRUE(catalogue.SetSymbolId("FNM", 138));
    EXPECT_EQ(catalogue.SymbolIdForTagName("fnm"), 138);
    // Setting an id for an unknown tag fails and does not create an entry, as the next lookup
    // confirms. That lookup gives 208, while a known tag without an id gives 0.
    EXPECT_FALSE(catalogue.SetSymbolId("qqq", 1));
    EXPECT_EQ(catalogue.SymbolIdForTagName("qqq"), kUnknownTagSymbolId);
    EXPECT_EQ(kUnknownTagSymbolId, 208);
}

// The five known types run from 0x0a01 to 0x0a05, which is 2561 to 2565 in the decimal form that
// cache values use. The rows for 0 and 0x0a06 check values outside that range.
TEST(TagCatalogue, TagTypeDescriptions) {
    const struct {
        int type;
        const char* text;
    } cases[] = {
        {0x0a01, "System Info Field"},
        {0x0a02, "Regular Field"},
        {0x0a03, "Text Field"},
        {0x0a04, "User Defined Field"},
        {0x0a05, "User Information Field"},
        {0, "Unknown Field Type"},
        {0x0a06, "Unknown Field Type"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTagCatalogue::TagTypeDescription(c.type).toStdString(), c.text) << c.type;
}

TEST(TagCatalogue, CacheValuesSplitAtTheFirstComma) {
    CTagCatalogue catalogue;
    EXPECT_FALSE(catalogue.IsCached());
    // Each value is a display name, a comma and a decimal type. "A, B,2562" is cut at its first
    // comma, so the name is "A" and the rest, " B,2562", does not start with a number and gives
    // type 0. "12x" is read up to the x and gives 12. The name for npg is replaced by the fixed
    // one.
    catalogue.LoadCache({{"cst", "Cost Code,2"},
                         {"npg", "Anything,2561"},
                         {"odd", "A, B,2562"},
                         {"bare", "No Type"},
                         {"junk", "Junk,12x"}});
    EXPECT_TRUE(catalogue.IsCached());
    // Copied to a vector for access by index. The first value loaded ends up last, so cst is at 4
    // and junk at 0.
    const std::vector<CTagEntry> entries(catalogue.Entries().begin(), catalogue.Entries().end());
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[4].displayName, "Cost Code");
    EXPECT_EQ(entries[4].tagType, 2);
    EXPECT_EQ(entries[3].displayName, "Total Pages");
    EXPECT_EQ(entries[3].tagType, 2561);
    EXPECT_EQ(entries[2].displayName, "A");
    EXPECT_EQ(entries[2].tagType, 0);
    EXPECT_EQ(entries[1].displayName, "No Type");
    EXPECT_EQ(entries[1].tagType, 0);
    EXPECT_EQ(entries[0].tagType, 12);
    EXPECT_EQ(CTagCatalogue::CacheData(entries[3]), "Total Pages,2561");

    CTagCatalogue empty;
    // Loading no values does not count as having a cache, which leaves Build free to use the
    // built-in table.
    empty.LoadCache({});
    EXPECT_FALSE(empty.IsCached());
}

TEST(TagCatalogue, ServerTagsTakeBuiltInNamesAndUniqueNamesForTheRest) {
    CTagCatalogue catalogue;
    catalogue.AddBuiltInTable();
    // The built-in table must be there first, because it supplies the names for known tags; the
    // server's text for npg and fnm is ignored. Afterwards only the server's eight tags remain.
    // Known tags are recognised here by exact case, unlike in the lookups.
    catalogue.LoadServerTags({
        {"npg", "Number of pages", kTagTypeSys},
        {"fnm", "Sender", kTagTypeReg},
        {"FNM", "", kTagTypeReg},        // not a known name: the case differs
        {"acc", "Account", kTagTypePse}, // its own data
        {"ac2", "Account", kTagTypePse}, // data taken: falls back to the tag name
        {"ac2", "Account", kTagTypePse}, // tag name taken too: numbered
        {"frm", "To Name", kTagTypePse}, // a known tag further down owns "To Name"
        {"tnm", "Recipient", kTagTypeReg},
    });
    const std::vector<std::string> expected = {"tnm", "frm", "ac2", "ac2",
                                               "acc", "FNM", "fnm", "npg"};
    EXPECT_EQ(TagNames(catalogue), expected);
    EXPECT_EQ(catalogue.DisplayNameForTagName("npg"), "Total Pages");
    EXPECT_EQ(catalogue.TagTypeForDisplayName("Total Pages"), kTagTypeSys);
    EXPECT_EQ(catalogue.TagNameForDisplayName("From Name"), "fnm");
    EXPECT_EQ(catalogue.TagNameForDisplayName("To Name"), "tnm");
    EXPECT_EQ(catalogue.TagNameForDisplayName("Account"), "acc");
    // "To Name" was kept for tnm although frm asked for it earlier in the list, so frm falls back
    // to its tag name.
    EXPECT_EQ(catalogue.TagNameForDisplayName("frm"), "frm");

    std::vector<std::string> displays;
    for (const CTagEntry& entry : catalogue.Entries())
        displays.push_back(entry.displayName);
    // Read from the end to follow the order of adding. FNM came with empty data and is shown under
    // its tag name; the second ac2 finds both "Account" and "ac2" taken and becomes "ac2 2".
    EXPECT_EQ(displays, (std::vector<std::string>{"To Name", "frm", "ac2 2", "ac2", "Account",
                                                  "FNM", "From Name", "Total Pages"}));
}

// Build returns whether the result should be saved. That is true once the server has answered,
// even without a list, and false when no session opened or the request failed. Which entries are
// used is a separate matter: the server's list if there is one, else the cache, else the built-in
// table.
TEST(TagCatalogue, BuildChoosesServerThenCacheThenBuiltIn) {
    const std::vector<CServerTag> serverTags = {{"fnm", "", kTagTypeReg},
                                                {"npg", "x", kTagTypeSys}};
    struct Case {
        const char* name;
        bool cached;
        bool sessionOpens;
        CTagServerSource::Answer answer;
        std::vector<std::string> tagNames;
        bool persist;
    };
    // Takes the names from the catalogue itself, so that the fallback rows need not repeat the
    // table.
    const std::vector<std::string> builtIn = [] {
        CTagCatalogue c;
        c.AddBuiltInTable();
        return TagNames(c);
    }();
    const Case cases[] = {
        {"offline, no cache", false, false, CTagServerSource::Answer::List, builtIn, false},
        {"offline, cached", true, false, CTagServerSource::Answer::List, {"old"}, false},
        {"server list", true, true, CTagServerSource::Answer::List, {"npg", "fnm"}, true},
        {"answer without list, cached",
         true,
         true,
         CTagServerSource::Answer::NoList,
         {"old"},
         true},
        {"answer without list, no cache", false, true, CTagServerSource::Answer::NoList, builtIn,
         true},
        {"request failed, cached", true, true, CTagServerSource::Answer::Failed, {"old"}, false},
        {"request failed, no cache", false, true, CTagServerSource::Answer::Failed, builtIn, false},
    };
    for (const Case& c : cases) {
        CTagCatalogue catalogue;
        // A single tag that is not in the server's list, so the names show which source was used.
        if (c.cached)
            catalogue.LoadCache({{"old", "Old Tag,2562"}});
        FakeSource source;
        source.sessionOpens = c.sessionOpens;
        source.answer = c.answer;
        source.tags = serverTags;
        EXPECT_EQ(catalogue.Build(&source), c.persist) << c.name;
        EXPECT_EQ(TagNames(catalogue), c.tagNames) << c.name;
        // The list is requested exactly once in an open session and not at all without one.
        EXPECT_EQ(source.fetches, c.sessionOpens ? 1 : 0) << c.name;
    }

    CTagCatalogue withoutSource;
    // A null source is treated like an unreachable server: the built-in table is used and there is
    // nothing to save.
    EXPECT_FALSE(withoutSource.Build(nullptr));
    EXPECT_EQ(withoutSource.Entries().size(), 35u);
}

} // namespace
