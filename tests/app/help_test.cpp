// The help pages: every topic address the designer opens has a page of its own, and the
// Help buttons, F1 and the Help menu show it.
#include "app/commands/CommandIds.h"
#include "app/dialogs/ConnectDlg.h"
#include "app/dialogs/HelpKeyFilter.h"
#include "app/dialogs/PageSizeDlg.h"
#include "app/frame/HelpViewer.h"
#include "app/frame/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The macro is a string literal, joined with the relative path by the preprocessor's neighbouring
// literals, so it must not be a variable.
const QString kSourceHelp = QStringLiteral(QUILLARD_TEST_DATA "/../../resources/help");

// Runs from the source tree, where the help folder is resources/help.
class HelpPages : public ::testing::Test {
protected:
    // The current directory belongs to the whole process, so the old one is kept here and put back
    // in TearDown; otherwise later tests would run from the source tree. The key filter is what
    // the F1 checks below depend on.
    void SetUp() override {
        m_previous = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(QUILLARD_TEST_DATA "/../.."));
        CHelpKeyFilter::Install();
    }
    void TearDown() override { QDir::setCurrent(m_previous); }
    // Gives the bare file name of the page on show, or an empty string when there is none.
    static QString Shown() { return QFileInfo(ShownHelpPage().toLocalFile()).fileName(); }

    QString m_previous;
};

