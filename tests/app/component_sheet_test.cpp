#include "ScriptedUiSeam.h"
#include "SheetControls.h"
#include "app/dialogs/ComponentFontPage.h"
#include "app/dialogs/ComponentPropSheet.h"
#include "client/enums.h"
#include "kit/ODEditProperties.h"
#include "model/CoverCanvas.h"
#include "model/CoverTestHost.h"
#include "model/ServerFontMapping.h"
#include "model/TextJustify.h"
#include "model/UsableFonts.h"
#include "model/render/CodePage.h"
#include "support/ImageInk.h"
#include "support/ScopedPalette.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

CCoverFont font(const char* face, int size) {
    CCoverFont f;
    f.face = QString::fromLatin1(face);
    f.pointSize = size;
    return f;
}

class ComponentSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.SetUpPage(true);
        for (const char* face : {"Times New Roman", "Arial", "Courier New"})
            mapping.Set(QString::fromLatin1(face), QString::fromLatin1(face));
        usable.Refresh(mapping, installed);
    }
    std::unique_ptr<CComponentPropSheet> Open(std::vector<CODComponent*> selection) {
        auto sheet = std::make_unique<CComponentPropSheet>(model, std::move(selection), mapping,
                                                           usable, installed, ui, unit);
        Show(sheet.get());
        return sheet;
    }
    static QStringList Tabs(const CComponentPropSheet& sheet) {
        QStringList tabs;
        for (int i = 0; i < sheet.Pages()->count(); ++i)
            tabs << sheet.Pages()->tabText(i);
        return tabs;
    }
    CODTextComponent* Label(const char* face = "Arial", int size = 12) {
        return static_cast<CODTextComponent*>(model.append(
            makeLabel(QStringLiteral("Label"), QRect(100, 100, 300, 60), font(face, size))));
    }
    CODComponent* Field(const char* face = "Courier New", int size = 10) {
        return model.append(makeField(QStringLiteral("To Name"), 0x0a02, QRect(100, 300, 300, 60),
                                      font(face, size)));
    }
    int UndoSteps() {
        int steps = 0;
        while (model.commandProcessor().undo())
            ++steps;
        return steps;
    }

    CCoverTestHost host;
    CTarnCoverModel model{host};
    CServerFontMapping mapping;
    CUsableFonts usable;
    CSystemFonts installed;
    CScriptedUiSeam ui;
    LengthUnit unit = LengthUnit::Inch;
};

TEST_F(ComponentSheetTest, PagesFollowTheSelection) {
    CODComponent* label = Label();
    CODComponent* field = Field();
    CODComponent* image = placeImage(model, QRect(400, 400, 60, 40));
    CODComponent* image2 = placeImage(model, QRect(600, 400, 60, 40));
    struct Case {
        const char* name;
        std::vector<CODComponent*> selection;
        const char* tabs;
    } cases[] = {
        {"one label", {label}, "Position, Size and Text|Fonts"},
        {"one field", {field}, "Position, Size and Text|Fonts"},
        {"one image", {image}, "Position, Size and Text|Aspect Ratio"},
        {"two images", {image, image2}, "Position, Size and Text|Aspect Ratio"},
        {"label and field", {label, field}, "Position, Size and Text|Fonts"},
        {"label and image", {label, image}, "Position, Size and Text|Fonts|Aspect Ratio"},
    };
    for (const Case& c : cases) {
        auto sheet = Open(c.selection);
        EXPECT_EQ(sheet->windowTitle().toStdString(), "Properties") << c.name;
        EXPECT_EQ(Tabs(*sheet).join(u'|').toStdString(), c.tabs) << c.name;
    }
    model.setReadOnly(true);
    auto sheet = Open({label});
    EXPECT_EQ(sheet->windowTitle().toStdString(), "Read Only Properties");
    EXPECT_FALSE(Control<QPlainTextEdit>(sheet.get(), 1001)->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(sheet.get(), 1144)->isEnabled());
    EXPECT_FALSE(sheet->FontPage()->isEnabled());
}

