/*
 * Checks the conversions between the lengths a cover uses: canvas units at 200 per inch, record
 * hundredths, preference tenths, and the texts shown to or typed by the user. The tests share no
 * state and mostly run tables of inputs and expected results through free functions. Unusable
 * input is covered too: page types fall back to Letter, while grid preferences and typed lengths
 * are refused.
 */
#include "model/LengthUnit.h"
#include "model/render/CoverGrid.h"
#include "model/render/CoverPaper.h"

#include <gtest/gtest.h>

namespace {

// Letter is 8.5 by 11 inches, so 8.5 * 200 = 1700 and 11 * 200 = 2200 units. The numbers 0 and 7
// match no page type and yield Letter.
TEST(CoverPaper, ThreePagesAtTwoHundredUnitsPerInch) {
    struct Case {
        std::uint32_t pageType; // as the preference stores it
        int paperCode;
        int width;
        int height;
        const char* pglength;
        // Not one unit for all papers: Letter's 1100 and Legal's 1400 are hundredths of an inch,
        // half their height in units, whereas A4's 2970 is 297 mm in tenths of a millimetre.
        int heightField;
    } cases[] = {
        {1, 1, 1700, 2200, "letter", 1100}, {2, 5, 1700, 2800, "legal", 1400},
        {3, 9, 1652, 2337, "A4", 2970}, // 11.69 in single precision truncates to 2337
        {0, 1, 1700, 2200, "letter", 1100}, {7, 1, 1700, 2200, "letter", 1100},
    };
    for (const Case& c : cases) {
        const CCoverPaper& paper = coverPaper(coverPageTypeFromNumber(c.pageType));
        EXPECT_EQ(paper.paperCode, c.paperCode) << c.pageType;
        EXPECT_EQ(paper.WidthUnits(), c.width) << c.pageType;
        EXPECT_EQ(paper.HeightUnits(), c.height) << c.pageType;
        EXPECT_STREQ(paper.pglength, c.pglength);
        EXPECT_EQ(paper.heightField, c.heightField);
    }
}

// Case is ignored, and an unknown, empty or null length reads as Letter.
TEST(CoverPaper, PageLengthReadBack) {
    struct Case {
        const char* pglength;
        CoverPageType pageType;
    } cases[] = {{"A4", CoverPageType::A4},         {"a4", CoverPageType::A4},
                 {"LEGAL", CoverPageType::Legal},   {"legal", CoverPageType::Legal},
                 {"letter", CoverPageType::Letter}, {"tabloid", CoverPageType::Letter},
                 {"", CoverPageType::Letter},       {nullptr, CoverPageType::Letter}};
    for (const Case& c : cases)
        EXPECT_EQ(coverPageTypeFromLength(c.pglength), c.pageType)
            << (c.pglength ? c.pglength : "(missing)");
}

// Two units make one hundredth, so odd counts land on a half: 1001 gives 500.5 and then 501, and
// -3 gives -1.5 and then -2. Plain integer division would yield 500 and -1. The way back is an
// exact doubling.
TEST(CoverPaper, HundredthsRoundHalfAwayFromZero) {
    struct Case {
        int units;
        int hundredths;
    } cases[] = {{0, 0}, {1, 1}, {3, 2}, {1001, 501}, {1700, 850}, {-1, -1}, {-3, -2}, {-4, -2}};
    for (const Case& c : cases)
        EXPECT_EQ(coverHundredths(c.units), c.hundredths) << c.units;
    EXPECT_EQ(coverUnitsFromHundredths(97), 194);
}

TEST(CoverGrid, PreferencesText) {
    CCoverGrid grid{true, false, 0.5, 0.1};
    EXPECT_EQ(coverPreferencesText(grid).toStdString(), "1,0,5,1");
    // Spacings below a tenth are written as one tenth; float spacings do not lose a tenth.
    grid = {false, true, 0.01, double(0.7f)};
    // 0.01 inch is a tenth of a tenth and is raised to 1. 0.7f widened to double lies just below
    // 0.7, so truncating its tenfold would write 6.
    EXPECT_EQ(coverPreferencesText(grid).toStdString(), "0,1,1,7");
}

TEST(CoverGrid, PreferencesReadBack) {
    // Every field starts out different from the expected result, so one left unread would show.
    // The last spacing, 0, comes back as the smallest one, 0.1.
    CCoverGrid grid{false, true, 0.3, 0.3};
    ASSERT_TRUE(coverGridFromPreferences("1,0,5,0", grid));
    EXPECT_EQ(grid, (CCoverGrid{true, false, 0.5, 0.1}));

    // A refused text must leave the grid exactly as it was, with no field half read: too few
    // numbers, no numbers, or null.
    const CCoverGrid before{false, true, 0.3, 0.4};
    for (const char* unusable : {"", "1,0,5", "x,y,z,w"}) {
        grid = before;
        EXPECT_FALSE(coverGridFromPreferences(unusable, grid)) << unusable;
        EXPECT_EQ(grid, before) << unusable;
    }
    grid = before;
    EXPECT_FALSE(coverGridFromPreferences(nullptr, grid));
    EXPECT_EQ(grid, before);
}

// A length shown in any unit reads back as the very step it was, at every resolution the
// designer keeps (preference tenths, record hundredths, canvas 200ths), so that showing
// and re-reading never drifts.
TEST(LengthUnit, ShownLengthsReadBackAsTheirOwnStep) {
    for (const LengthUnit unit : {LengthUnit::Inch, LengthUnit::Centimetre, LengthUnit::Millimetre})
        for (const int perInch : {10, 100, 200})
            for (int count = 0; count <= 3000; ++count) {
                const QString shown = coverLengthText(count, perInch, unit);
                // The shown text may be rounded: one tenth of an inch is 2.54 mm, shown as "2.5",
                // which is 0.98 tenths and must read back as 1. The fatal assertion stops at the
                // first mismatch instead of reporting thousands.
                ASSERT_EQ(coverLengthCount(shown, perInch, unit), count)
                    << int(unit) << " " << perInch << " " << shown.toStdString();
            }
}

TEST(LengthUnit, TextsAndTypedLengths) {
    struct Shown {
        int tenths;
        LengthUnit unit;
        const char* text;
    } shown[] = {
        {84, LengthUnit::Inch, "8.4"},        {5, LengthUnit::Centimetre, "1.27"},
        {1, LengthUnit::Millimetre, "2.5"},   {60, LengthUnit::Millimetre, "152.4"},
        {10, LengthUnit::Centimetre, "2.54"},
    };
    for (const Shown& c : shown)
        EXPECT_EQ(coverLengthText(c.tenths, 10, c.unit), QString::fromUtf8(c.text)) << c.text;

    struct Typed {
        const char* text;
        LengthUnit unit;
        // Empty means the text is refused, which differs from 0, the reading of an empty text or a
        // lone point. Signs, commas and exponents are refused.
        std::optional<int> tenths;
    } typed[] = {
        {"8.49", LengthUnit::Inch, 84}, // inches truncate, as the preferences always read them
        {"2.3", LengthUnit::Inch, 23},
        {"21.3", LengthUnit::Centimetre, 84}, // metric goes to the nearest tenth of an inch
        {"6", LengthUnit::Millimetre, 2},
        {"", LengthUnit::Millimetre, 0},
        {".", LengthUnit::Centimetre, 0},
        {"-1", LengthUnit::Centimetre, std::nullopt},
        {"1,5", LengthUnit::Millimetre, std::nullopt},
        {"1e3", LengthUnit::Inch, std::nullopt},
    };
    // 21.3 cm is 83.86 tenths of an inch and goes to 84; 6 mm is 2.36 tenths and goes to 2. In
    // inches 8.49 is cut to 84, yet 2.3, which has no exact binary form, must still give 23.
    for (const Typed& c : typed)
        EXPECT_EQ(coverLengthCount(QString::fromUtf8(c.text), 10, c.unit), c.tenths) << c.text;

    EXPECT_EQ(coverLengthUnitFromNumber(2), LengthUnit::Millimetre);
    // An unknown unit number gives no value, unlike an unknown page type, which becomes Letter.
    EXPECT_EQ(coverLengthUnitFromNumber(3), std::nullopt);
}

} // namespace
