// The small dialogs as a user meets them: real widgets on the offscreen platform, clicked
// and typed into with QTest, messages answered by the scripted UI seam.
#include "DialogTesting.h"
#include "ScriptedUiSeam.h"
#include "app/dialogs/AboutDlg.h"
#include "app/dialogs/CoverOptionsDlg.h"
#include "app/dialogs/GridDlg.h"
#include "app/dialogs/NewFromTemplateDlg.h"
#include "app/dialogs/PageSizeDlg.h"
#include "app/dialogs/UpDown.h"
#include "app/dialogs/ZoomDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Names the widget type once, so the tests can ask a radio button for isChecked() and text()
// without repeating the template argument.
QRadioButton* Radio(QDialog& dialog, const char* name) {
    return Control<QRadioButton>(dialog, name);
}

// A click where the user aims: on a radio's or check box's indicator, a push button's
// middle.
void Click(QDialog& dialog, const char* name) {
    QWidget* control = Control(dialog, name);
    // A layout can stretch a radio button or check box well past its label, and Qt ignores a click
    // out there. So these are clicked 6 pixels from the left edge at half height, on the
    // indicator, while other controls take the click in the middle.
    const bool indicator =
        qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control);
    QTest::mouseClick(control, Qt::LeftButton, {},
                      indicator ? QPoint(6, control->height() / 2) : control->rect().center());
}

// The dialog's controls (object names "id…") in the order Tab visits them.
QStringList TabOrder(QDialog& dialog) {
    QStringList names;
    QWidget* first = dialog.nextInFocusChain();
    // Qt's focus chain is a ring that leads back through the dialog itself, so the walk ends when
    // the next widget would be the first one again; without that test it would never stop.
    for (QWidget* w = first; w != nullptr; w = w->nextInFocusChain()) {
        // The chain also holds labels, inner widgets and the dialog. Only names starting with "id"
        // that accept Tab are kept; whether a control is enabled or visible plays no part.
        if (w->objectName().startsWith(QLatin1String("id")) && w->focusPolicy() & Qt::TabFocus)
            names << w->objectName();
        if (w->nextInFocusChain() == first)
            break;
    }
    return names;
}

