/*
 * Drives the User Preferences sheet through its real controls and checks what reaches the
 * preferences behind it. The fixture opens the sheet on a recording target, so a test sets up
 * preferences first, opens the sheet, clicks or types, then looks both at the controls and at what
 * the target was given. Controls are found by numeric id, and a page is made current before its
 * controls are used. Lengths and grid spacings are stored as whole tenths of an inch, so 2.4 in is
 * 24. OK, Apply and Cancel differ in what they write and in whether the sheet stays open.
 */
#include "ScriptedUiSeam.h"
#include "SheetControls.h"
#include "app/Preferences.h"
#include "app/PreferencesTarget.h"
#include "app/dialogs/ComponentFontPage.h"
#include "app/dialogs/UpDown.h"
#include "app/dialogs/UserDefaultGridPropPage.h"
#include "app/dialogs/UserDefaultPropPage.h"
#include "app/dialogs/UserDefaultPropSheet.h"
#include "model/ServerFontMapping.h"
#include "model/UsableFonts.h"
#include "support/ImageInk.h"
#include "support/ScopedPalette.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Compares field by field so that a test can hold a whole snapshot against the preferences after
// Cancel. A field takes part only if it is listed here; one added to CPreferences needs its own
// term before that comparison can notice a change to it.
bool operator==(const CPreferences& a, const CPreferences& b) {
    return a.fontFace == b.fontFace && a.italic == b.italic && a.bold == b.bold &&
           a.size == b.size && a.wizard == b.wizard && a.pageType == b.pageType &&
           a.tagPlacement == b.tagPlacement && a.textWidth == b.textWidth &&
           a.vertGrid == b.vertGrid && a.horizGrid == b.horizGrid && a.visible == b.visible &&
           a.snapOn == b.snapOn;
}

// Stands in for the application behind the sheet. It keeps one live set of preferences and logs
// the apply calls in order, so a test can tell a value that was stored from one that was also
// applied, and count how often.
class RecordingTarget : public CPreferencesTarget {
public:
    // Hands out the member itself, so what the sheet writes through the reference is what the
    // tests read afterwards.
    CPreferences& Preferences() override { return preferences; }
    // Stores the number as well as logging the call, so the preference follows the applied page
    // type.
    void ApplyPageType(CoverPageType pageType) override {
        preferences.pageType = coverPageTypeNumber(pageType);
        pageTypes.push_back(pageType);
    }
    // Only logs. The grid fields in the preferences are left alone here, which is why the tests
    // check them separately from the logged call. Spacings arrive in inches: a stored 5 comes as
    // 0.5.
    void ApplyGrid(bool visible, bool snap, double h, double v) override {
        grids.push_back({visible, snap, h, v});
    }

    struct Grid {
        bool visible, snap;
        double h, v;
    };
    CPreferences preferences;
    std::vector<CoverPageType> pageTypes;
    std::vector<Grid> grids;
};

class PreferencesSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Page type 1 is Letter, the starting point for tests that choose nothing else; 3 is A4.
        target.preferences.pageType = 1;
        for (const char* face : {"Times New Roman", "Arial", "Courier New"})
            mapping.Set(QString::fromLatin1(face), QString::fromLatin1(face));
        // Must follow the loop above, because the usable fonts are worked out from the mapping.
        // The three faces mapped there are the three rows the font page lists.
        usable.Refresh(mapping, installed);
    }
    // The controls are preset from the target's preferences on opening, so a test changes those
    // before calling this. The caller owns the sheet, and as a local of the test it goes before
    // the fixture members it was built on.
    std::unique_ptr<CUserDefaultPropSheet> Open() {
        auto sheet =
            std::make_unique<CUserDefaultPropSheet>(target, mapping, usable, installed, ui);
        Show(sheet.get());
        return sheet;
    }
    void Click(QWidget* widget) { ClickOn(widget); }

    RecordingTarget target;
    CServerFontMapping mapping;
    CUsableFonts usable;
    CSystemFonts installed;
    CScriptedUiSeam ui;
};

