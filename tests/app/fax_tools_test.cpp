// Tools ▸ Check for Fax, File ▸ Preview With Long Values and the crash copy of the open
// page, in the designer started against a tarn-faxd of the test's own.
#include "DesignerFixture.h"
#include "RecoveryChild.h"
#include "app/CoverRecovery.h"
#include "app/commands/CommandIds.h"
#include "app/commands/CoverPrintJob.h"
#include "app/frame/FaxCheckDock.h"
#include "app/frame/MyPreviewView.h"
#include "kit/ODController.h"

#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <csignal>
#include <unistd.h>

namespace {

const CCoverFont kArial12{QStringLiteral("Arial"), 12, false, false};
const QString kTiny = QStringLiteral("Tiny print");

class FaxTools : public DesignerFixture {
protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        StartServer();
    }

    CFaxCheckDock* Dock() { return m_app->MainFrame()->findChild<CFaxCheckDock*>(); }
    CODController* Controller() { return Viewport().controller(); }
};

TEST_F(FaxTools, CheckForFaxListsTheProblemsAndARowSelectsItsComponent) {
    Start();
    CODComponent* field = Model().append(
        makeField(QStringLiteral("To Name"), kTagTypeReg, QRect(200, 400, 1200, 80), kArial12));
    CODComponent* label = Model().append(
        makeLabel(kTiny, QRect(200, 800, 600, 40), {QStringLiteral("Arial"), 6, false, false}));
    ASSERT_TRUE(Run(Cmd::ToolsCheckForFax));
    CFaxCheckDock* dock = Dock();
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible());
    QListWidget* list = dock->List();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Label \"Tiny print\": text of 6 points is smaller than 7 points"));

    Controller()->selection().select(field);
    const QRect row = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(Controller()->selection().components(), std::vector<CODComponent*>{label});

    // Mended, the page checks clean: one row that says so and selects nothing.
    Model().remove(label);
    ASSERT_TRUE(Run(Cmd::ToolsCheckForFax));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Nothing on this cover page is lost in a fax."));
    Controller()->selection().clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(Controller()->selection().empty());
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
}

// The dock opens wide enough to read its rows, hides and comes back with View ▸ Toolbar,
// and never lists rows of a page no longer in hand.
TEST_F(FaxTools, TheFaxCheckFollowsThePageAndTheBars) {
    Start();
    m_app->MainFrame()->resize(1200, 800);
    m_app->MainFrame()->show();
    QApplication::setActiveWindow(m_app->MainFrame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
    Model().append(
        makeLabel(kTiny, QRect(200, 800, 600, 40), {QStringLiteral("Arial"), 6, false, false}));
    ASSERT_TRUE(Run(Cmd::ToolsCheckForFax));
    CFaxCheckDock* dock = Dock();
    QListWidget* list = dock->List();
    ASSERT_EQ(list->count(), 1);
    QApplication::processEvents();
    const int rowWidth = list->fontMetrics().horizontalAdvance(list->item(0)->text());
    EXPECT_GE(list->viewport()->width(), rowWidth) << "the row can be read whole";

    ASSERT_TRUE(Run(Cmd::ViewToolbar));
    EXPECT_FALSE(dock->isVisible());
    ASSERT_TRUE(Run(Cmd::ViewToolbar));
    EXPECT_TRUE(dock->isVisible()) << "back with the other bars";

    // Another page in hand: an open dock checks that one, the keyboard staying put.
    QWidget* canvas = m_app->MainFrame()->centralWidget();
    canvas->setFocus();
    ASSERT_TRUE(canvas->hasFocus());
    NewPage();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(canvas->hasFocus());
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Nothing on this cover page is lost in a fax."));

    // A closed dock forgets the rows, and Toolbar does not bring it back.
    Model().append(
        makeLabel(kTiny, QRect(200, 800, 600, 40), {QStringLiteral("Arial"), 6, false, false}));
    ASSERT_TRUE(Run(Cmd::ToolsCheckForFax));
    dock->close();
    NewPage();
    EXPECT_EQ(list->count(), 0);
    ASSERT_TRUE(Run(Cmd::ViewToolbar));
    ASSERT_TRUE(Run(Cmd::ViewToolbar));
    EXPECT_FALSE(dock->isVisible());
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
}

// An open dock follows the page's commands: a deleted fault leaves the list and comes back
// with Undo, and the menu row and the labelled toolbar button count the rows.
TEST_F(FaxTools, AnOpenDockChecksAgainAfterEachCommand) {
    Start();
    CODComponent* label = Model().append(
        makeLabel(kTiny, QRect(200, 800, 600, 40), {QStringLiteral("Arial"), 6, false, false}));
    QAction* action = m_app->MainFrame()->Action(Cmd::ToolsCheckForFax);
    EXPECT_EQ(action->text(), QStringLiteral("&Check for Fax")) << "nothing counted yet";
    ASSERT_TRUE(Run(Cmd::ToolsCheckForFax));
    CFaxCheckDock* dock = Dock();
    QListWidget* list = dock->List();
    EXPECT_EQ(action->text(), QStringLiteral("&Check for Fax (1)"));
    auto* button = qobject_cast<QToolButton*>(
        m_app->MainFrame()->ToolBar(BarId::Main)->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(button->text(), QStringLiteral("Check for Fax (1)"));

    const auto listed = [&](const QString& first) {
        return QTest::qWaitFor(
            [&] { return list->count() == 1 && list->item(0)->text().startsWith(first); }, 5000);
    };
    Controller()->selection().select(label);
    ASSERT_TRUE(Run(Cmd::EditClear));
    ASSERT_TRUE(listed(QStringLiteral("Nothing on this cover page")));
    EXPECT_EQ(action->text(), QStringLiteral("&Check for Fax (0)"));
    ASSERT_TRUE(Run(Cmd::EditUndo));
    ASSERT_TRUE(listed(QStringLiteral("Label \"Tiny print\"")));
    EXPECT_EQ(action->text(), QStringLiteral("&Check for Fax (1)"));

    // Closed, the dock checks nothing and the count leaves the button.
    dock->close();
    EXPECT_EQ(action->text(), QStringLiteral("&Check for Fax"));
    ASSERT_TRUE(Run(Cmd::EditRedo));
    QTest::qWait(2 * CFaxCheckDock::kRecheckDelay);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("Label"))) << "not checked";
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
}