// Focus and keyboard tests need an active window, so this waits until the dialog has become one.
// ASSERT_TRUE needs a void function and leaves only this helper: after a failure the calling test
// still runs on.
void ShowActive(QDialog& dialog) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Every dialog: its caption, OK as the default button, Escape as Cancel, the tab order.
TEST(SmallDialogs, CaptionsDefaultButtonEscapeAndTabOrder) {
    CScriptedUiSeam ui;
    // The table below holds pointers to these dialogs, so they have to outlive the loop.
    CPageSizeDlg pageSize(CoverPageType::Letter);
    CCoverOptionsDlg options;
    CZoomDlg zoom(CZoomRequest{}, ui);
    CGridDlg grid(CGridValues{}, ui);
    CAboutDlg about;
    const struct {
        QDialog* dialog;
        const char* caption;
        const char* objectName;
        QStringList tabOrder;
    } cases[] = {
        {&pageSize,
         "Page Size",
         "IDD_152",
         {"id1000", "id1001", "id1002", "id1", "id2", "id57670"}},
        {&options,
         "Cover Page Options",
         "IDD_251",
         {"id1037", "id1033", "id1034", "id1036", "id1", "id2"}},
        {&zoom,
         "Zoom",
         "IDD_252",
         {"id1038", "id1039", "id1040", "id1041", "id1045", "id1044", "id1042", "id1", "id2",
          "id57670"}},
        {&grid,
         "Grid Properties",
         "IDD_249",
         {"id1018", "id1019", "id1020", "id1021", "id1", "id2"}},
        {&about, "About Quillard", "IDD_100", {"id1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.dialog->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(c.dialog->objectName(), QString::fromLatin1(c.objectName));
        auto* ok = Control<QPushButton>(*c.dialog, "id1");
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_TRUE(ok->isDefault());
        // Read before the dialog is shown, because Qt takes Tab focus from the other radio buttons
        // of an exclusive group once one of them gains the focus. A later reading could miss some
        // of the ids.
        EXPECT_EQ(TabOrder(*c.dialog), c.tabOrder);
        ShowActive(*c.dialog);
        QTest::keyClick(c.dialog, Qt::Key_Escape);
        EXPECT_EQ(c.dialog->result(), QDialog::Rejected);
        // A QDialog's result is Rejected from the start, so it is the dialog being hidden that
        // proves Escape closed it.
        EXPECT_FALSE(c.dialog->isVisible());
    }
    // Zoom and Grid were given the seam, and leaving them with Escape must not have raised a
    // message.
    EXPECT_TRUE(ui.Log().empty());
}

// Each case opens the dialog on a stored number, checks which radio button is on, clicks at most
// one other and then OK. For example, preset 1 opens with id1000 checked, a click on id1002 moves
// the choice, and the page type equals that of number 3.
TEST(PageSizeDialog, PresetAndChoice) {
    const struct {
        const char* name;
        std::uint32_t preset;         // as the preference stores it
        const char* checkedAtOpening; // null: none
        const char* click;            // null: OK without a choice
        std::uint32_t expected;
    } cases[] = {
        {"no page type opens with nothing checked and stays none", 0, nullptr, nullptr, 0},
        {"Legal preset kept", 2, "id1001", nullptr, 2},
        {"A4 chosen over Letter", 1, "id1000", "id1002", 3},
        {"Letter chosen over A4", 3, "id1002", "id1000", 1},
        {"Legal chosen from nothing", 0, nullptr, "id1001", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Preset and expected result go through the same conversion, so the table can hold the
        // plain stored numbers, including 0 for no page type.
        CPageSizeDlg dialog(coverPageTypeFromNumber(c.preset));
        ShowActive(dialog);
        for (const char* radio : {"id1000", "id1001", "id1002"}) {
            // The null test has to come first, since strcmp must not be given a null pointer. With
            // null, all three buttons are expected to be unchecked.
            const bool checked = c.checkedAtOpening && std::strcmp(radio, c.checkedAtOpening) == 0;
            EXPECT_EQ(Radio(dialog, radio)->isChecked(), checked) << radio;
        }
        if (c.click)
            Click(dialog, c.click);
        Click(dialog, "id1");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.PageType(), coverPageTypeFromNumber(c.expected));
    }
    // Captions can be read from a dialog that was never shown, so this one needs no window.
    CPageSizeDlg labels(CoverPageType::Letter);
    EXPECT_EQ(Radio(labels, "id1000")->text(), QStringLiteral("Letter"));
    EXPECT_EQ(Radio(labels, "id1001")->text(), QStringLiteral("Legal"));
    EXPECT_EQ(Radio(labels, "id1002")->text(), QStringLiteral("A4"));
    EXPECT_EQ(Control<QPushButton>(labels, "id57670")->text(), QStringLiteral("Help"));
}

TEST(CoverOptionsDialog, OpensOnCreateNewAndReturnsTheChoice) {
    const struct {
        const char* click; // null: keep the preset
        bool tickBox;
        CoverOption expected;
    } cases[] = {
        {nullptr, false, CoverOption::CreateNew},
        {"id1037", true, CoverOption::OpenTemplate},
        {"id1033", false, CoverOption::OpenExisting},
    };
    for (const auto& c : cases) {
        // The dialog takes no preset, so a new one per case must open on id1034 with the box
        // clear, whatever the case before it chose.
        CCoverOptionsDlg dialog;
        ShowActive(dialog);
        EXPECT_TRUE(Radio(dialog, "id1034")->isChecked());
        EXPECT_FALSE(Radio(dialog, "id1037")->isChecked());
        EXPECT_FALSE(Radio(dialog, "id1033")->isChecked());
        EXPECT_FALSE(Control<QCheckBox>(dialog, "id1036")->isChecked());
        if (c.click)
            Click(dialog, c.click);
        if (c.tickBox)
            Click(dialog, "id1036"); // "&Don't show this again"
        Click(dialog, "id1");
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Values().choice, c.expected);
        // The box is reported apart from the radio choice: in the second case both change, in the
        // others it stays clear.
        EXPECT_EQ(dialog.Values().dontShowAgain, c.tickBox);
    }
    CCoverOptionsDlg labels;
    EXPECT_EQ(Radio(labels, "id1037")->text(), QStringLiteral("&Open template cover page"));
    EXPECT_EQ(Radio(labels, "id1033")->text(), QStringLiteral("O&pen an existing cover page"));
    EXPECT_EQ(Radio(labels, "id1034")->text(), QStringLiteral("&Create a new cover page"));
    EXPECT_EQ(Control<QCheckBox>(labels, "id1036")->text(),
              QStringLiteral("&Don't show this again"));
}

// The stored numbers 0 to 5 each check their own radio button; numbers outside that, such as 9 and
// -1, fall back to 100 %. The current percent reaches the edit only for choice 4: with 150
// current, choice 1 shows 75, while choices 0 and 5 show 100.
TEST(ZoomDialog, OpeningFollowsTheChoice) {
    const struct {
        int choice;
        int current;
        const char* checked;
        const char* shown;
        bool editable;
    } cases[] = {
        {4, 150, "id1044", "150", true},  {1, 150, "id1040", "75", false},
        {2, 150, "id1039", "100", false}, {3, 150, "id1038", "200", false},
        {0, 150, "id1041", "100", false}, {5, 150, "id1045", "100", false},
        {9, 150, "id1039", "100", false}, {-1, 40, "id1039", "100", false},
    };
    CScriptedUiSeam ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        CZoomDlg dialog(CZoomRequest{c.choice, 5, 1500, c.current}, ui);
        EXPECT_TRUE(Radio(dialog, c.checked)->isChecked());
        auto* edit = Control<QLineEdit>(dialog, "id1042");
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(edit->isEnabled(), c.editable);
        // The arrows beside the edit are enabled and disabled together with it.
        EXPECT_EQ(Control(dialog, "id1043")->isEnabled(), c.editable);
    }
}