TEST_F(PreferencesSheetTest, ThreePagesInOrderWithTheSheetsButtons) {
    auto sheet = Open();
    EXPECT_EQ(sheet->windowTitle().toStdString(), "User Preferences");
    QTabWidget* tabs = sheet->Pages();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0).toStdString(), "User Defaults");
    EXPECT_EQ(tabs->tabText(1).toStdString(), "Grid Properties");
    EXPECT_EQ(tabs->tabText(2).toStdString(), "Fonts");
    // Nothing has been changed yet, so there is nothing to apply.
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    EXPECT_TRUE(sheet->HelpButton()->isVisible());
    // Preset from the preferences: 1.0 in, Separate, Letter; the grid 0.1 in both ways.
    EXPECT_EQ(Control<QLineEdit>(sheet.get(), 1032)->text().toStdString(), "1.0");
    EXPECT_TRUE(Control<QRadioButton>(sheet.get(), 1025)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(sheet.get(), 1028)->isChecked());
    EXPECT_EQ(Control<QLineEdit>(sheet.get(), 1020)->text().toStdString(), "0.1");
    EXPECT_TRUE(Control<QCheckBox>(sheet.get(), 1018)->isChecked());
}

// Each keystroke is judged by the text it would produce, and a refused one leaves the edit as it
// was. Typing 8.5 on Letter stops at "8." because the limit there is 8.4, while on A4 it is 8.1.
// When the very first character is refused, as with "-" or a grid spacing of 7, the preset value
// remains.
TEST_F(PreferencesSheetTest, TypedValuesAreRefusedInPlace) {
    struct Case {
        const char* name;
        int pageType;
        int edit;
        const char* typed;
        const char* shown; // what the edit holds afterwards
    } cases[] = {
        {"8.5 on Letter", 1, 1032, "8.5", "8."}, {"8.4 on Letter", 1, 1032, "8.4", "8.4"},
        {"8.2 on A4", 3, 1032, "8.2", "8."},     {"8.1 on A4", 3, 1032, "8.1", "8.1"},
        {"no lower limit", 1, 1032, "0", "0"},   {"not a number", 1, 1032, "1x", "1"},
        {"no sign", 1, 1032, "-", "1.0"},        {"grid 0.5", 1, 1020, "0.5", "0.5"},
        {"grid 7", 1, 1021, "7", "0.1"},         {"grid 6.1", 1, 1020, "6.1", "6."},
        {"grid 0.0", 1, 1020, "0.0", "0."},
    };
    for (const Case& c : cases) {
        target.preferences.pageType = std::uint32_t(c.pageType);
        // A fresh sheet for each case, so that it is preset again and takes up the page type just
        // set.
        auto sheet = Open();
        // Edit 1032 is on the first page, the two grid edits on the second.
        sheet->Pages()->setCurrentIndex(c.edit == 1032 ? 0 : 1);
        QLineEdit* edit = Control<QLineEdit>(sheet.get(), c.edit);
        TypeInto(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text().toStdString(), c.shown) << c.name;
    }
}

TEST_F(PreferencesSheetTest, OkAppliesEveryPage) {
    auto sheet = Open();
    Click(Control<QRadioButton>(sheet.get(), 1030)); // A4
    Click(Control<QRadioButton>(sheet.get(), 1026)); // Prepend
    TypeInto(Control<QLineEdit>(sheet.get(), 1032), QStringLiteral("2.3"));
    // The spin follows the typed text in tenths, so 2.3 puts it at 23 and the click below goes on
    // to 24 instead of stepping from the old 1.0.
    EXPECT_EQ(Control<CUpDown>(sheet.get(), 1024)->Position(), 23);
    Click(Control<CUpDown>(sheet.get(), 1024)->UpButton()); // on from the typed length
    EXPECT_EQ(Control<QLineEdit>(sheet.get(), 1032)->text().toStdString(), "2.4");
    sheet->Pages()->setCurrentIndex(1);
    TypeInto(Control<QLineEdit>(sheet.get(), 1020), QStringLiteral("0.5"));
    // The vertical spacing starts at 0.1, so one step up gives 0.2, stored as 2.
    Click(Control<CUpDown>(sheet.get(), 1023)->UpButton());
    Click(Control<QCheckBox>(sheet.get(), 1019)); // snap off
    EXPECT_TRUE(sheet->ApplyButton()->isEnabled());
    Click(sheet->OkButton());

    EXPECT_FALSE(sheet->isVisible());
    const CPreferences& p = target.preferences;
    // One entry exactly: the page type is applied once, not once per page of the sheet.
    EXPECT_EQ(target.pageTypes, std::vector<CoverPageType>{CoverPageType::A4});
    EXPECT_EQ(p.tagPlacement, 1u);
    EXPECT_EQ(p.textWidth, 24u);
    EXPECT_EQ(p.horizGrid, 5u);
    EXPECT_EQ(p.vertGrid, 2u);
    EXPECT_EQ(p.snapOn, 0u);
    EXPECT_EQ(p.visible, 1u);
    ASSERT_EQ(target.grids.size(), 1u);
    EXPECT_DOUBLE_EQ(target.grids[0].h, 0.5);
    EXPECT_DOUBLE_EQ(target.grids[0].v, 0.2);
    EXPECT_FALSE(target.grids[0].snap);
    EXPECT_EQ(p.fontFace.toStdString(), "Times New Roman"); // the font page was not touched
}