TEST_F(FaxTools, PreviewWithLongValuesOutlinesTheFieldItOverflows) {
    Start();
    Model().append(
        makeField(QStringLiteral("To Name"), kTagTypeReg, QRect(200, 400, 300, 60), kArial12));
    Model().append(
        makeField(QStringLiteral("Subject"), kTagTypeReg, QRect(200, 800, 1400, 80), kArial12));
    ASSERT_TRUE(Run(Cmd::FilePreviewLongValues));
    auto* preview = m_app->MainFrame()->findChild<CMyPreviewView*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(preview));
    CCoverPrintJob& job = preview->Job();
    const CBitmapRef page = job.Viewport().serverPage();
    ASSERT_NE(page, nullptr);
    // The outline runs just outside the small box; the roomy one has none.
    for (const QPoint at : {QPoint(197, 430), QPoint(503, 430), QPoint(350, 397)})
        EXPECT_TRUE(page->isBlack(at.x(), at.y())) << at.x() << "," << at.y();
    EXPECT_FALSE(page->isBlack(197, 840));
    EXPECT_GT(
        [&] {
            int ink = 0;
            for (int x = 200; x < 1600; ++x)
                ink += page->isBlack(x, 820) ? 1 : 0;
            return ink;
        }(),
        0); // the long subject is drawn
    // The page was drawn here: the server was not asked for an image.
    EXPECT_EQ(m_server->log().find(" cmd-image"), std::string::npos) << m_server->log();
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
    preview->close();
}

class Recovery : public FaxTools {
protected:
    QString Offer() const {
        return QStringLiteral("Quillard was not closed properly. The cover page \"Untitled\" "
                              "had changes that were not saved; a copy of it from ");
    }
    bool Offered() const {
        for (const QString& text : m_ui.Texts())
            if (text.startsWith(Offer()))
                return true;
        return false;
    }
    QString Root() const { return CCoverRecovery::RecoveryRoot(m_app->Folders().Temporary()); }
    // Starts this test program as child in one of the modes of RecoveryChild and returns
    // what it printed until it printed line (or ended, or went quiet).
    static QByteArray StartChild(QProcess& child, const char* mode, QProcessEnvironment environment,
                                 const char* line) {
        environment.insert(QLatin1String(RecoveryChild::kVariable), QLatin1String(mode));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        QByteArray output;
        if (!child.waitForStarted())
            return output;
        while (!output.contains(line) && child.waitForReadyRead(30000))
            output += child.readAllStandardOutput();
        return output;
    }
};