TEST_F(ComponentSheetTest, ASingleComponentsMeasuresAndText) {
    CODComponent* field = Field();
    auto sheet = Open({field});
    EXPECT_EQ(Control<QLineEdit>(sheet.get(), 1144)->text().toStdString(), "0.50");
    EXPECT_EQ(Control<QLineEdit>(sheet.get(), 1145)->text().toStdString(), "1.50");
    EXPECT_EQ(Control<QLineEdit>(sheet.get(), 1146)->text().toStdString(), "1.50");
    EXPECT_EQ(Control<QLineEdit>(sheet.get(), 1147)->text().toStdString(), "0.30");
    EXPECT_EQ(Control<QLabel>(sheet.get(), 1138)->text().toStdString(), "Inches");
    QPlainTextEdit* text = Control<QPlainTextEdit>(sheet.get(), 1001);
    EXPECT_FALSE(text->isEnabled());
    EXPECT_EQ(text->toPlainText(), field->typeText());
    EXPECT_FALSE(text->toPlainText().isEmpty());

    CODTextComponent* label = Label();
    auto labelSheet = Open({label});
    QPlainTextEdit* labelText = Control<QPlainTextEdit>(labelSheet.get(), 1001);
    EXPECT_TRUE(labelText->isEnabled());
    labelText->setFocus();
    labelText->selectAll();
    QTest::keyClicks(labelText, QStringLiteral("Sales"));
    ClickOn(labelSheet->OkButton());
    EXPECT_EQ(label->text().toStdString(), "Sales");
}

TEST_F(ComponentSheetTest, TypedPlaceAndSizeGoWithTheTextAsOneUndoStep) {
    CODTextComponent* label = Label();
    auto sheet = Open({label});
    TypeInto(Control<QLineEdit>(sheet.get(), 1144), QStringLiteral("1.5"));
    TypeInto(Control<QLineEdit>(sheet.get(), 1145), QStringLiteral("2.255"));
    TypeInto(Control<QLineEdit>(sheet.get(), 1146), QStringLiteral("2"));
    TypeInto(Control<QLineEdit>(sheet.get(), 1147), QStringLiteral("0.05"));
    QPlainTextEdit* text = Control<QPlainTextEdit>(sheet.get(), 1001);
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("Sales"));
    ClickOn(sheet->OkButton());
    EXPECT_EQ(label->bounds(), QRect(300, 451, 400, 10));
    EXPECT_EQ(label->text().toStdString(), "Sales");
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(label->bounds(), QRect(100, 100, 300, 60));
    EXPECT_EQ(label->text().toStdString(), "Label");
}

TEST_F(ComponentSheetTest, AMeasureThatLeavesThePageOrIsTooSmallIsRefusedWithTheReason) {
    const std::string outside = "Outside the page, which is 8.50 × 11.00 Inches";
    const std::string tooSmall = "Below the smallest size, 0.01 Inches";
    struct Case {
        const char* name;
        int id;
        const char* typed;
        const char* shown; // what the edit holds afterwards
        std::string tip;   // empty: none
    } cases[] = {
        {"right edge past the page", 1144, "7.5", "7.", outside},
        {"left of the page", 1144, "-1", "-", outside},
        {"below the page", 1145, "10.8", "10.", outside},
        {"too wide for its place", 1146, "8.1", "8.", outside},
        {"zeros on the way to a size", 1146, "0.0", "0.0", ""},
        {"a size below the smallest", 1147, "0.004", "0.00", tooSmall},
        {"no number", 1145, "1x", "1", ""},
    };
    for (const Case& c : cases) {
        auto sheet = Open({Label()});
        QToolTip::hideText();
        QLineEdit* edit = Control<QLineEdit>(sheet.get(), c.id);
        TypeInto(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text().toStdString(), c.shown) << c.name;
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string(), c.tip)
            << c.name;
    }
    // A measure left unfinished shows the one in force again, and nothing changes.
    CODTextComponent* label = Label();
    auto sheet = Open({label});
    QLineEdit* width = Control<QLineEdit>(sheet.get(), 1146);
    TypeInto(width, QStringLiteral("0"));
    Control<QLineEdit>(sheet.get(), 1147)->setFocus();
    EXPECT_EQ(width->text().toStdString(), "1.50");
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    ClickOn(sheet->OkButton());
    EXPECT_FALSE(model.commandProcessor().canUndo());
}

