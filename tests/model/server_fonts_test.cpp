/*
 * Follows a server's font list to the choices a user gets: server names are folded into one entry
 * per face, the entries are kept in the user registry, faces are matched with installed families,
 * and sizes and styles are worked out for them. A source with a fixed answer takes the server's
 * place and can also refuse a session or a list. The tests that refresh a mapping use a fixture
 * that sends the user registry to a scratch file, because a refresh writes the list it received
 * and falls back on the stored copy when it received none.
 */
#include "model/FontChoices.h"
#include "model/ServerFontMapping.h"
#include "model/UsableFonts.h"
#include "platform/Registry.h"

#include <QFont>
#include <QFontInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr const char* kProgramKey = "Software\\Tarn\\Quillard";

std::vector<CServerFont> defaultServerFonts() {
    // What a fresh tarn-faxd data directory lists.
    std::vector<CServerFont> fonts;
    // Three families in four styles give twelve fonts, which the mapping is expected to fold into
    // three entries in this same order.
    for (const auto& [name, face] :
         {std::pair{"TimesNewRoman", "Times New Roman"}, std::pair{"Arial", "Arial"},
          std::pair{"CourierNew", "Courier New"}}) {
        fonts.push_back({name, face});
        // The style follows a hyphen in the name but a blank in the description, so the two need
        // separate rules to strip it.
        fonts.push_back({std::string(name) + "-Bold", std::string(face) + " Bold"});
        fonts.push_back({std::string(name) + "-Italic", std::string(face) + " Italic"});
        fonts.push_back({std::string(name) + "-BoldItalic", std::string(face) + " Bold Italic"});
    }
    return fonts;
}

// Answers from memory. An empty optional stands for a server that gives no list, and a false
// session for one that cannot be reached.
class FixedFontSource : public CServerFontSource {
public:
    explicit FixedFontSource(std::optional<std::vector<CServerFont>> fonts, bool session = true)
        : m_fonts(std::move(fonts)), m_session(session) {}
    bool EnsureSession() override {
        // Counted before the answer is known, so refused attempts are included.
        ++sessionAttempts;
        return m_session;
    }
    bool FetchFonts(std::vector<CServerFont>& fonts) override {
        // On failure the caller's vector is left as it was.
        if (!m_fonts)
            return false;
        fonts = *m_fonts;
        return true;
    }
    int sessionAttempts = 0;

private:
    std::optional<std::vector<CServerFont>> m_fonts;
    bool m_session;
};

// Points the user registry at a scratch file for the length of a test.
class ServerFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops here if the folder could not be made, since the path below would then lead nowhere
        // useful.
        ASSERT_TRUE(m_dir.isValid());
        // The last argument makes setenv replace a value that is already set.
        setenv("QUILLARD_USER_REG", m_dir.filePath(QStringLiteral("user.reg")).toUtf8().constData(),
               1);
    }
    // Runs before the fixture's members are destroyed, so the variable is gone before the folder
    // it points into is deleted.
    void TearDown() override { unsetenv("QUILLARD_USER_REG"); }

    // Reads the registry without going through the mapping, so a test sees what was really
    // written. A missing key gives an empty list.
    static std::vector<CFontMappingEntry> stored() {
        std::vector<CFontMappingEntry> entries;
        const auto key =
            platform::RegistryKey::open(platform::RegistryRoot::CurrentUser,
                                        std::string(kProgramKey) + CServerFontMapping::kRegistryKey,
                                        platform::RegistryAccess::Read);
        if (key) {
            for (const platform::RegistryEntry& e : key->values())
                entries.push_back(
                    {QString::fromStdString(e.name), QString::fromStdString(e.value.text())});
        }
        return entries;
    }

    // Deleted with the fixture. GoogleTest builds a new fixture for each test, so no stored fonts
    // carry over from one to the next.
    QTemporaryDir m_dir;
};

// The order counts, because the vectors are compared element by element.
const std::vector<CFontMappingEntry> kDefaultMapping = {
    {QStringLiteral("Times New Roman"), QStringLiteral("Times New Roman")},
    {QStringLiteral("Arial"), QStringLiteral("Arial")},
    {QStringLiteral("Courier New"), QStringLiteral("Courier New")},
};