// The first run is this test program again, in a child process editing a page with this
// test's settings, server and temporary folder, killed with SIGKILL while its
// page has unsaved changes, after the recovery timer wrote the copy. The second start is
// the designer in this process.
TEST_F(Recovery, AfterAKillTheNextStartOffersThePageBack) {
    QProcess child;
    const QByteArray output =
        StartChild(child, RecoveryChild::kEditsUntilKilled,
                   QProcessEnvironment::systemEnvironment(), "recovery copy written\n");
    ASSERT_TRUE(output.contains("recovery copy written\n")) << output.toStdString();
    const qint64 pid = child.processId();
    child.kill(); // SIGKILL
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    m_ui.QueueAnswer(MsgAnswer::Yes);
    Start();
    const QString childFolder = QDir(Root()).filePath(QString::number(pid));
    EXPECT_TRUE(Offered()) << m_ui.Texts().join(u'|').toStdString();
    EXPECT_TRUE(m_ui.AllAnswersUsed());
    EXPECT_TRUE(LabelTexts().contains(QStringLiteral("Unsaved work")));
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().Title(), QStringLiteral("Untitled"));
    // The copy is this run's now; the dead run's folder is gone.
    EXPECT_TRUE(QFileInfo::exists(m_app->Recovery()->ObjectFile()));
    EXPECT_EQ(QDir(Root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QString::number(getpid())});
    EXPECT_FALSE(QFileInfo::exists(childFolder));

    // The restored page saves whole, its picture too, though the dead run's files are gone.
    m_ui.QueueSaveCover(CCoverNameValues{QStringLiteral("Restored"), QString()});
    ASSERT_TRUE(Run(Cmd::FileSave));
    const QString saved = LocalObjectFile(QStringLiteral("Restored"));
    EXPECT_TRUE(readAll(saved).contains("Unsaved work"));
    EXPECT_FALSE(QDir(QFileInfo(saved).path()).entryList({QStringLiteral("*.tif")}).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_app->Recovery()->ObjectFile()));
}

// A signal asks nothing before the designer quits: a page with unsaved changes stays as
// the recovery copy that the next start offers; a clean page leaves none.
TEST_F(Recovery, ASignalKeepsUnsavedWorkForTheNextStart) {
    const struct {
        const char* name;
        int signal;
        bool edited;
    } cases[] = {
        {"SIGTERM", SIGTERM, true},
        {"SIGINT", SIGINT, true},
        {"SIGHUP", SIGHUP, true},
        {"SIGTERM, clean page", SIGTERM, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (c.edited)
            environment.insert(QStringLiteral("QUILLARD_TEST_EDIT"), QStringLiteral("1"));
        QByteArray output =
            StartChild(child, RecoveryChild::kRunsUntilASignal, environment, "window up\n");
        ASSERT_TRUE(output.contains("window up\n")) << output.toStdString();
        ::kill(pid_t(child.processId()), c.signal);
        ASSERT_TRUE(child.waitForFinished(30000));
        output += child.readAllStandardOutput();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_TRUE(output.contains("exit 0\n")) << output.toStdString();

        if (c.edited)
            m_ui.QueueAnswer(MsgAnswer::Yes);
        Start();
        EXPECT_EQ(Offered(), c.edited) << m_ui.Texts().join(u'|').toStdString();
        EXPECT_EQ(LabelTexts().contains(QStringLiteral("Unsaved work")), c.edited);
        EXPECT_TRUE(m_ui.AllAnswersUsed());
        m_app->ExitInstance();
        m_app.reset();
        m_ui.ClearLog();
    }
}

TEST_F(Recovery, ACleanExitOrASaveLeavesNothingToOffer) {
    Start();
    PutSomethingOnThePage();
    ASSERT_TRUE(m_app->Recovery()->WriteNow());
    const QString copy = m_app->Recovery()->ObjectFile();
    ASSERT_TRUE(QFileInfo::exists(copy));
    m_app->ExitInstance();
    EXPECT_FALSE(QFileInfo::exists(copy));
    m_app.reset();

    Start();
    EXPECT_FALSE(Offered());
    PutSomethingOnThePage();
    ASSERT_TRUE(m_app->Recovery()->WriteNow());
    ASSERT_TRUE(QFileInfo::exists(copy));
    m_ui.QueueSaveCover(CCoverNameValues{QStringLiteral("Kept"), QString()});
    ASSERT_TRUE(Run(Cmd::FileSave));
    EXPECT_TRUE(QFileInfo::exists(LocalObjectFile(QStringLiteral("Kept"))));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(m_ui.AllAnswersUsed());
}

TEST_F(Recovery, ADeclinedCopyIsRemoved) {
    Start();
    PutSomethingOnThePage();
    ASSERT_TRUE(m_app->Recovery()->WriteNow());
    m_app.reset(); // no exit handling: the copy stays, as after a crash

    m_ui.QueueAnswer(MsgAnswer::No);
    Start();
    EXPECT_TRUE(Offered());
    EXPECT_TRUE(LabelTexts().isEmpty());
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(QDir(Root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