// In centimetres and millimetres the sheet shows every measure in that unit; a typed one
// goes to the nearest hundredth of an inch, what the record keeps, and shows again as it
// was typed.
TEST_F(ComponentSheetTest, MetricMeasuresShowAgainAsTyped) {
    struct Case {
        LengthUnit unit;
        const char* left;     // the label at 0.5 in
        const char* typed;    // into Left
        int units;            // what the label's left becomes
        const char* smallest; // the refusal of a size below the smallest
    } cases[] = {
        {LengthUnit::Centimetre, "1.3", "3.7", 292, "Below the smallest size, 0.03 cm"},
        {LengthUnit::Millimetre, "13", "37", 292, "Below the smallest size, 0.3 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        unit = c.unit;
        CODTextComponent* label = Label();
        auto sheet = Open({label});
        QLineEdit* left = Control<QLineEdit>(sheet.get(), 1144);
        EXPECT_EQ(left->text().toStdString(), c.left);
        EXPECT_EQ(Control<QLabel>(sheet.get(), 1138)->text(), coverLengthUnitSuffix(c.unit));
        TypeInto(left, QString::fromLatin1(c.typed));
        QToolTip::hideText();
        TypeInto(Control<QLineEdit>(sheet.get(), 1147), QStringLiteral("0.01"));
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string(),
                  c.smallest);
        ClickOn(sheet->OkButton());
        EXPECT_EQ(label->bounds().x(), c.units);
        EXPECT_EQ(label->bounds().x() % 2, 0) << "a whole hundredth of an inch";
        auto again = Open({label});
        EXPECT_EQ(Control<QLineEdit>(again.get(), 1144)->text().toStdString(), c.typed);
    }
}

TEST_F(ComponentSheetTest, SeveralComponentsMoveTogetherByTheirLeftAndTop) {
    CODComponent* label = Label(); // (100, 100) 300 × 60
    CODComponent* field = Field(); // (100, 300) 300 × 60
    const QRect caption = field->child(0)->bounds();
    auto sheet = Open({label, field});
    EXPECT_EQ(Control<QLineEdit>(sheet.get(), 1147)->text().toStdString(), "1.30");
    EXPECT_FALSE(Control<QLineEdit>(sheet.get(), 1146)->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(sheet.get(), 1147)->isEnabled());
    EXPECT_TRUE(Control<QPlainTextEdit>(sheet.get(), 1001)->toPlainText().isEmpty());
    // The extent is 1.30 in high: its bottom may reach the page's but not pass it.
    TypeInto(Control<QLineEdit>(sheet.get(), 1145), QStringLiteral("9.71"));
    EXPECT_EQ(Control<QLineEdit>(sheet.get(), 1145)->text().toStdString(), "9.7");
    TypeInto(Control<QLineEdit>(sheet.get(), 1144), QStringLiteral("2"));
    ClickOn(sheet->OkButton());
    EXPECT_EQ(label->bounds(), QRect(400, 1940, 300, 60));
    EXPECT_EQ(field->bounds(), QRect(400, 2140, 300, 60));
    EXPECT_EQ(field->child(0)->bounds(), caption.translated(300, 1840));
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(label->bounds(), QRect(100, 100, 300, 60));
    EXPECT_EQ(field->bounds(), QRect(100, 300, 300, 60));
}

TEST_F(ComponentSheetTest, ALockedPictureKeepsItsProportionsAndItsPlacementFollows) {
    CODComponent* image =
        model.append(coverNewRasterImage(makePicture(300, 150), QRect(200, 400, 300, 150)));
    model.ImagesAdded({image});
    auto sheet = Open({image});
    QLineEdit* width = Control<QLineEdit>(sheet.get(), 1146);
    QLineEdit* height = Control<QLineEdit>(sheet.get(), 1147);
    TypeInto(width, QStringLiteral("3"));
    EXPECT_EQ(height->text().toStdString(), "1.50");
    ClickOn(sheet->ApplyButton());
    EXPECT_EQ(image->bounds(), QRect(200, 400, 600, 300));
    EXPECT_EQ(model.PageSurface().Placements()[0].rect, QRect(200, 400, 600, 300));

    // Unlocked on its page, the other side stays.
    sheet->Pages()->setCurrentIndex(1);
    ClickOn(Control<QCheckBox>(sheet.get(), 1046));
    sheet->Pages()->setCurrentIndex(0);
    TypeInto(height, QStringLiteral("1"));
    EXPECT_EQ(width->text().toStdString(), "3"); // as typed: the height did not move it
    ClickOn(sheet->OkButton());
    EXPECT_EQ(image->bounds(), QRect(200, 400, 600, 200));
    EXPECT_EQ(model.PageSurface().Placements()[0].rect, QRect(200, 400, 600, 200));
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(image->bounds(), QRect(200, 400, 300, 150));
    EXPECT_EQ(model.PageSurface().Placements()[0].rect, QRect(200, 400, 300, 150));
}