TEST_F(PreferencesSheetTest, ChoosingA4BringsTheLengthWithinIt) {
    // 84 is the longest length Letter allows, so the switch to A4, whose limit is 81, has to
    // shorten it.
    target.preferences.textWidth = 84;
    auto sheet = Open();
    CUpDown* spin = Control<CUpDown>(sheet.get(), 1024);
    EXPECT_EQ(spin->Highest(), 84);
    Click(Control<QRadioButton>(sheet.get(), 1030));
    EXPECT_EQ(spin->Highest(), 81);
    EXPECT_EQ(Control<QLineEdit>(sheet.get(), 1032)->text().toStdString(), "8.1");
    // The spin stays in its range.
    Click(spin->UpButton());
    EXPECT_EQ(Control<QLineEdit>(sheet.get(), 1032)->text().toStdString(), "8.1");
}

TEST_F(PreferencesSheetTest, CancelAfterChangesKeepsEveryPreference) {
    // A copy taken before the sheet opens, since the sheet works on the live preferences.
    const CPreferences before = target.preferences;
    auto sheet = Open();
    Click(Control<QRadioButton>(sheet.get(), 1029));
    TypeInto(Control<QLineEdit>(sheet.get(), 1032), QStringLiteral("3"));
    sheet->Pages()->setCurrentIndex(1);
    Click(Control<QCheckBox>(sheet.get(), 1018));
    TypeInto(Control<QLineEdit>(sheet.get(), 1021), QStringLiteral("1.5"));
    sheet->Pages()->setCurrentIndex(2);
    // Row 1 is Arial, so this is a real change from Times New Roman and all three pages have
    // something to discard.
    Control<QListWidget>(sheet.get(), 1052)->setCurrentRow(1);
    Click(sheet->CancelButton());
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(target.preferences == before);
    EXPECT_TRUE(target.pageTypes.empty());
    EXPECT_TRUE(target.grids.empty());
}

TEST_F(PreferencesSheetTest, ApplyWithTheGridPageUntouchedKeepsTheGrid) {
    // Values unlike the defaults, so a grid page that wrote back presets of its own would show.
    target.preferences.horizGrid = 3;
    target.preferences.vertGrid = 4;
    target.preferences.visible = 0;
    auto sheet = Open();
    TypeInto(Control<QLineEdit>(sheet.get(), 1032), QStringLiteral("5"));
    Click(sheet->ApplyButton());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    EXPECT_EQ(target.preferences.textWidth, 50u);
    EXPECT_EQ(target.preferences.horizGrid, 3u);
    EXPECT_EQ(target.preferences.vertGrid, 4u);
    EXPECT_EQ(target.preferences.visible, 0u);
    // The grid is applied even though its page was never opened, but with the stored values: 3
    // arrives as 0.3.
    ASSERT_EQ(target.grids.size(), 1u);
    EXPECT_DOUBLE_EQ(target.grids[0].h, 0.3);
    EXPECT_FALSE(target.grids[0].visible);
}