// The percent handed back is what stands in the edit, not the percent of the chosen button.
// Opening on choice 2 puts 100 there, so choosing 200 % returns Percent200 with percent 100, and a
// caller has to look at the choice first.
TEST(ZoomDialog, AnswersInTheCallersOrder) {
    const struct {
        const char* name;
        int choice;
        std::vector<const char*> clicks;
        const char* typed; // null: leave the edit
        ZoomChoice expected;
        int percent;
    } cases[] = {
        {"150 % then 100 % gives 100 % with 150 left in the edit",
         4,
         {"id1039"},
         nullptr,
         ZoomChoice::Percent100,
         150},
        {"custom typed", 2, {"id1044"}, "250", ZoomChoice::Custom, 250},
        {"custom beyond the range is given as typed", 4, {}, "3000", ZoomChoice::Custom, 3000},
        {"zoom to width", 2, {"id1045"}, nullptr, ZoomChoice::ToWidth, 100},
        {"zoom to height", 2, {"id1041"}, nullptr, ZoomChoice::ToHeight, 100},
        {"200 %", 2, {"id1038"}, nullptr, ZoomChoice::Percent200, 100},
        {"custom then 75 %", 4, {"id1044", "id1040"}, nullptr, ZoomChoice::Percent75, 150},
    };
    CScriptedUiSeam ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZoomDlg dialog(CZoomRequest{c.choice, 5, 1500, 150}, ui);
        ShowActive(dialog);
        // The clicks come before the typing because the edit takes keys only while the custom
        // button is checked; "custom typed" opens on 100 % with the edit disabled.
        for (const char* radio : c.clicks)
            Click(dialog, radio);
        auto* edit = Control<QLineEdit>(dialog, "id1042");
        EXPECT_EQ(edit->isEnabled(), Radio(dialog, "id1044")->isChecked());
        if (c.typed) {
            // Selecting the text first makes the typed digits replace the old number instead of
            // being added to it.
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        }
        Click(dialog, "id1");
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Values().choice, c.expected);
        EXPECT_EQ(dialog.Values().percent, c.percent);
    }
    // None of the cases may raise a message, not even 3000, which lies above the 1500 in the
    // request: that limit binds the arrows, not the typing.
    EXPECT_TRUE(ui.Log().empty());
}