TEST_F(ComponentSheetTest, TheLabelsTextRefusesCharactersOutsideTheCodePage) {
    CODTextComponent* label = Label();
    auto sheet = Open({label});
    QPlainTextEdit* text = Control<QPlainTextEdit>(sheet.get(), 1001);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    // U+10000 comes as its two halves in one key.
    for (const QString& key : {QStringLiteral("\u202E"), QStringLiteral("e"), QStringLiteral("vil"),
                               QStringLiteral("\U00010000"), QStringLiteral("\u20AC")})
        QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, key, Qt::NoModifier);
    EXPECT_EQ(QToolTip::text(), codePageProblem(QStringLiteral("\U00010000")));
    QGuiApplication::clipboard()->setText(QStringLiteral("\u4E2D"));
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QToolTip::text(), codePageProblem(QStringLiteral("\u4E2D")));
    ClickOn(sheet->OkButton());
    EXPECT_EQ(label->text(), QStringLiteral("Labelevil\u20AC"));
}

TEST_F(ComponentSheetTest, ScalableFontOffersTheFifteenSizesAndASample) {
    auto sheet = Open({Label("Times New Roman", 10)});
    QListWidget* fonts = Control<QListWidget>(sheet.get(), 1052);
    ASSERT_NE(fonts->currentItem(), nullptr);
    EXPECT_EQ(fonts->currentItem()->text().toStdString(), "Times New Roman");
    QComboBox* sizes = Control<QComboBox>(sheet.get(), 1054);
    QStringList texts;
    for (int i = 0; i < sizes->count(); ++i)
        texts << sizes->itemText(i);
    EXPECT_EQ(texts.join(u' ').toStdString(), "8 9 10 11 12 14 16 18 20 22 24 26 28 36 48");
    EXPECT_EQ(sizes->currentText().toStdString(), "10");
    QLabel* sample = Control<QLabel>(sheet.get(), 1055);
    EXPECT_EQ(sample->text().toStdString(), "AaBbCcDd");
    // The list shows the face by its own name, while the sample is drawn in a family with a
    // different name.
    EXPECT_EQ(sample->font().family().toStdString(), "Liberation Serif");
    EXPECT_EQ(Control<QListWidget>(sheet.get(), 1058)->currentItem()->text().toStdString(),
              "Regular");
}

TEST_F(ComponentSheetTest, TheFontSampleIsTheTextsColourOnWhitePaperOnADarkDesktop) {
    ScopedPalette desktop(ScopedPalette::dark());
    auto sheet = Open({Label("Arial", 12)});
    sheet->Pages()->setCurrentWidget(sheet->FontPage());
    QLabel* sample = Control<QLabel>(sheet.get(), 1055);
    QApplication::processEvents();
    const QImage shot = sample->grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_TRUE(hasInk(shot, shot.rect(), Qt::black));
}

