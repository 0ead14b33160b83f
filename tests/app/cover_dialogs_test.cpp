// The Open and Save Cover Page dialogs as real widgets against a real tarn-faxd, and the
// start-up New that opens the command line's page or asks with the Cover Page Options.
#include "DesignerFixture.h"
#include "DialogTesting.h"
#include "app/dialogs/OpenCoverDlg.h"
#include "app/dialogs/SaveCoverDlg.h"
#include "app/frame/MainFrame.h"
#include "model/render/CodePage.h"
#include "model/render/CoverFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

namespace {

// The match is on the whole text of column 0, and the first match wins. A missing name gives null,
// so a test that uses the result at once relies on the row being there.
QTreeWidgetItem* Row(QTreeWidget* list, const QString& name) {
    const auto rows = list->findItems(name, Qt::MatchExactly, 0);
    return rows.isEmpty() ? nullptr : rows.first();
}

// Clicks a row of the list as the user does.
void ClickRow(QTreeWidget* list, QTreeWidgetItem* row, bool twice = false) {
    // visualItemRect gives viewport coordinates, and an item view takes its mouse events through
    // the viewport, so both the point and the click belong to it and not to the list itself.
    const QPoint where = list->visualItemRect(row).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where);
}

// Each test begins with a server running, the designer started and an empty message log, so
// whatever the log holds later comes from the test's own steps.
class CoverDialogs : public DesignerFixture {
protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        StartServer();
        Start();
        m_ui.ClearLog();
    }
    // Leaves a page of that name on the server and the log empty again. A failed ASSERT returns
    // only from this helper, so the calling test goes on and fails later where it needs the page.
    void SaveOnServer(const char* name, const char* description) {
        NewPage();
        PutSomethingOnThePage();
        // The save asks for the name and description through m_ui, so the answer must be queued
        // before the save is called.
        m_ui.QueueSaveCover(
            CCoverNameValues{QString::fromUtf8(name), QString::fromUtf8(description)});
        ASSERT_TRUE(Files().OnFileSaveOnServer());
        m_ui.ClearLog();
    }
};

TEST_F(CoverDialogs, SaveDialogGivesBackWhatWasTyped) {
    CSaveCoverDlg dialog;
    dialog.show();
    // QApplication::focusWidget() is null while no window of the program is active. The steps
    // below send keys to whatever has the focus, so the dialog is made active and waited for
    // first.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Cover Page"));
    auto* name = Control<QLineEdit>(dialog, "id1003");
    EXPECT_EQ(QApplication::focusWidget(), name);
    // The field takes as many characters as a page's name may hold, and no more.
    QTest::keyClicks(name, QString(40, u'x'));
    // Of the 40 characters typed, 31 stay, and coverNameProblem accepts those 31, so the field's
    // limit and the name check agree.
    EXPECT_EQ(name->text().size(), 31);
    EXPECT_TRUE(coverNameProblem(name->text()).isEmpty());
    name->clear();
    // The spaces at both ends and the ampersand must come back unchanged: the dialog neither trims
    // nor judges the name, and leaves that to its caller.
    QTest::keyClicks(name, QStringLiteral(" Sales & Co "));
    QTest::keyClick(name, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("for Q3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // A QPlainTextEdit by default takes Tab as a character. Here it must move on to the button
    // id1, which is why the description read below ends at "Q3" with no tab after it.
    EXPECT_EQ(QApplication::focusWidget(), Control(dialog, "id1")) << "Tab leaves the description";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Values().name, QStringLiteral(" Sales & Co ")) << "no check here";
    EXPECT_EQ(dialog.Values().description, QStringLiteral("for Q3"));
}

TEST_F(CoverDialogs, SaveDialogRefusesWhatAPageCannotHold) {
    CSaveCoverDlg dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* name = Control<QLineEdit>(dialog, "id1003");
    // QTest::keyClicks reduces each character to Latin-1, which has no U+0100, so the events are
    // built by hand and carry the character as their text.
    for (const QChar c : QStringLiteral("Soci\u00E9t\u00E9\u0100")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(name, &press);
    }
    // The seven letters of the word go in, accents included, and the eighth character, U+0100, is
    // dropped without disturbing them. The tool tip must say the same as codePageProblem does for
    // that character.
    EXPECT_EQ(name->text(), QStringLiteral("Soci\u00E9t\u00E9"));
    EXPECT_EQ(QToolTip::text(), codePageProblem(QStringLiteral("\u0100")));

    // The description refuses them as they are typed, composed or pasted.
    auto* description = Control<QPlainTextEdit>(dialog, "id1004");
    description->setFocus();
    QTest::keyClicks(description, QStringLiteral("two"));
    // Return inside the description starts a new line and does not accept the dialog; the final
    // text has the break after "two".
    QTest::keyClick(description, Qt::Key_Return);
    for (const QString& key : {QStringLiteral("\u4E2D"), QStringLiteral("\u20AC")})
        QTest::sendKeyEvent(QTest::Click, description, Qt::Key_unknown, key, Qt::NoModifier);
    // The euro sign typed second is accepted and raises no tip of its own, so the tip still speaks
    // of the first, refused character.
    EXPECT_EQ(QToolTip::text(), codePageProblem(QStringLiteral("\u4E2D")));
    QInputMethodEvent composed;
    // This character lies outside the basic plane and takes two QChars, a surrogate pair. The
    // expected message is the one for the pair taken together, not for either half.
    composed.setCommitString(QStringLiteral("\U0001F600"));
    QApplication::sendEvent(description, &composed);
    EXPECT_EQ(QToolTip::text(), codePageProblem(QStringLiteral("\U0001F600")));
    // The same event now commits a character the code page has, which shows that composed input is
    // filtered by its content and not shut out altogether.
    composed.setCommitString(QStringLiteral("\u00E9"));
    QApplication::sendEvent(description, &composed);
    // One bad character refuses the whole paste: not even " and " may reach the text. The second
    // paste below holds only good characters and goes in complete with its leading space.
    QGuiApplication::clipboard()->setText(QStringLiteral(" and \u0100"));
    QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QToolTip::text(), codePageProblem(QStringLiteral("\u0100")));
    QGuiApplication::clipboard()->setText(QStringLiteral(" \u0153"));
    QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
    // What remains is "two", the line break, the typed euro sign, the composed e acute and the
    // second paste, in that order.
    EXPECT_EQ(description->toPlainText(), QStringLiteral("two\n\u20AC\u00E9 \u0153"));
    // In the one-line name field Return does accept the dialog, unlike in the description.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Values().description, QStringLiteral("two\n\u20AC\u00E9 \u0153"));
}