TEST(ServerFontNames, KeyAndFaceRules) {
    struct Case {
        const char* rname;
        const char* rdesc;
        const char* key;
        const char* face;
    } cases[] = {
        {"TimesNewRoman-Bold", "Times New Roman Bold", "Times New Roman", "Times New Roman"},
        {"CourierNew-BoldItalic", "Courier New Bold Italic", "Courier New", "Courier New"},
        {"Arial-Italic", "Arial Italic", "Arial", "Arial"},
        {"ArialBlack", "Arial Black", "Arial Black", "Arial Black"},
        // Whichever style word comes first cuts the description.
        {"Garamond-Italic", "Garamond Italic Bold", "Garamond", "Garamond"},
        {"BookAntiqua", "Book Antiqua", "BookAntiqua", "Book Antiqua"},
        {"Univers", "UniversBold", "Univers", "Univers"},
        {"Line-Printer", "Line Printer", "Line- Printer", "Line Printer"},
    };
    // The name and the description are converted independently, so a key can differ from its face:
    // BookAntiqua stays joined as a key while its description gives Book Antiqua. A style word is
    // cut from a description even when it is joined on, as in UniversBold.
    for (const Case& c : cases) {
        EXPECT_EQ(CServerFontMapping::ServerNameOf(QString::fromLatin1(c.rname)).toStdString(),
                  c.key)
            << c.rname;
        EXPECT_EQ(CServerFontMapping::FaceOf(QString::fromLatin1(c.rdesc)).toStdString(), c.face)
            << c.rdesc;
    }
}

TEST_F(ServerFontsTest, ServerListFoldsStylesAndIsPersisted) {
    CServerFontMapping mapping;
    FixedFontSource source(defaultServerFonts());
    // True means that the server's own list was used.
    EXPECT_TRUE(mapping.Refresh(source, kProgramKey));
    EXPECT_EQ(mapping.Entries(), kDefaultMapping);
    EXPECT_EQ(stored(), kDefaultMapping);
    // The lookup ignores case.
    EXPECT_EQ(mapping.FaceFor(QStringLiteral("courier new")).toStdString(), "Courier New");

    // A second server adds its fonts and gives a known name a new face; nothing is lost.
    FixedFontSource other(
        std::vector<CServerFont>{{"Arial-Bold", "Helvetica Bold"}, {"Univers", "Univers"}});
    // This server lists only a bold Arial, yet its name still folds to the key Arial. That entry
    // takes the new face at its old position, and the unknown Univers goes to the end.
    EXPECT_TRUE(mapping.Refresh(other, kProgramKey));
    std::vector<CFontMappingEntry> expected = kDefaultMapping;
    expected[1].face = QStringLiteral("Helvetica");
    expected.push_back({QStringLiteral("Univers"), QStringLiteral("Univers")});
    EXPECT_EQ(mapping.Entries(), expected);
    EXPECT_EQ(stored(), expected);
}

TEST_F(ServerFontsTest, WithoutAListTheRegistryCopyIsUsed) {
    {
        // Fills the registry copy and then goes out of scope, so the mappings below can get these
        // entries only from the registry.
        CServerFontMapping first;
        FixedFontSource source(defaultServerFonts());
        first.Refresh(source, kProgramKey);
    }
    struct Case {
        const char* name;
        bool session;
    } cases[] = {{"no session", false}, {"server gave no list", true}};
    for (const Case& c : cases) {
        CServerFontMapping mapping;
        // The stored copy must replace what the mapping held; if it were merged in, Stale would
        // survive.
        mapping.Set(QStringLiteral("Stale"), QStringLiteral("Stale"));
        FixedFontSource source(std::nullopt, c.session);
        // False although the mapping ends up filled: the result tells where the entries came from,
        // not whether there are some.
        EXPECT_FALSE(mapping.Refresh(source, kProgramKey)) << c.name;
        // One attempt only, with no second try after a refusal.
        EXPECT_EQ(source.sessionAttempts, 1) << c.name;
        EXPECT_EQ(mapping.Entries(), kDefaultMapping) << c.name;
    }
}

TEST_F(ServerFontsTest, NoListAndNoCopyLeavesTheMappingEmpty) {
    CServerFontMapping mapping;
    FixedFontSource source(std::nullopt, false);
    mapping.Refresh(source, kProgramKey);
    EXPECT_TRUE(mapping.IsEmpty());
    CUsableFonts usable;
    // Whatever the machine has installed, a font needs a mapping entry to be usable.
    usable.Refresh(mapping, CSystemFonts());
    EXPECT_TRUE(usable.Fonts().empty());
}

