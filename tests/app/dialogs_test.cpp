/*
 * Drives the server message dialog, the connect dialog and the main frame's status texts as real
 * widgets, without a server. Each test builds its own widget, shows it where focus or layout
 * matters, sends clicks and keys, and reads the result back from the controls. For the connect
 * dialog, characters are filtered as they are typed, the user id is checked on Return, and reading
 * the values turns the password into a hash. Focus and tool tip belong to the whole application,
 * so they are checked straight after the event that should have changed them.
 */
#include "app/dialogs/ConnectDlg.h"
#include "app/dialogs/ServerMessageDlg.h"
#include "app/frame/HelpViewer.h"
#include "app/frame/MainFrame.h"
#include "app/session/PasswordHash.h"
#include "app/session/UserId.h"
#include "model/render/CodePage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

TEST(ServerMessageDialog, StartsCollapsedAndTogglesItsDetails) {
    // Empty details must behave as full ones do: the button stays enabled and still opens and
    // closes the area.
    for (const QString& details : {QStringLiteral("Invalid password for user demo"), QString()}) {
        CServerMessageDlg dialog(QStringLiteral("Cannot login to server."), details);
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quillard"));
        EXPECT_EQ(dialog.MessageArea()->text(), QStringLiteral("Cannot login to server."));
        EXPECT_EQ(dialog.DetailsArea()->toPlainText(), details);

        EXPECT_FALSE(dialog.IsExpanded());
        EXPECT_EQ(dialog.DetailsButton()->text(), QStringLiteral("&Details >>"));
        EXPECT_TRUE(dialog.DetailsButton()->isEnabled());
        // The area lies below the collapsed dialog's edge without being hidden, and a disabled
        // widget cannot take the focus, so Tab does not lead into something the user cannot see.
        EXPECT_FALSE(dialog.DetailsArea()->isEnabled()) << "cut off by the collapsed dialog";
        const int collapsedHeight = dialog.height();
        EXPECT_LE(collapsedHeight, dialog.DetailsArea()->geometry().top());

        dialog.DetailsButton()->click();
        EXPECT_TRUE(dialog.IsExpanded());
        EXPECT_EQ(dialog.DetailsButton()->text(), QStringLiteral("<< &Hide"));
        EXPECT_GT(dialog.height(), collapsedHeight);
        EXPECT_TRUE(dialog.DetailsArea()->isEnabled());
        EXPECT_GE(dialog.height(), dialog.DetailsArea()->geometry().bottom());

        dialog.DetailsButton()->click();
        EXPECT_EQ(dialog.DetailsButton()->text(), QStringLiteral("&Details >>"));
        // Hiding must restore the exact first height, so repeated toggling does not make the
        // dialog creep.
        EXPECT_EQ(dialog.height(), collapsedHeight);
        EXPECT_FALSE(dialog.DetailsArea()->isEnabled());
    }
}