TEST_F(CoverDialogs, OpenDialogListsLocalPagesAndReadsTheirOwnName) {
    // The folder Copy holds a page whose record names Original.
    PutSomethingOnThePage();
    m_ui.QueueSaveCover(CCoverNameValues{QStringLiteral("Original"), QStringLiteral("the first")});
    ASSERT_TRUE(Files().OnFileSaveAs());
    QDir().mkpath(CoverDirectory() + QStringLiteral("/Copy"));
    // Copying the file leaves the record inside unchanged, so folder and file say Copy while the
    // record still says Original. This tells the name in the list apart from the name that is
    // chosen.
    QFile::copy(LocalObjectFile(QStringLiteral("Original")),
                LocalObjectFile(QStringLiteral("Copy")));
    QDir().mkpath(CoverDirectory() + QStringLiteral("/Broken"));
    WriteFile(LocalObjectFile(QStringLiteral("Broken")), "not an object file\n");
    m_ui.ClearLog();

    COpenCoverDlg dialog(m_app->Session(), m_app->Folders(), m_ui);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Open Cover Page"));
    EXPECT_TRUE(Control<QRadioButton>(dialog, "id1005")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), Control(dialog, "id1005"));
    auto* list = Control<QTreeWidget>(dialog, "id1007");
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Cover Page"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Type"));
    // Original, Copy and Broken are all listed: a file that cannot be read still gets its row, and
    // the trouble is reported only when that row is clicked.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(Row(list, QStringLiteral("Copy"))->text(1), QStringLiteral("Usr"));
    // Until a row is chosen the thumbnail is the placeholder image.
    EXPECT_EQ(dialog.Thumbnail(), COpenCoverDlg::PlaceholderImage());

    ClickRow(list, Row(list, QStringLiteral("Copy")));
    EXPECT_EQ(dialog.Values().name, QStringLiteral("Original")) << "the record's own name";
    EXPECT_EQ(Control<QPlainTextEdit>(dialog, "id1008")->toPlainText(),
              QStringLiteral("the first"));

    ClickRow(list, Row(list, QStringLiteral("Broken")));
    // Copy was read without a message, so the single entry belongs to Broken. The size is asserted
    // because the next lines index the log.
    ASSERT_EQ(m_ui.Log().size(), 1u);
    EXPECT_EQ(m_ui.Log()[0].text, QStringLiteral("Error opening cover page."));
    EXPECT_FALSE(m_ui.Log()[0].details.isEmpty()) << "the library's reason";
    // The values of the row chosen before must not linger, or OK would open Original while Broken
    // is highlighted.
    EXPECT_TRUE(dialog.Values().name.isEmpty()) << "an unreadable row chooses nothing";

    // The choice was emptied by the broken row, so the double click has to choose Copy afresh as
    // well as accept the dialog.
    ClickRow(list, Row(list, QStringLiteral("Copy")), true);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "a double click is OK";
    EXPECT_EQ(dialog.Values().location, CoverLocation::Local);
}

