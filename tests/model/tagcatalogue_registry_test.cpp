/*
 * Checks how a tag catalogue is carried from one program run to the next through the user
 * registry, and how that cache combines with a server's list. New catalogue objects play the later
 * runs, so whatever they know must have come from the registry or from the fixed-list source that
 * takes the server's place. In each such run the cache is loaded before the catalogue is built.
 */
#include "model/render/TagCatalogue.h"
#include "model/render/TagServerSource.h"
#include "platform/Registry.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kProgramKey = "Software\\Tarn\\Quillard";

class TagCacheTest : public ScratchRegistryTest {
protected:
    // Keeps the catalogue's order, so comparing two results checks the order as well as the names.
    static std::vector<std::string> TagNames(const CTagCatalogue& catalogue) {
        std::vector<std::string> names;
        for (const CTagEntry& entry : catalogue.Entries())
            names.push_back(entry.tagName);
        return names;
    }
};

class ListingSource : public CTagServerSource {
public:
    explicit ListingSource(std::vector<CServerTag> tags) : m_tags(std::move(tags)) {}
    bool EnsureSession() override { return true; }
    Answer FetchTags(std::vector<CServerTag>& out) override {
        out = m_tags;
        return Answer::List;
    }

private:
    std::vector<CServerTag> m_tags;
};

TEST_F(TagCacheTest, MissingKeyLeavesTheCatalogueUncached) {
    CTagCatalogue catalogue;
    catalogue.LoadCacheFromRegistry(kProgramKey);
    EXPECT_FALSE(catalogue.IsCached());
    EXPECT_TRUE(catalogue.IsEmpty());
}

TEST_F(TagCacheTest, PersistWritesDisplayCommaTypeAndKeepsTheOrder) {
    CTagCatalogue catalogue;
    catalogue.AddEntry("cst", "Cost Code", 2);
    // The display name given for npg is not used: the stored value below carries Total Pages. The
    // type is kept and written in decimal.
    catalogue.AddEntry("npg", "ignored", 2561);
    ASSERT_TRUE(catalogue.PersistToRegistry(kProgramKey));

    const auto key = platform::RegistryKey::open(platform::RegistryRoot::CurrentUser,
                                                 "Software\\Tarn\\Quillard\\Server Tags",
                                                 platform::RegistryAccess::Read);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->stringValue("cst").value_or(""), "Cost Code,2");
    EXPECT_EQ(key->stringValue("npg").value_or(""), "Total Pages,2561");

    CTagCatalogue reloaded;
    reloaded.LoadCacheFromRegistry(kProgramKey);
    EXPECT_TRUE(reloaded.IsCached());
    EXPECT_EQ(TagNames(reloaded), TagNames(catalogue));
}

TEST_F(TagCacheTest, PersistLeavesOutOnlyANameTheFileCannotHold) {
    CTagCatalogue catalogue;
    catalogue.AddEntry("fnm", "From Name", kTagTypeReg);
    // The line break makes this name impossible to store. It is skipped while saving still
    // succeeds, and its neighbours are kept.
    catalogue.AddEntry("two\nlines", "Two Lines", kTagTypePse);
    catalogue.AddEntry("tnm", "To Name", kTagTypeReg);
    ASSERT_TRUE(catalogue.PersistToRegistry(kProgramKey));

    CTagCatalogue reloaded;
    reloaded.LoadCacheFromRegistry(kProgramKey);
    // tnm comes first although it was added last.
    EXPECT_EQ(TagNames(reloaded), (std::vector<std::string>{"tnm", "fnm"}));
}

TEST_F(TagCacheTest, CachedCatalogueKeepsTagsTheServerDropped) {
    {
        CTagCatalogue firstRun;
        // The empty display name is filled in by the catalogue; the lookup of From Name at the end
        // depends on that.
        ListingSource server({{"fnm", "", kTagTypeReg}, {"old", "Old Tag", kTagTypePse}});
        ASSERT_TRUE(firstRun.Build(&server));
        ASSERT_TRUE(firstRun.PersistToRegistry(kProgramKey));
    }
    {
        CTagCatalogue secondRun;
        secondRun.LoadCacheFromRegistry(kProgramKey);
        ListingSource server({{"fnm", "", kTagTypeReg}});
        ASSERT_TRUE(secondRun.Build(&server));
        // With a server's list at hand, the cached tag that is missing from it is not among the
        // entries.
        EXPECT_EQ(TagNames(secondRun), std::vector<std::string>{"fnm"});
        // Saving the shorter list must not delete the stored value for old, which the offline run
        // still expects.
        ASSERT_TRUE(secondRun.PersistToRegistry(kProgramKey));
    }
    CTagCatalogue offline;
    offline.LoadCacheFromRegistry(kProgramKey);
    // Without a source Build reports false, but the cached entries remain usable.
    EXPECT_FALSE(offline.Build(nullptr));
    EXPECT_EQ(offline.TagNameForDisplayName("old tag"), "old");
    EXPECT_EQ(offline.TagNameForDisplayName("From Name"), "fnm");
    EXPECT_EQ(offline.Entries().size(), 2u);
}

TEST_F(TagCacheTest, PersistFailsWhenTheKeyCannotBeCreated) {
    // A damaged registry file refuses every change, so the key cannot come into being.
    writeFile(m_userFile, "this is not a registry file\n");
    CTagCatalogue catalogue;
    catalogue.AddBuiltInTable();
    EXPECT_FALSE(catalogue.PersistToRegistry(kProgramKey));
    // A failed save leaves the entries in memory untouched.
    EXPECT_EQ(catalogue.Entries().size(), 35u);
}

} // namespace