// In millimetres a spacing can be typed digit by digit although its first digit is below
// the smallest spacing; left below it, the edit shows the spacing in force again.
TEST_F(PreferencesSheetTest, MetricSpacingsAreTypedDigitByDigit) {
    target.preferences.units = LengthUnit::Millimetre;
    auto sheet = Open();
    sheet->Pages()->setCurrentIndex(1);
    QLineEdit* horizontal = Control<QLineEdit>(sheet.get(), 1020);
    QLineEdit* vertical = Control<QLineEdit>(sheet.get(), 1021);
    TypeInto(horizontal, QStringLiteral("12.7"));
    EXPECT_EQ(horizontal->text().toStdString(), "12.7");
    TypeInto(vertical, QStringLiteral("1"));
    EXPECT_EQ(vertical->text().toStdString(), "1");
    // Leaving the vertical edit is what ends the entry. The 1 mm is below the smallest spacing,
    // 0.1 in or 2.54 mm, so the spacing in force returns, shown as 2.5.
    horizontal->setFocus();
    EXPECT_EQ(vertical->text().toStdString(), "2.5");
    TypeInto(vertical, QStringLiteral("160"));
    EXPECT_EQ(vertical->text().toStdString(), "16") << "above 152.4 mm is refused";
    Click(sheet->OkButton());
    // 12.7 mm is exactly 0.5 in, stored as 5.
    EXPECT_EQ(target.preferences.horizGrid, 5u);
    // 16 / 25.4 is about 0.63 in, which rounds to 6 tenths.
    EXPECT_EQ(target.preferences.vertGrid, 6u) << "16 mm is nearest 0.6 in";
}

TEST_F(PreferencesSheetTest, TheFontPageSetsTheDefaultFont) {
    auto sheet = Open();
    sheet->Pages()->setCurrentIndex(2);
    QListWidget* fonts = Control<QListWidget>(sheet.get(), 1052);
    ASSERT_EQ(fonts->count(), 3);
    EXPECT_EQ(fonts->currentItem()->text().toStdString(), "Times New Roman");
    fonts->setCurrentRow(1);
    EXPECT_EQ(fonts->currentItem()->text().toStdString(), "Arial");
    QListWidget* styles = Control<QListWidget>(sheet.get(), 1058);
    QStringList styleTexts;
    for (int i = 0; i < styles->count(); ++i)
        styleTexts << styles->item(i)->text();
    EXPECT_EQ(styleTexts.join(u',').toStdString(), "Regular,Bold,Italic,Bold Italic");
    // Row 1 is Bold in the order just checked, hence bold 1 and italic 0 at the end.
    styles->setCurrentRow(1);
    QComboBox* size = Control<QComboBox>(sheet.get(), 1054);
    size->setCurrentIndex(size->findText(QStringLiteral("14")));
    QLabel* sample = Control<QLabel>(sheet.get(), 1055);
    EXPECT_EQ(sample->text().toStdString(), "AaBbCcDd");
    // The sample is drawn with the installed face that serves for Arial, while the preference
    // saved below keeps the name Arial.
    EXPECT_EQ(sample->font().family().toStdString(), "Liberation Sans");
    EXPECT_TRUE(sample->font().bold());
    EXPECT_EQ(sample->font().pointSize(), 14);
    Click(sheet->OkButton());
    EXPECT_EQ(target.preferences.fontFace.toStdString(), "Arial");
    EXPECT_EQ(target.preferences.size, 14u);
    EXPECT_EQ(target.preferences.bold, 1u);
    EXPECT_EQ(target.preferences.italic, 0u);
}

TEST_F(PreferencesSheetTest, TheFontSampleIsDrawnInTheDesktopsTextColour) {
    for (const ScopedPalette::Desktop& desktop : ScopedPalette::desktops()) {
        // Declared before the sheet, so the sheet is built under this palette and destroyed before
        // the palette goes out of scope.
        ScopedPalette palette(desktop.palette);
        auto sheet = Open();
        sheet->Pages()->setCurrentIndex(2);
        QLabel* sample = Control<QLabel>(sheet.get(), 1055);
        QApplication::processEvents();
        const QImage shot = sample->grab().toImage();
        EXPECT_TRUE(hasInk(shot, shot.rect(), desktop.palette.color(QPalette::WindowText)))
            << desktop.name;
        // Magenta must not show under any of the desktops, whatever their text colour.
        EXPECT_FALSE(hasInk(shot, shot.rect(), Qt::magenta)) << desktop.name;
    }
}

} // namespace