TEST_F(HelpPages, EveryTopicAddressHasAPageOfItsOwn) {
    // The position in the array is the topic number: 2 is save.html and 4 is open.html, which the
    // window test below relies on. A new topic needs an entry here and a higher limit in the loop.
    const char* expected[] = {"index.html", "properties.html", "save.html",        "connect.html",
                              "open.html",  "page-size.html",  "preferences.html", "zoom.html"};
    QStringList pages;
    for (int topic = 0; topic <= 7; ++topic) {
        // A topic number first becomes an address and the address then a file name, so one check
        // covers both mappings.
        const QString page = HelpPageForAddress(HelpTopicAddress(topic));
        EXPECT_EQ(page.toStdString(), expected[topic]) << topic;
        QFile file(QDir(kSourceHelp).filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QByteArray html = file.readAll();
        EXPECT_TRUE(html.contains("<title>")) << page.toStdString();
        // The contents page is excused from linking to itself; the others must offer a way back to
        // it.
        EXPECT_TRUE(topic == 0 || html.contains("href=\"index.html\"")) << page.toStdString();
        pages << page;
    }
    // Canonical paths resolve the ".." parts and symbolic links, so two spellings of one directory
    // compare equal.
    EXPECT_EQ(QDir(HelpDirectory()).canonicalPath(), QDir(kSourceHelp).canonicalPath());
    // An address that names no known page falls back to the contents instead of giving an empty
    // name.
    EXPECT_EQ(
        HelpPageForAddress(QStringLiteral("tarn_quillard.chm::/ContextHelp/CH_PlaceHolder.html#9")),
        QStringLiteral("index.html"));
    // Every link between the pages leads to a page that exists.
    for (const QString& page : pages) {
        QFile file(QDir(kSourceHelp).filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // Walks through the links by plain text search; going on from at + 1 finds the next one,
        // and -1 ends the loop.
        for (qsizetype at = html.indexOf(QLatin1String("href=\"")); at >= 0;
             at = html.indexOf(QLatin1String("href=\""), at + 1)) {
            // 6 is the length of href=" with its quote. If a link to index.html is found at 10,
            // the name starts at 16 and the closing quote is at 26, so 26 - 10 - 6 gives its 10
            // characters.
            const QString target = html.mid(at + 6, html.indexOf(u'"', at + 6) - at - 6);
            // The whole target is taken as a file name in the help folder, so a link with a
            // #fragment or to a web address would fail here.
            EXPECT_TRUE(QFileInfo::exists(QDir(kSourceHelp).filePath(target)))
                << page.toStdString() << " -> " << target.toStdString();
        }
    }
}

TEST_F(HelpPages, HelpButtonsAndF1OpenTheirTopics) {
    // This dialog stays open to the end, because F1 in its user field serves later to bring a page
    // other than the contents up before a check.
    CConnectDlg connect(QStringLiteral("demo"), QStringLiteral("host"));
    connect.show();
    QPushButton* help = nullptr;
    // The button is found by its caption, so a change of that text stops the test at the assertion
    // below.
    for (QPushButton* button : connect.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Help"))
            help = button;
    }
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringLiteral("connect.html"));

    CPageSizeDlg pageSize(CoverPageType::Letter);
    pageSize.show();
    QApplication::setActiveWindow(&pageSize);
    // A key press goes to the widget with the focus; the dialog itself takes it when no child has
    // the focus.
    QTest::keyClick(pageSize.focusWidget() ? pageSize.focusWidget() : &pageSize, Qt::Key_F1);
    EXPECT_EQ(Shown(), QStringLiteral("page-size.html"));

    // The topic follows the window that receives the key, so the page changes back although the
    // other dialog was made active last.
    QTest::keyClick(connect.UserEdit(), Qt::Key_F1);
    EXPECT_EQ(Shown(), QStringLiteral("connect.html"));

    // The main window's Help Topics, its toolbar's Help and F1 show the contents.
    CMainFrame frame;
    frame.show();
    for (const int id : {int(Cmd::HelpTopics), int(Cmd::Help)}) {
        // Puts connect.html on show first. Without this, the contents page left by the first pass
        // would satisfy the check in the second.
        connect.show();
        QTest::keyClick(connect.UserEdit(), Qt::Key_F1);
        frame.Action(id)->trigger();
        EXPECT_EQ(Shown(), QStringLiteral("index.html")) << id;
    }
    QTest::keyClick(connect.UserEdit(), Qt::Key_F1);
    QApplication::setActiveWindow(&frame);
    QTest::keyClick(&frame, Qt::Key_F1);
    EXPECT_EQ(Shown(), QStringLiteral("index.html"));
}

// The help window goes back and forth through the pages shown, back to the contents, and
// closes with Escape or Ctrl+W.
TEST_F(HelpPages, TheWindowGoesBackAndForwardAndClosesFromTheKeyboard) {
    // The help window of a topic just opened, made the active window.
    const auto open = [](int topic) -> QWidget* {
        OpenHelpTopic(topic, nullptr);
        // The window is searched for by object name among the top-level widgets, and hidden ones
        // are passed over, since a closed help window may still exist.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QLatin1String("HelpWindow") || !window->isVisible())
                continue;
            QApplication::setActiveWindow(window);
            // Shortcuts reach only the active window, so the keys must wait for the activation; a
            // timeout gives null, which the callers assert on.
            return QTest::qWaitForWindowActive(window) ? window : nullptr;
        }
        return nullptr;
    };
    // Opened only to give the history a first entry: save.html, then open.html, so that Back has
    // somewhere to go.
    open(2);
    QWidget* window = open(4);
    ASSERT_NE(window, nullptr);
    const auto action = [window](const char* name) {
        return window->findChild<QAction*>(QLatin1String(name));
    };
    ASSERT_NE(action("HelpBack"), nullptr);
    ASSERT_NE(action("HelpContents"), nullptr);
    EXPECT_EQ(Shown(), QStringLiteral("open.html"));
    QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Shown(), QStringLiteral("save.html")) << "Back";
    QTest::keyClick(window, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Shown(), QStringLiteral("open.html")) << "Forward";
    action("HelpContents")->trigger();
    EXPECT_EQ(Shown(), QStringLiteral("index.html"));
    // Going to the contents adds to the history instead of clearing it, so Back returns to the
    // page shown before.
    action("HelpBack")->trigger();
    EXPECT_EQ(Shown(), QStringLiteral("open.html"));

    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        // The window is opened anew in each pass, because the key of the pass before has closed
        // it.
        QWidget* shown = open(2);
        ASSERT_NE(shown, nullptr);
        QTest::keyClick(shown, key.key(), key.keyboardModifiers());
        EXPECT_TRUE(ShownHelpPage().isEmpty()) << QKeySequence(key).toString().toStdString();
    }
}

} // namespace