// The installed fonts come from the machine's font database (fontconfig), where the
// project installs fonts-liberation2.
TEST(UsableFonts, DefaultFacesAreServedByTheirMetricCompatibleFamilies) {
    CServerFontMapping mapping;
    mapping.Set(QStringLiteral("Times New Roman"), QStringLiteral("Times New Roman"));
    mapping.Set(QStringLiteral("Arial"), QStringLiteral("Arial"));
    mapping.Set(QStringLiteral("Courier New"), QStringLiteral("Courier New"));
    // An invented family, there to show that a face nothing can serve is dropped and not given
    // some default font.
    mapping.Set(QStringLiteral("Zzyzx Gothic"), QStringLiteral("Zzyzx Gothic"));
    // The face is in lower case on purpose: it must still be found as Liberation Sans and report
    // the family in its installed spelling.
    mapping.Set(QStringLiteral("Liberation Sans"), QStringLiteral("liberation sans"));
    CUsableFonts usable;
    usable.Refresh(mapping, CSystemFonts());

    struct Case {
        const char* face;
        const char* family; // null: left out
    } cases[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Liberation Sans", "Liberation Sans"},
        {"Zzyzx Gothic", nullptr},
    };
    for (const Case& c : cases) {
        const CUsableFont* font = usable.Find(QString::fromLatin1(c.face));
        if (c.family == nullptr) {
            EXPECT_EQ(font, nullptr) << c.face;
            // The font is expected to be null here, so the checks below must not dereference it.
            continue;
        }
        // Ends the test on a null pointer, which the next lines would otherwise dereference.
        ASSERT_NE(font, nullptr) << c.face;
        EXPECT_EQ(font->family.toStdString(), c.family) << c.face;
        EXPECT_EQ(font->type, CoverFontType::Scalable) << c.face;
    }
    // The canvas draws a stand-in's face with the same family.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Courier New"))).family().toStdString(),
              "Liberation Mono");
}

TEST(FontChoices, ScalableFontsOfferTheFifteenSizes) {
    // For a scalable font the list of raster sizes is empty and the choices are a fixed set.
    const std::vector<CFontSizeChoice> sizes = coverFontSizeChoices(true, {}, 96);
    std::vector<int> points;
    for (const CFontSizeChoice& size : sizes) {
        points.push_back(size.points);
        EXPECT_EQ(size.height, coverCharacterHeight(size.points, 96));
    }
    EXPECT_EQ(points, (std::vector<int>{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48}));
    // A point is 1/72 inch, so 10 points at 96 dpi are 13.33 pixels and 8 points are 10.67. Both
    // are rounded to the nearest pixel and returned as negative numbers.
    EXPECT_EQ(coverCharacterHeight(10, 96), -13);
    EXPECT_EQ(coverCharacterHeight(8, 96), -11);
}

TEST(FontChoices, RasterSizesAreSortedOncePerHeight) {
    // At 48 dpi 13 and 14 points are both 9 pixels high: the first one listed stays.
    const std::vector<CFontSizeChoice> sizes = coverFontSizeChoices(false, {14, 10, 13, 10, 8}, 48);
    std::vector<int> points;
    for (const CFontSizeChoice& size : sizes)
        points.push_back(size.points);
    // The repeated 10 goes as well, since it gives the same 7 pixels as the first. Which size
    // stays is settled by the order given, not the sorted one, or 13 would have displaced 14.
    EXPECT_EQ(points, (std::vector<int>{8, 10, 14}));
}

TEST(FontChoices, StylesFromTheFamilysFaces) {
    using S = CoverFontStyle;
    struct Case {
        bool regular, bold, italic;
        std::vector<S> styles;
    } cases[] = {
        {true, false, false, {S::Regular, S::Bold, S::Italic, S::BoldItalic}},
        {false, true, false, {S::Bold, S::BoldItalic}},
        {false, false, true, {S::Italic, S::BoldItalic}},
        {false, false, false, {}},
    };
    // Bold and italic can be added to a face but not taken away: a regular face yields four
    // styles, while one that is only bold yields just the two bold ones.
    for (const Case& c : cases)
        EXPECT_EQ(coverStyleChoices(c.regular, c.bold, c.italic), c.styles);

    EXPECT_EQ(coverFontStyleOf(700, true), S::BoldItalic);
    EXPECT_EQ(coverFontStyleOf(400, false), S::Regular);
    // A weight of 600 does not count as bold. With a slant it is still Italic, but upright it
    // matches no style, so callers must be ready for an empty result.
    EXPECT_EQ(coverFontStyleOf(600, true), S::Italic);
    EXPECT_EQ(coverFontStyleOf(600, false), std::nullopt);
}

} // namespace