TEST_F(ComponentSheetTest, MixedFacesShowNoFontAndKeepTheirFacesWhenSized) {
    CODComponent* label = Label("Arial", 12);
    CODComponent* field = Field("Courier New", 10);
    auto sheet = Open({label, field});
    QListWidget* fonts = Control<QListWidget>(sheet.get(), 1052);
    EXPECT_EQ(fonts->currentItem(), nullptr);
    // Tabbing through the list makes an item current without choosing a font.
    sheet->Pages()->setCurrentIndex(0);
    fonts->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_NE(fonts->currentItem(), nullptr) << "Qt made an item current";
    // The selection, not the current item, stands for a chosen font. If OK went by the current
    // item, both components would get that face and the face checks below would fail.
    EXPECT_TRUE(fonts->selectedItems().isEmpty());
    QComboBox* size = Control<QComboBox>(sheet.get(), 1054);
    EXPECT_TRUE(size->currentText().isEmpty()); // 12 and 10: mixed
    TypeInto(size->lineEdit(), QStringLiteral("20"));
    ClickOn(sheet->OkButton());
    EXPECT_FALSE(sheet->isVisible());
    // The field's child is checked as well, because a new size has to reach it along with its
    // parent.
    for (CODComponent* c : {label, field, field->child(0)})
        EXPECT_EQ(c->font().pointSize(), 20);
    EXPECT_EQ(label->font().faceName().toStdString(), "Arial");
    EXPECT_EQ(field->font().faceName().toStdString(), "Courier New");
    // One undo step covers both components, and undoing it gives each its own old size back, 12
    // and 10.
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(label->font().pointSize(), 12);
    EXPECT_EQ(field->font().pointSize(), 10);
}

TEST_F(ComponentSheetTest, TheFontsPageAlignsTheTextWithTheFontInOneUndoStep) {
    CODComponent* label = Label();
    CODComponent* field = Field();
    coverSetJustify(*label, JUS_RCLIP);
    auto sheet = Open({label, field});
    sheet->Pages()->setCurrentWidget(sheet->FontPage());
    QComboBox* alignment = sheet->FontPage()->findChild<QComboBox*>(QStringLiteral("alignment"));
    ASSERT_NE(alignment, nullptr);
    EXPECT_TRUE(alignment->isVisible());
    EXPECT_EQ(alignment->currentIndex(), -1) << "right and left: no choice";
    alignment->setFocus();
    QTest::keyClick(alignment, Qt::Key_Home);
    EXPECT_EQ(alignment->currentText().toStdString(), "Left");
    TypeInto(Control<QComboBox>(sheet.get(), 1054)->lineEdit(), QStringLiteral("14"));
    ClickOn(sheet->OkButton());
    EXPECT_EQ(coverJustifyOf(*label), JUS_LCLIP) << "cut at its box as it was";
    EXPECT_EQ(coverJustifyOf(*field), JUS_LFIT);
    EXPECT_EQ(label->font().pointSize(), 14);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(coverJustifyOf(*label), JUS_RCLIP);
    EXPECT_EQ(label->font().pointSize(), 12);

    // The same page for the preferences' default font has no alignment: new components
    // are left aligned.
    CComponentFontInfo defaults;
    defaults.face = QStringLiteral("Arial");
    defaults.pointSize = 10;
    defaults.enabled = true;
    CComponentFontPage preferencesPage(defaults, mapping, usable, installed, ui);
    Show(&preferencesPage);
    EXPECT_FALSE(preferencesPage.findChild<QComboBox*>(QStringLiteral("alignment"))->isVisible());
    EXPECT_EQ(preferencesPage.ChosenAlignment(), std::nullopt);
}

TEST_F(ComponentSheetTest, OkAfterApplyLeavesOneUndoStepForEverything) {
    CODTextComponent* label = Label("Arial", 12);
    auto sheet = Open({label});
    // Row 2 is the third face that SetUp puts into the mapping.
    Control<QListWidget>(sheet.get(), 1052)->setCurrentRow(2); // Courier New
    ClickOn(sheet->ApplyButton());
    EXPECT_EQ(label->font().faceName().toStdString(), "Courier New");
    // The applied font is already on the label but cannot be undone while the sheet is open. The
    // step appears when the sheet closes.
    EXPECT_FALSE(model.commandProcessor().canUndo()) << "Apply runs the change at once";
    sheet->Pages()->setCurrentIndex(0);
    QPlainTextEdit* text = Control<QPlainTextEdit>(sheet.get(), 1001);
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("New"));
    ClickOn(sheet->OkButton());
    // OK adds the new text to the font applied earlier; neither replaces the other.
    EXPECT_EQ(label->font().faceName().toStdString(), "Courier New");
    EXPECT_EQ(label->text().toStdString(), "New");
    EXPECT_TRUE(model.isModified());

    // The single step goes back to the state before the sheet was opened, past the Apply: Courier
    // New becomes Arial and "New" becomes "Label".
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(label->font().faceName().toStdString(), "Arial");
    EXPECT_EQ(label->text().toStdString(), "Label");
}