// The choice follows the highlighted row however the keyboard reached it, in both lists:
// Tab into the list, End, Home, typing a name's start, and Enter opens that row.
TEST_F(CoverDialogs, OpenDialogTakesTheRowChosenByKeyboard) {
    for (const char* name : {"Alpha", "Beta", "Gamma"}) {
        NewPage();
        PutSomethingOnThePage();
        const CCoverNameValues values{QString::fromLatin1(name),
                                      QStringLiteral("about ") + QString::fromLatin1(name)};
        // One queued answer serves both saves: the save on the server asks for the name, and the
        // plain save after it goes through without a second answer.
        m_ui.QueueSaveCover(values);
        ASSERT_TRUE(Files().OnFileSaveOnServer());
        ASSERT_TRUE(Files().OnFileSave()) << "the local copy";
    }
    m_ui.ClearLog();
    // The same keys are tried on both lists, reached by Alt+L for the local pages and Alt+S for
    // the server's.
    for (const Qt::Key location : {Qt::Key_L, Qt::Key_S}) {
        SCOPED_TRACE(location == Qt::Key_L ? "local" : "server");
        COpenCoverDlg dialog(m_app->Session(), m_app->Folders(), m_ui);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* list = Control<QTreeWidget>(dialog, "id1007");
        auto* description = Control<QPlainTextEdit>(dialog, "id1008");
        // A mnemonic clicks its button a moment later, as a press that shows.
        auto* radio = Control<QRadioButton>(dialog, location == Qt::Key_L ? "id1005" : "id1006");
        QTest::keyClick(&dialog, location, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([radio] { return radio->isChecked() && !radio->isDown(); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), list);
        // The server also lists pages this test did not save, such as Template, so the count is
        // only a lower bound and the last row's name is read from the list instead of being
        // written here.
        ASSERT_GE(list->topLevelItemCount(), 3);

        QTest::keyClick(list, Qt::Key_End);
        const QString last = list->topLevelItem(list->topLevelItemCount() - 1)->text(0);
        EXPECT_EQ(dialog.Values().name, last);
        QTest::keyClick(list, Qt::Key_Home);
        EXPECT_EQ(dialog.Values().name, list->topLevelItem(0)->text(0));
        // An item view joins letters typed in quick succession into one search, so "B" and "e"
        // together lead to Beta.
        QTest::keyClicks(list, QStringLiteral("Be"));
        EXPECT_EQ(dialog.Values().name, QStringLiteral("Beta"));
        EXPECT_EQ(description->toPlainText(), QStringLiteral("about Beta"));
        if (location == Qt::Key_S) {
            EXPECT_NE(dialog.Thumbnail(), COpenCoverDlg::PlaceholderImage());
        }

        // The highlight moves off Beta again before Enter, so the accepted name shows that the
        // dialog opens the row current at that moment and not the one found by typing.
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Values().name, last);
        EXPECT_EQ(dialog.Values().location,
                  location == Qt::Key_L ? CoverLocation::Local : CoverLocation::Server);
    }
    // Neither list may have raised a message or question; if one did, its text is printed with the
    // failure.
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'\n').toStdString();
}

// Tab into a list of one page marks its row current without selecting it, and End or an
// arrow cannot move it: the row is still the one Enter opens, asking nothing.
TEST_F(CoverDialogs, OpenDialogTakesTheOnlyRowTabbedInto) {
    PutSomethingOnThePage();
    m_ui.QueueSaveCover(CCoverNameValues{QStringLiteral("Solo"), QStringLiteral("alone")});
    ASSERT_TRUE(Files().OnFileSaveAs());
    m_ui.ClearLog();
    COpenCoverDlg dialog(m_app->Session(), m_app->Folders(), m_ui);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* list = Control<QTreeWidget>(dialog, "id1007");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_End);
    // End had nowhere to go in a list of one row, so a description that shows here cannot depend
    // on the current row having changed at that key.
    EXPECT_EQ(Control<QPlainTextEdit>(dialog, "id1008")->toPlainText(), QStringLiteral("alone"));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Values().name, QStringLiteral("Solo"));
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'\n').toStdString();
}