TEST(ConnectDialog, RefusesWhatTheServerCannotBeSentAsItIsTyped) {
    CConnectDlg dialog(QStringLiteral("bob"), QStringLiteral("fax1"));
    dialog.show();
    QApplication::processEvents();
    for (QLineEdit* edit : {dialog.UserEdit(), dialog.PasswordEdit(), dialog.HostEdit()}) {
        edit->setFocus();
        // The user and host fields come preset, so each field is emptied for the same expected
        // text to fit all three.
        edit->setText(QString());
        for (const QChar c : QStringLiteral("\u00E9\u0100")) {
            // The events carry the character as text because QTest::keyClicks goes through
            // Latin-1, which lacks U+0100.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
        EXPECT_EQ(edit->text(), QStringLiteral("\u00E9")) << edit->objectName().toStdString();
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), codePageProblem(QStringLiteral("\u0100")));
    }
    // A user id that would name another folder keeps the dialog open.
    dialog.UserEdit()->setText(QStringLiteral("../evil"));
    QTest::keyClick(dialog.UserEdit(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // A dialog's result is Rejected from the beginning, so this line alone would not show that it
    // stayed open; the visibility check before it does.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(QToolTip::text(), UserIdProblem(QStringLiteral("../evil")));
    dialog.UserEdit()->setText(QStringLiteral("Soci\u00E9t\u00E9"));
    QTest::keyClick(dialog.UserEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The letter after "&" in a control's text (none for "&&" or no mnemonic), lower-cased.
QChar Mnemonic(const QString& text) {
    // Steps two characters at a time, so an escaped "&&" is passed as a pair. In "A && &B" the
    // pair at 2 is skipped, the search resumes at 4 and finds the mark at 5, giving "b". An "&" at
    // the very end has no letter and ends the loop.
    for (qsizetype i = text.indexOf(u'&'); i >= 0 && i + 1 < text.size();
         i = text.indexOf(u'&', i + 2)) {
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
    }
    return {};
}

TEST(ConnectDialog, LabelsCarryDistinctMnemonicsThatReachTheirEdits) {
    CConnectDlg dialog(QStringLiteral("bob"), QStringLiteral("fax1"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    QSet<QChar> letters;
    for (const QString& text : texts) {
        const QChar letter = Mnemonic(text);
        if (letter.isNull())
            continue;
        // Two controls sharing a letter would make the Alt key ambiguous, and Qt would then not
        // take the user straight to either.
        EXPECT_FALSE(letters.contains(letter)) << "clash on " << text.toStdString();
        letters.insert(letter);
    }
    // The user field has the focus when the dialog opens, so it comes last; that way each key has
    // to move the focus to pass.
    const struct {
        Qt::Key key;
        QLineEdit* edit;
    } cases[] = {{Qt::Key_P, dialog.PasswordEdit()},
                 {Qt::Key_S, dialog.HostEdit()},
                 {Qt::Key_U, dialog.UserEdit()}};
    for (const auto& c : cases) {
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.edit) << c.edit->objectName().toStdString();
    }
}

TEST(ConnectDialog, PresetsHiddenPasswordAndHashOnOk) {
    CConnectDlg dialog(QStringLiteral("bob"), QStringLiteral("fax1"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Connect"));
    EXPECT_EQ(dialog.UserEdit()->text(), QStringLiteral("bob"));
    EXPECT_EQ(dialog.HostEdit()->text(), QStringLiteral("fax1"));
    EXPECT_TRUE(dialog.PasswordEdit()->text().isEmpty());
    EXPECT_EQ(dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog.UserEdit());

    dialog.UserEdit()->setText(QStringLiteral("carol"));
    dialog.PasswordEdit()->setText(QStringLiteral("secret"));
    dialog.HostEdit()->setText(QStringLiteral("10.0.0.2"));
    // Reading the values also clears the password field, so a caller must read them once and keep
    // the result; the second call below finds nothing typed and gives an empty hash.
    const CConnectValues values = dialog.Values();
    EXPECT_EQ(values.user, QStringLiteral("carol"));
    EXPECT_EQ(values.host, QStringLiteral("10.0.0.2"));
    EXPECT_EQ(values.passwordHash, HashPassword(QStringLiteral("secret")));
    EXPECT_TRUE(dialog.PasswordEdit()->text().isEmpty()) << "the plain text is not kept";
    EXPECT_EQ(dialog.Values().passwordHash, "") << "nothing typed gives an empty hash";
    // A topic number becomes an anchor in the context help page, here "#3", while topic 0 gives
    // the help file alone.
    EXPECT_EQ(HelpTopicAddress(CConnectDlg::HelpTopic),
              QStringLiteral("tarn_quillard.chm::/ContextHelp/CH_PlaceHolder.html#3"));
    EXPECT_EQ(HelpTopicAddress(0), QStringLiteral("tarn_quillard.chm"));
}

TEST(MainFrame, PagePaneNamesThePageType) {
    const struct {
        std::uint32_t pageType; // as the preference stores it
        const char* text;
    } cases[] = {{0, "Letter"}, {1, "Letter"}, {2, "Legal"}, {3, "A4"}, {7, "Letter"}};
    CMainFrame frame;
    // These are the texts the frame starts with, before any page type or connection has been
    // shown.
    EXPECT_EQ(frame.PageText(), QStringLiteral("Pg Size"));
    EXPECT_EQ(frame.ConnectionText(), QStringLiteral("     Not connected     "));
    for (const auto& c : cases) {
        // Only 2 and 3 lead away from Letter; 0 and the out-of-range 7 fall back to it, so a bad
        // stored preference still names a page size.
        frame.ShowPageType(coverPageTypeFromNumber(c.pageType));
        EXPECT_EQ(frame.PageText().toStdString(), c.text) << c.pageType;
    }
}

} // namespace