TEST(ZoomDialog, ArrowsStepTheEditAndAnEmptyEditIsRefused) {
    CScriptedUiSeam ui;
    // Starting at 1499, one below the top, the first step up reaches 1500 and the second has
    // nowhere to go.
    CZoomDlg dialog(CZoomRequest{4, 5, 1500, 1499}, ui);
    ShowActive(dialog);
    auto* edit = Control<QLineEdit>(dialog, "id1042");
    auto* spin = Control<CUpDown>(dialog, "id1043");
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("1500"));
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("1500")) << "the range ends at the highest percent";
    edit->setFocus();
    // The Up and Down keys pressed in the edit step the number just as the arrow buttons do.
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), QStringLiteral("1499"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("4x2"));
    EXPECT_EQ(edit->text(), QStringLiteral("42")) << "digits only";
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QStringLiteral("43")) << "the arrows step from what was typed";

    // With nothing in the edit, OK shows one message, leaves the dialog open and puts the focus
    // back in the edit, ready for typing.
    edit->clear();
    Click(dialog, "id1");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.Texts(), QStringList{QStringLiteral("Please enter a positive integer.")});
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST(GridDialog, OpensWithTheValuesAndGivesThemBack) {
    CScriptedUiSeam ui;
    // Spacings are held as whole tenths of an inch, so 5 appears as 0.5 and 60 as 6.0. The arrows
    // run from 1 to 60, which puts the vertical spacing at its top from the start.
    CGridDlg dialog(CGridValues{true, false, 5, 60}, ui);
    ShowActive(dialog);
    EXPECT_TRUE(Control<QCheckBox>(dialog, "id1018")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "id1019")->isChecked());
    auto* horizontal = Control<QLineEdit>(dialog, "id1020");
    auto* vertical = Control<QLineEdit>(dialog, "id1021");
    EXPECT_EQ(horizontal->text(), QStringLiteral("0.5"));
    EXPECT_EQ(vertical->text(), QStringLiteral("6.0"));
    EXPECT_EQ(Control<CUpDown>(dialog, "id1022")->Position(), 5);
    EXPECT_EQ(Control<CUpDown>(dialog, "id1023")->Lowest(), 1);
    EXPECT_EQ(Control<CUpDown>(dialog, "id1023")->Highest(), 60);

    QTest::mouseClick(Control<CUpDown>(dialog, "id1022")->UpButton(), Qt::LeftButton);
    EXPECT_EQ(horizontal->text(), QStringLiteral("0.6"));
    // Already at 60, so the step up must leave the text at 6.0.
    QTest::mouseClick(Control<CUpDown>(dialog, "id1023")->UpButton(), Qt::LeftButton);
    EXPECT_EQ(vertical->text(), QStringLiteral("6.0"));
    Click(dialog, "id1019");
    Click(dialog, "id1018");
    // The buddy is what lets the label's Alt+V shortcut move the focus to the vertical edit.
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("verticalLabel"))->buddy(), vertical);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("verticalLabel"))->text(),
              QStringLiteral("&Vertical"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("horizontalLabel"))->text(),
              QStringLiteral("&Horizontal:"));
    vertical->setFocus();
    vertical->selectAll();
    QTest::keyClicks(vertical, QStringLiteral("2.3"));
    Click(dialog, "id1");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const CGridValues values = dialog.Values();
    EXPECT_FALSE(values.visible);
    EXPECT_TRUE(values.snap);
    EXPECT_EQ(values.horizontal, 6);
    // 2.3 has no exact binary form, so ten times it, simply cut to a whole number, can end up one
    // too low.
    EXPECT_EQ(values.vertical, 23) << "2.3 inches are 23 tenths, not 22";
    EXPECT_TRUE(ui.Log().empty());
}