TEST_F(CoverDialogs, OpenDialogServerListShowsTheThumbnail) {
    SaveOnServer("Remote", "server copy");
    // Saving left the session open. Logging out first means that an open session after the click
    // below can only come from the dialog's own login.
    m_app->Session().LogOut();

    COpenCoverDlg dialog(m_app->Session(), m_app->Folders(), m_ui);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // A radio button takes clicks only on its indicator and text, and its centre may lie beyond
    // them when the widget is wide, so the click is aimed near the left edge.
    QTest::mouseClick(Control(dialog, "id1006"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(m_app->Session().IsOpen()) << "the list logged in";
    auto* list = Control<QTreeWidget>(dialog, "id1007");
    // Row gives null for a missing name, so each row is asserted before its type is read.
    ASSERT_NE(Row(list, QStringLiteral("Remote")), nullptr);
    EXPECT_EQ(Row(list, QStringLiteral("Remote"))->text(1), QStringLiteral("Svr"));
    ASSERT_NE(Row(list, QStringLiteral("Template")), nullptr);
    EXPECT_EQ(Row(list, QStringLiteral("Template"))->text(1), QStringLiteral("Sys"));

    ClickRow(list, Row(list, QStringLiteral("Remote")));
    EXPECT_EQ(dialog.Values().name, QStringLiteral("Remote"));
    EXPECT_EQ(dialog.Values().description, QStringLiteral("server copy"));
    const QImage thumbnail = dialog.Thumbnail();
    // The size is asserted first because the pixel checks below are meaningful only inside an
    // image of these dimensions.
    ASSERT_EQ(thumbnail.size(), QSize(128, 136));
    EXPECT_NE(thumbnail, COpenCoverDlg::PlaceholderImage());
    // The page's outline is drawn black in the corner, the middle of a margin is white.
    EXPECT_EQ(thumbnail.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(thumbnail.pixel(5, 60), qRgb(255, 255, 255));

    // Back to Local: the choice is cleared; OK without one asks.
    QTest::mouseClick(Control(dialog, "id1005"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(dialog.Values().name.isEmpty());
    // With nothing chosen, OK asks for confirmation: No leaves the dialog open, Yes accepts it
    // with empty values. Each click uses up one queued answer, hence the question appearing twice
    // in the log.
    m_ui.QueueAnswer(MsgAnswer::No);
    QTest::mouseClick(Control(dialog, "id1"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    m_ui.QueueAnswer(MsgAnswer::Yes);
    QTest::mouseClick(Control(dialog, "id1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(
        m_ui.Texts(),
        (QStringList(2, QStringLiteral("No cover page selected - Do you wish to exit anyway?"))));
}

TEST_F(CoverDialogs, OpenDialogReadsAccentedNamesAsTheyWereSaved) {
    // Names and descriptions travel and are stored as code page bytes, both ways.
    const QString name = QStringLiteral("Soci\u00E9t\u00E9 \u20AC");
    // The euro sign and the oe ligature are not in Latin-1, so a conversion through Latin-1
    // anywhere on the way would lose them even though the accented letters survived.
    const QString description = QStringLiteral("\u00E0 l'\u0153il");
    NewPage();
    PutSomethingOnThePage();
    m_ui.QueueSaveCover(CCoverNameValues{name, description});
    ASSERT_TRUE(Files().OnFileSaveAs());
    // Each of these two saves asks for the name again, so each needs its own queued answer.
    m_ui.QueueSaveCover(CCoverNameValues{name, description});
    ASSERT_TRUE(Files().OnFileSaveOnServer());
    m_ui.ClearLog();

    COpenCoverDlg dialog(m_app->Session(), m_app->Folders(), m_ui);
    dialog.show();
    auto* list = Control<QTreeWidget>(dialog, "id1007");
    for (const char* location : {"id1005", "id1006"}) {
        QTest::mouseClick(Control(dialog, location), Qt::LeftButton, {}, QPoint(6, 8));
        // The row is looked up by the accented name, so the text in the list is checked as well as
        // the values read after the click.
        QTreeWidgetItem* row = Row(list, name);
        ASSERT_NE(row, nullptr) << location;
        ClickRow(list, row);
        EXPECT_EQ(dialog.Values().name, name) << location;
        EXPECT_EQ(dialog.Values().description, description) << location;
    }
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'\n').toStdString();
}

TEST_F(CoverDialogs, OpenDialogServerListFailureIsReported) {
    // The server goes down before the dialog exists, so switching to its list must fail. The
    // failure gives one message, no open session and an empty list.
    m_server->stop();
    COpenCoverDlg dialog(m_app->Session(), m_app->Folders(), m_ui);
    dialog.show();
    QTest::mouseClick(Control(dialog, "id1006"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(m_ui.Texts(), QStringList{QStringLiteral(
                                "Unable to retrieve cover page list from server.  Please check "
                                "your server status and login information.")});
    EXPECT_FALSE(m_app->Session().IsOpen());
    EXPECT_EQ(Control<QTreeWidget>(dialog, "id1007")->topLevelItemCount(), 0);
}

TEST_F(CoverDialogs, ThumbnailBitsAreInverted) {
    // One bit per pixel makes 128 / 8 = 16 bytes a row, and 16 * 136 rows = 2176 bytes.
    unsigned char bits[2176] = {};
    // The highest bit of a byte is its leftmost pixel, so 0x80 in the first byte blackens (0, 0)
    // alone and leaves (1, 0) white. The last pixel, (127, 135), comes from the lowest bit of byte
    // 2175.
    bits[0] = 0x80; // the server's set bit: black
    const QImage image = COpenCoverDlg::ThumbnailFromBits(bits);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(127, 135), qRgb(255, 255, 255));
}

// Unlike CoverDialogs this does not start the designer in SetUp, because these tests must store
// settings and queue answers before the start they examine.
class StartupNew : public DesignerFixture {};

TEST_F(StartupNew, CommandLinePageComesFromTheServerAfterALogin) {
    StartServer();
    {
        Start();
        PutSomethingOnThePage(QStringLiteral("From the server"));
        m_ui.QueueSaveCover(CCoverNameValues{QStringLiteral("Sales"), QString()});
        ASSERT_TRUE(Files().OnFileSaveOnServer());
        // The first run is ended and destroyed before the settings are replaced, so the second
        // start reads the stored connection afresh.
        m_app->ExitInstance();
        m_app.reset();
    }
    // Stored credentials that do not log in: the command line's do.
    StoreConnection(QStringLiteral("nobody"), QStringLiteral("x"),
                    QStringLiteral("no-such-host.invalid"), m_server->port());
    m_ui.ClearLog();
    Start({QStringLiteral("File=Sales"), QStringLiteral("ClientId=demo"),
           QStringLiteral("Password=demo"), QStringLiteral("Server=127.0.0.1")});
    EXPECT_TRUE(m_app->Session().IsOpen());
    EXPECT_TRUE(LabelTexts().contains(QStringLiteral("From the server")));
    // The document's path is the bare page name; the host appears only in the recent file entry,
    // joined to the name by "::".
    EXPECT_EQ(Doc().PathName(), QStringLiteral("Sales"));
    EXPECT_FALSE(Doc().PageInHand().isLocal);
    EXPECT_EQ(Files().RecentFiles().Entries().value(0), QStringLiteral("127.0.0.1::Sales"));
}

TEST_F(StartupNew, CoverPageOptionsChooseWhatComesFirst) {
    StartServer();
    const struct {
        // An empty optional stands for the dialog being cancelled.
        std::optional<CCoverOptions> answer;
        const char* name;
        QStringList shown;
        // The Wizard preference expected after the start: 0 only where the answer's second value
        // is true.
        std::uint32_t wizard;
    } cases[] = {
        {std::nullopt, "cancelled", {QStringLiteral("Cover Page Options")}, 1},
        {CCoverOptions{CoverOption::CreateNew, true},
         "new, not again",
         {QStringLiteral("Cover Page Options")},
         0},
        {CCoverOptions{CoverOption::OpenExisting, false},
         "open",
         {QStringLiteral("Cover Page Options"), QStringLiteral("Open Cover Page")},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have ended with Wizard at 0, so each one sets it back to 1 to begin
        // alike.
        UserKey(std::string(kTarn) + "\\Settings").setDword("Wizard", 1);
        m_ui.ClearLog();
        // Start itself asks the questions, so their answers are queued first. Only the open case
        // gets an Open answer, since AllAnswersUsed would fail on one left over.
        m_ui.QueueCoverOptions(c.answer);
        if (c.answer && c.answer->choice == CoverOption::OpenExisting)
            m_ui.QueueOpenCover(std::nullopt);
        Start();
        EXPECT_EQ(m_ui.Texts(), c.shown);
        EXPECT_TRUE(m_ui.AllAnswersUsed());
        EXPECT_EQ(m_app->Preferences().wizard, c.wizard);
        // The main window appears in every case, even after a cancelled choice.
        EXPECT_FALSE(m_app->MainFrame()->isHidden());
        m_app->ExitInstance();
        m_app.reset();
    }
}

} // namespace
