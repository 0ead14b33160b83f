// Tools ▸ Check for Fax, File ▸ Preview With Long Values and the crash copy of the open
// page, in the designer started against a tarn-faxd of the test's own.
#include "DesignerFixture.h"
#include "app/CommandIds.h"
#include "app/CoverPrintJob.h"
#include "app/CoverRecovery.h"
#include "app/FaxCheckDock.h"
#include "app/MyPreviewView.h"
#include "kit/ODController.h"

#include <QListWidget>
#include <QTest>
#include <QProcess>
#include <cstdio>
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
    CODController* Controller() { return Model().Viewport()->controller(); }
};

TEST_F(FaxTools, CheckForFaxListsTheProblemsAndARowSelectsItsComponent) {
    Start();
    CODComponent* field = Model().append(makeField(QStringLiteral("To Name"), kTagTypeReg,
                                                   QRect(200, 400, 1200, 80), kArial12));
    CODComponent* label = Model().append(makeLabel(kTiny, QRect(200, 800, 600, 40),
                                                   {QStringLiteral("Arial"), 6, false, false}));
    ASSERT_TRUE(Run(Cmd::ToolsCheckForFax));
    CFaxCheckDock* dock = Dock();
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible());
    QListWidget* list = dock->List();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Label \"Tiny print\": text of 6 points is smaller than 7 points"));

    Controller()->select(field);
    const QRect row = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(Controller()->selection(), std::vector<CODComponent*>{label});

    // Mended, the page checks clean: one row that says so and selects nothing.
    Model().remove(label);
    ASSERT_TRUE(Run(Cmd::ToolsCheckForFax));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Nothing on this cover page is lost in a fax."));
    Controller()->clearSelection();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(Controller()->selection().empty());
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
}

TEST_F(FaxTools, PreviewWithLongValuesOutlinesTheFieldItOverflows) {
    Start();
    Model().append(makeField(QStringLiteral("To Name"), kTagTypeReg, QRect(200, 400, 300, 60),
                             kArial12));
    Model().append(makeField(QStringLiteral("Subject"), kTagTypeReg, QRect(200, 800, 1400, 80),
                             kArial12));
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
    EXPECT_GT([&] {
        int ink = 0;
        for (int x = 200; x < 1600; ++x)
            ink += page->isBlack(x, 820) ? 1 : 0;
        return ink;
    }(), 0); // the long subject is drawn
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
    QString Root() const { return CCoverRecovery::RecoveryRoot(m_app->TempDirectory()); }
};

// What the child process of the test below runs (never on its own): the designer in
// this test program's scratch world, a label put on the page and left unsaved, and the
// recovery timer at a short interval. Once the timer has written the copy it says so on
// standard output and goes on running until it is killed.
TEST(RecoveryChild, DISABLED_EditsUntilKilled) {
    CScriptedUiSeam ui;
    CQuillardApp app(ui);
    ASSERT_TRUE(app.InitInstance({}));
    CTarnCoverModel& model = app.Document().Model();
    model.append(makeLabel(QStringLiteral("Unsaved work"), QRect(200, 200, 600, 60)));
    placeImage(model, QRect(400, 800, 300, 200));
    app.Document().SetModifiedFlag(true);
    app.Recovery()->SetInterval(50);
    const QString copy = app.Recovery()->ObjectFile();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(copy), 30000);
    std::printf("\nrecovery copy written\n");
    std::fflush(stdout);
    for (;;)
        QTest::qWait(1000);
}

// The first run is this test program again, in a child process running the test above
// with this test's settings, server and temporary folder, killed with SIGKILL while its
// page has unsaved changes, after the recovery timer wrote the copy. The second start is
// the designer in this process.
TEST_F(Recovery, AfterAKillTheNextStartOffersThePageBack) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=RecoveryChild.DISABLED_EditsUntilKilled")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray output;
    while (!output.contains("recovery copy written\n") && child.waitForReadyRead(30000))
        output += child.readAllStandardOutput();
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