// Leaving the edit with Tab sets off the check. The limits themselves, 0.1 and 6, pass; values
// just outside, letters and an empty edit are refused.
TEST(GridDialog, SpacingOutsideTheRangeKeepsTheFocus) {
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {
        {"0.05", true}, {"6.1", true}, {"abc", true},   {"", true},
        {"0.1", false}, {"6", false},  {"0.15", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new seam for each case starts with an empty log, so a message from one case can't be
        // counted in the next.
        CScriptedUiSeam ui;
        CGridDlg dialog(CGridValues{}, ui);
        ShowActive(dialog);
        auto* horizontal = Control<QLineEdit>(dialog, "id1020");
        horizontal->setFocus();
        horizontal->clear();
        QTest::keyClicks(horizontal, QString::fromLatin1(c.typed));
        QTest::keyClick(horizontal, Qt::Key_Tab);
        // Lets events that are still queued run before the messages and the focus are looked at.
        QApplication::processEvents();
        if (c.refused) {
            EXPECT_EQ(ui.Texts(), QStringList{QStringLiteral(
                                      "Grid spacing must be between 0.1 and 6.0 inches")});
            EXPECT_EQ(QApplication::focusWidget(), horizontal);
            // The message from the Tab key is dropped here, so the count below covers the click on
            // OK alone. That click can both take the focus from the edit and try to accept the
            // dialog, yet only one message may appear.
            ui.ClearLog();
            Click(dialog, "id1");
            EXPECT_TRUE(dialog.isVisible()) << "OK refuses the spacing too";
            EXPECT_EQ(ui.Texts().size(), 1);
        } else {
            EXPECT_TRUE(ui.Log().empty());
            EXPECT_EQ(QApplication::focusWidget(), Control(dialog, "id1021"));
        }
    }
    // In inches, digits past the tenth are cut off, not rounded: 0.15 gives 1, not 2.
    EXPECT_EQ(CGridDlg::SpacingFromText(QStringLiteral("0.15")), 1);
}

// In millimetres the spacings are shown and read back at the nearest tenth of an inch,
// and the refusal names the range in millimetres.
TEST(GridDialog, MetricSpacingsGoToTheNearestTenth) {
    CScriptedUiSeam ui;
    CGridValues values;
    values.horizontal = 5;
    values.unit = LengthUnit::Millimetre;
    CGridDlg dialog(values, ui);
    ShowActive(dialog);
    auto* horizontal = Control<QLineEdit>(dialog, "id1020");
    // 5 tenths of an inch are 5 × 2.54 = 12.7 mm.
    EXPECT_EQ(horizontal->text(), QStringLiteral("12.7"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("verticalUnit"))->text(),
              QStringLiteral("mm"));
    horizontal->setFocus();
    horizontal->clear();
    QTest::keyClicks(horizontal, QStringLiteral("160"));
    Click(dialog, "id1");
    // The limits are 1 and 60 tenths in millimetres: 2.54, shown as 2.5, and 152.4. The typed 160
    // is above them.
    EXPECT_EQ(ui.Texts(),
              QStringList{QStringLiteral("Grid spacing must be between 2.5 and 152.4 mm")});
    horizontal->clear();
    QTest::keyClicks(horizontal, QStringLiteral("6"));
    Click(dialog, "id1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Values().horizontal, 2); // 6 mm is nearest 0.2 in
    // 0 stands for a refused text. 2.5 mm is 0.98 tenths and goes to 1, so the lower limit can be
    // typed as the message shows it, but 1 mm is 0.39 and goes to 0. 6.05 inches is refused,
    // although cutting it to tenths would give a permitted 60.
    struct Case {
        const char* text;
        LengthUnit unit;
        int tenths;
    } cases[] = {{"2.5", LengthUnit::Millimetre, 1}, {"152.4", LengthUnit::Millimetre, 60},
                 {"1", LengthUnit::Millimetre, 0},   {"1.27", LengthUnit::Centimetre, 5},
                 {"6.05", LengthUnit::Inch, 0},      {"-2", LengthUnit::Centimetre, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CGridDlg::SpacingFromText(QString::fromLatin1(c.text), c.unit), c.tenths)
            << c.text;
}

TEST(GridDialog, CancelLeavesWithoutCheckingTheEdit) {
    CScriptedUiSeam ui;
    CGridDlg dialog(CGridValues{}, ui);
    ShowActive(dialog);
    auto* horizontal = Control<QLineEdit>(dialog, "id1020");
    horizontal->setFocus();
    horizontal->selectAll();
    // 9 inches is out of range, and clicking Cancel can take the focus from the edit, which
    // otherwise sets off the check. Here it must pass without a message.
    QTest::keyClicks(horizontal, QStringLiteral("9"));
    Click(dialog, "id2");
    QApplication::processEvents();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(ui.Log().empty());
}

// Each page a picture under its name and paper; the first is chosen at once, and a double
// click on another takes that one.
TEST(NewFromTemplateDialog, PagesAsPicturesAndADoubleClickChooses) {
    QImage picture(77, 100, QImage::Format_Grayscale8);
    // A new QImage has undefined pixels until it is filled.
    picture.fill(Qt::white);
    const std::vector<CCoverGalleryPage> pages = {
        {QStringLiteral("Template"), QStringLiteral("Template"),
         QStringLiteral("Standard fax cover page"), CoverPageType::Letter, picture},
        {QStringLiteral("gallery/A4/Urgent"), QStringLiteral("Urgent"),
         QStringLiteral("Urgent cover page, A4"), CoverPageType::A4, picture},
    };
    CNewFromTemplateDlg dialog(pages);
    ShowActive(dialog);
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("pages"));
    // Stops the test here if the list isn't found, since the lines after it use the pointer.
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Urgent\nA4"));
    EXPECT_EQ(list->item(1)->toolTip(), QStringLiteral("Urgent cover page, A4"));
    EXPECT_FALSE(list->item(1)->icon().isNull());
    // The icons keep the size of the page pictures, 77 by 100.
    EXPECT_EQ(list->iconSize(), QSize(77, 100));
    EXPECT_EQ(dialog.Chosen(), 0);
    // visualItemRect gives viewport coordinates, so the mouse events below go to the viewport and
    // not to the list itself.
    const QRect urgent = list->visualItemRect(list->item(1));
    // A double click is a press and release, then a second press that comes as the double.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, urgent.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, urgent.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Chosen(), 1);
}

TEST(AboutDialog, ShowsTheBuildVersion) {
    CAboutDlg dialog;
    const QString text = dialog.findChild<QLabel*>(QStringLiteral("versionLabel"))->text();
    // The pattern fixes only the form, three numbers parted by dots with nothing around them, so a
    // new version number doesn't break the test.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Quillard Version \\d+\\.\\d+\\.\\d+$"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
}

} // namespace