TEST_F(ComponentSheetTest, CancelAfterApplyKeepsTheAppliedChange) {
    CODTextComponent* label = Label("Arial", 12);
    auto sheet = Open({label});
    Control<QListWidget>(sheet.get(), 1058)->setCurrentRow(1); // Bold
    ClickOn(sheet->ApplyButton());
    EXPECT_EQ(label->font().weight(), 700);
    // Cancel closes the sheet without taking back what Apply has done. The applied weight of 700
    // stays and becomes an undo step that leads back to 400.
    ClickOn(sheet->CancelButton());
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(label->font().weight(), 700);
    EXPECT_TRUE(model.isModified());
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(label->font().weight(), 400);
}

TEST_F(ComponentSheetTest, ApplyWithNothingToApplyAndAnEmptySize) {
    CODTextComponent* label = Label();
    auto sheet = Open({label});
    // Typing the text it already has changes nothing.
    QPlainTextEdit* text = Control<QPlainTextEdit>(sheet.get(), 1001);
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("Label"));
    ClickOn(sheet->ApplyButton());
    // Apply counts differences, not keystrokes: the typed text equals the old one, so there is
    // nothing to apply and the user is told.
    EXPECT_EQ(ui.Texts(), QStringList{QStringLiteral("Error applying change")});

    // Texts returns everything logged so far, so the log is emptied before each part to leave just
    // that part's message.
    ui.ClearLog();
    sheet->Pages()->setCurrentIndex(1);
    QComboBox* size = Control<QComboBox>(sheet.get(), 1054);
    size->lineEdit()->setFocus();
    size->lineEdit()->selectAll();
    QTest::keyClick(size->lineEdit(), Qt::Key_Backspace);
    ClickOn(sheet->OkButton());
    // An empty size stops OK: the sheet stays open, the focus goes back to the size box and no
    // undo step is recorded.
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(ui.Texts(), QStringList{QStringLiteral("Must have a valid font size")});
    EXPECT_TRUE(size->lineEdit()->hasFocus());
    EXPECT_FALSE(model.commandProcessor().canUndo());

    // Leaving the empty box for another control of the page says so too.
    ui.ClearLog();
    Control<QListWidget>(sheet.get(), 1052)->setFocus(Qt::TabFocusReason);
    // Lets events queued by the focus change run before the message and the returned focus are
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(ui.Texts(), QStringList{QStringLiteral("Must have a valid font size")});
    EXPECT_TRUE(size->lineEdit()->hasFocus());
    // Cancel says nothing.
    ui.ClearLog();
    // The size box is still empty here, so the check that stopped OK must not run for Cancel.
    ClickOn(sheet->CancelButton());
    QApplication::processEvents();
    EXPECT_TRUE(ui.Texts().isEmpty());
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(ComponentSheetTest, AspectRatioLockAndReset) {
    CODComponent* image =
        model.append(coverNewRasterImage(makePicture(300, 150), QRect(200, 400, 900, 120)));
    model.ImagesAdded({image});
    auto sheet = Open({image});
    sheet->Pages()->setCurrentIndex(1);
    QCheckBox* lock = Control<QCheckBox>(sheet.get(), 1046);
    EXPECT_TRUE(lock->isChecked());
    ClickOn(lock);
    ClickOn(Control<QPushButton>(sheet.get(), 1047));
    ClickOn(sheet->OkButton());
    EXPECT_EQ(image->bounds(), QRect(200, 400, 300, 150));
    EXPECT_EQ(model.PageSurface().Placements()[0].rect, QRect(200, 400, 300, 150));
    EXPECT_EQ(image->intValue(kPropAspectRatio), 0);
    EXPECT_TRUE(image->allows(OD_EDIT_STRETCH));
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(image->bounds(), QRect(200, 400, 900, 120));
    EXPECT_EQ(model.PageSurface().Placements()[0].rect, QRect(200, 400, 900, 120));
}

} // namespace
