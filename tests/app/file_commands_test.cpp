// The File menu's cover page commands, run by number through the router against a real
// tarn-faxd, with the user's answers scripted: what the user is asked, in which order,
// and what reaches the cover page directory, the server and the registry.
#include "DesignerFixture.h"
#include "app/commands/CommandIds.h"
#include "app/frame/MainFrame.h"
#include "client/obj_ptr.h"
#include "client/req.h"
#include "kit/ODController.h"
#include "kit/ODViewport.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The scripted user interface logs a dialog by its title and a message box by its text, so these
// strings are compared with m_ui.Texts() in the order in which the user would see them.
const QString kSaveDialog = QStringLiteral("Save Cover Page");
const QString kOpenDialog = QStringLiteral("Open Cover Page");
const QString kSavePrompt = QStringLiteral("Do you wish to save the current cover page?");
const QString kOverwrite =
    QStringLiteral("A cover page with this name already exists.  Do you wish to overwrite it?");
const QString kPermission = QStringLiteral("Permission denied-No privilege rights.");
const QString kSaveError = QStringLiteral("Error encountered when saving cover page.");
// The question names the page and the copy that goes.
QString DeleteQuestion(const QString& name, const QString& host = QString()) {
    // An empty host stands for the local copy. The two wordings differ in which copy goes and
    // which stays, so a test that expects the wrong kind of page fails on the text.
    if (host.isEmpty())
        return QStringLiteral("Are you certain you wish to permanently delete the cover page "
                              "\"%1\"?\n\nThe local copy on this computer is deleted; a copy on "
                              "the server stays.")
            .arg(name);
    return QStringLiteral("Are you certain you wish to permanently delete the cover page "
                          "\"%1\"?\n\nThe copy on the server %2 is deleted; a local copy on "
                          "this computer stays.")
        .arg(name, host);
}
const QString kNoName = QStringLiteral("Please give the cover page a name.");

// Both strings are read as UTF-8; without a second argument the description is empty.
CCoverNameValues Named(const char* name, const char* description = "") {
    return {QString::fromUtf8(name), QString::fromUtf8(description)};
}

// Tests on this fixture begin with a running server, an open session and an empty log, so what
// m_ui.Texts() holds afterwards comes from the test's own steps.
class FileCommands : public DesignerFixture {
protected:
    // The server has to run before Start(), because the session is expected to be open as soon as
    // the designer is up. Clearing the log last drops whatever the start itself showed.
    void SetUp() override {
        DesignerFixture::SetUp();
        StartServer();
        Start();
        ASSERT_TRUE(m_app->Session().IsOpen());
        m_ui.ClearLog();
    }
    // A local page saved through Save As.
    void SaveLocalPage(const char* name, const QString& text = QStringLiteral("Hello")) {
        // Leaves the page in hand named, saved and with the description "first". The ASSERT ends
        // this helper alone, not the test that called it.
        PutSomethingOnThePage(text);
        m_ui.QueueSaveCover(Named(name, "first"));
        ASSERT_TRUE(Files().OnFileSaveAs());
        m_ui.ClearLog();
    }
};

// Runs Save As through a table of scripted users and checks three things together: what was shown
// and in which order, whether the command reports success, and whether the disk and the document
// agree with that report.
TEST_F(FileCommands, SaveAsAsksAndWritesOnlyWhenItMay) {
    // One scripted user: dialogs holds the replies to the name dialog, with nullopt for Cancel,
    // and answers holds those to message boxes. shown lists dialogs and messages mixed, in order
    // of appearance.
    struct Case {
        const char* name;
        std::vector<std::optional<CCoverNameValues>> dialogs;
        std::vector<MsgAnswer> answers;
        bool existing; // a page Sales is there already
        bool readOnly; // and its folder takes no new entries
        QStringList shown;
        bool saved;
    };
    const Case cases[] = {
        {"new name", {Named("Sales", "Q3")}, {}, false, false, {kSaveDialog}, true},
        {"cancelled", {std::nullopt}, {}, false, false, {kSaveDialog}, false},
        {"existing, answered No",
         {Named("Sales")},
         {MsgAnswer::No},
         true,
         false,
         {kSaveDialog, kOverwrite},
         false},
        {"existing, answered Yes",
         {Named("Sales", "Q3")},
         {MsgAnswer::Yes},
         true,
         false,
         {kSaveDialog, kOverwrite},
         true},
        {"read-only folder", {Named("Sales")}, {}, true, true, {kSaveDialog, kPermission}, false},
        {"empty name asks again",
         {Named(""), Named("Sales", "Q3")},
         {},
         false,
         false,
         {kSaveDialog, kNoName, kSaveDialog},
         true},
        {"a name that is a path is refused",
         {Named("../Sales"), std::nullopt},
         {},
         false,
         false,
         {kSaveDialog,
          QStringLiteral("A cover page name cannot hold \"/\", \"\\\" or control "
                         "characters."),
          kSaveDialog},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A round leaves its files and its page name behind, so the next one starts from an empty
        // cover page directory and a new page.
        QDir(CoverDirectory()).removeRecursively();
        QDir().mkpath(CoverDirectory());
        // With the flag cleared, New goes straight to the page size; otherwise it would ask to
        // save first, and no answer is queued for that.
        Doc().ClearModified();
        m_ui.QueuePageSize(CoverPageType::Letter);
        Files().OnFileNew();
        m_ui.ClearLog();
        const QString folder = CoverDirectory() + QStringLiteral("/Sales");
        QByteArray before;
        if (c.existing) {
            SaveLocalPage("Sales", QStringLiteral("Old"));
            // The bytes of the old page, against which the end of the round tells whether
            // something was written. For a new name this stays empty.
            before = readAll(LocalObjectFile(QStringLiteral("Sales")));
            ASSERT_FALSE(before.isEmpty());
        }
        if (c.readOnly) {
            // Permission bits do not bind root: there a file stands in for the folder.
            if (::geteuid() == 0) {
                // The plain file in the folder's place keeps root from writing below it, which
                // gives the same refusal as a read-only folder. Its content becomes the state that
                // must survive.
                QDir(folder).removeRecursively();
                WriteFile(folder, "not a folder");
                before = readAll(folder);
            } else {
                ::chmod(QFile::encodeName(folder).constData(), 0555);
            }
        }
        // Comes after the existing page was saved, so the page in hand differs from the one on
        // disk and carries unsaved changes into Save As.
        PutSomethingOnThePage(QStringLiteral("New"));
        for (const auto& dialog : c.dialogs)
            m_ui.QueueSaveCover(dialog);
        for (MsgAnswer answer : c.answers)
            m_ui.QueueAnswer(answer);

        // The counter runs on through the whole test, so the check below compares with this value
        // and not with zero.
        const int waitsBefore = m_ui.WaitsBegun();
        EXPECT_EQ(Files().OnFileSaveAs(), c.saved);
        EXPECT_EQ(m_ui.Texts(), c.shown);
        // Each wait that was begun has to be ended, on the refused and cancelled ways out as well;
        // a depth above zero would leave the wait cursor standing.
        EXPECT_EQ(m_ui.WaitDepth(), 0);
        EXPECT_TRUE(m_ui.AllAnswersUsed());
        // The modified flag falls with a successful save and with nothing else: after No, Cancel
        // or a refusal the work still counts as unsaved.
        EXPECT_EQ(Doc().IsModified(), !c.saved);
        EXPECT_TRUE(LabelTexts().contains(QStringLiteral("New"))) << "the canvas stays as it was";
        // Write permission comes back here so that the next round can empty and remove the folder.
        if (c.readOnly)
            ::chmod(QFile::encodeName(folder).constData(), 0755);
        if (c.saved) {
            EXPECT_GT(m_ui.WaitsBegun(), waitsBefore) << "the wait cursor shows while it writes";
            EXPECT_EQ(Doc().PathName(), QStringLiteral("Sales"));
            EXPECT_EQ(Doc().Title(), QStringLiteral("Sales"));
            EXPECT_EQ(Doc().Description(), QStringLiteral("Q3"));
            EXPECT_EQ(m_app->PageInHand().name, QStringLiteral("Sales"));
            EXPECT_EQ(Files().RecentFiles().Entries().value(0), QStringLiteral("Sales"));
            // For an overwritten page this shows new content; for a new name before is empty, so
            // it shows that the file exists and holds something.
            EXPECT_NE(readAll(LocalObjectFile(QStringLiteral("Sales"))), before);
        } else if (c.existing) {
            // For root the file that stands in for the folder is compared, otherwise the page
            // inside the folder.
            EXPECT_EQ(readAll(c.readOnly && ::geteuid() == 0
                                  ? folder
                                  : LocalObjectFile(QStringLiteral("Sales"))),
                      before)
                << "nothing written";
        } else {
            EXPECT_FALSE(QFileInfo::exists(folder)) << "no folder made for a page not saved";
        }
        // The write probe never stays behind.
        EXPECT_TRUE(
            QDir(folder).entryList({QStringLiteral("testecriture*")}, QDir::AllEntries).isEmpty());
        // Drops this round's texts, so that a later comparison does not see them.
        m_ui.ClearLog();
    }
}

// Save As tries out whether it may write with an entry named testecriture. Here the user already
// has a folder of that name with a file in it; the save has to succeed and neither use up nor
// remove it.
TEST_F(FileCommands, SaveAsProbeLeavesAUsersOwnFolderAlone) {
    SaveLocalPage("Sales");
    const QString own = CoverDirectory() + QStringLiteral("/Sales/testecriture");
    ASSERT_TRUE(QDir().mkpath(own));
    WriteFile(own + QStringLiteral("/keep.txt"), "mine");
    m_ui.QueueSaveCover(Named("Sales"));
    // The page Sales exists from the first line of the test, so this save asks about overwriting.
    m_ui.QueueAnswer(MsgAnswer::Yes);
    EXPECT_TRUE(Files().OnFileSaveAs());
    EXPECT_EQ(readAll(own + QStringLiteral("/keep.txt")), QByteArray("mine"));
}

// Save As does not make the cover page directory itself again. When it is gone, the name dialog
// still comes up, and the save then ends with the general error instead of the message about
// permissions.
TEST_F(FileCommands, SaveAsWithoutTheCoverPageDirectoryIsAnError) {
    PutSomethingOnThePage();
    ASSERT_TRUE(QDir(CoverDirectory()).removeRecursively());
    m_ui.QueueSaveCover(Named("Sales"));
    EXPECT_FALSE(Files().OnFileSaveAs());
    EXPECT_EQ(m_ui.Texts(), (QStringList{kSaveDialog, kSaveError}));
    // The failed save leaves the changes marked, so the user can try again.
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(FileCommands, SaveOfAServerPageWritesALocalPageAndLeavesTheServerCopy) {
    PutSomethingOnThePage();
    m_ui.QueueSaveCover(Named("Remote", "on the server"));
    ASSERT_TRUE(Run(Cmd::FileSaveOnServer));
    EXPECT_EQ(m_ui.Texts(), QStringList{kSaveDialog});
    ASSERT_TRUE(ServerHasPage(QStringLiteral("Remote")));
    // After a save on the server the page in hand counts as the server's, which is the state the
    // Save further down starts from.
    EXPECT_FALSE(Doc().PageInHand().isLocal);
    // A server page stands in the recent list as host and name joined by "::", a local one by its
    // name alone.
    EXPECT_EQ(Files().RecentFiles().Entries().value(0), QStringLiteral("127.0.0.1::Remote"));
    // A snapshot of the server's files, taken before the local save and compared after it.
    const auto serverBefore = ServerFiles();

    Model().append(makeLabel(QStringLiteral("Added"), QRect(200, 1200, 400, 60)));
    // The label goes straight into the model and not through a command, so the flag is set by
    // hand.
    Doc().SetModifiedFlag(true);
    m_ui.ClearLog();
    // No dialog is queued: the name given at the server save is used again, and the page in hand
    // becomes the local one.
    ASSERT_TRUE(Run(Cmd::FileSave));
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(Doc().PageInHand().isLocal);
    const QByteArray local = readAll(LocalObjectFile(QStringLiteral("Remote")));
    EXPECT_TRUE(local.contains("Added"));
    EXPECT_TRUE(local.contains("on the server")) << "the description given at the server save";
    EXPECT_EQ(ServerFiles(), serverBefore) << "the server copy is byte for byte the same";
    EXPECT_EQ(Files().RecentFiles().Entries().size(), 1) << "Save does not touch the recent list";
}

// The user fills in the dialog and the server then fails. Page, name and recent list must stay as
// if the command had not been given, while the lost session is noticed and closed.
TEST_F(FileCommands, FailedServerSaveKeepsThePageModifiedAndUntouched) {
    PutSomethingOnThePage(QStringLiteral("Typed"));
    // Counted before the attempt, so that the check below shows the failed save neither added nor
    // dropped a component.
    const int components = Model().componentCount();
    // The server goes away after the login, so the session still looks open and the failure shows
    // up in the middle of the save.
    m_server->stop();
    m_ui.QueueSaveCover(Named("Remote"));
    EXPECT_FALSE(Files().OnFileSaveOnServer());
    EXPECT_EQ(m_ui.Texts(),
              (QStringList{kSaveDialog,
                           QStringLiteral("Server returned error when saving cover page.")}));
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Model().componentCount(), components);
    EXPECT_TRUE(LabelTexts().contains(QStringLiteral("Typed")));
    // The name typed into the dialog is not taken over, because nothing was stored under it.
    EXPECT_TRUE(Doc().PathName().isEmpty());
    EXPECT_TRUE(Files().RecentFiles().Entries().isEmpty());
    EXPECT_FALSE(m_app->Session().IsOpen()) << "the lost session is closed";
    EXPECT_EQ(m_app->MainFrame()->ConnectionText(), QStringLiteral("     Not connected     "));
}

TEST_F(FileCommands, SaveOnServerLogsInFirstWhenThereIsNoSession) {
    // Ends the session that SetUp opened. The save then has to log in on its own before it can
    // write, and the session is left open afterwards.
    m_app->Session().LogOut();
    PutSomethingOnThePage();
    m_ui.QueueSaveCover(Named("Remote"));
    ASSERT_TRUE(Files().OnFileSaveOnServer());
    EXPECT_TRUE(m_app->Session().IsOpen());
    EXPECT_TRUE(ServerHasPage(QStringLiteral("Remote")));
    EXPECT_GT(m_ui.WaitsBegun(), 0);
    EXPECT_EQ(m_ui.WaitDepth(), 0);
}

// One page is stored locally and one on the server, each with a label of its own, so the label on
// the canvas tells which store the page was read from.
TEST_F(FileCommands, OpenLoadsFromWhereTheDialogSays) {
    SaveLocalPage("Local", QStringLiteral("Here"));
    NewPage();
    PutSomethingOnThePage(QStringLiteral("There"));
    m_ui.QueueSaveCover(Named("Remote", "server page"));
    ASSERT_TRUE(Files().OnFileSaveOnServer());
    // The saves above filled the recent list; emptied here, its first entry in a round comes from
    // the Open of that round.
    Files().RecentFiles() = CRecentFileList();
    EXPECT_TRUE(m_ui.AllAnswersUsed());
    m_ui.ClearLog();

    // The descriptions in chosen, d1 and d2, differ from those inside the pages on purpose, so
    // that the checks can tell the dialog's text from the page's own.
    const struct {
        COpenCoverValues chosen;
        const char* label;
        const char* recent;
        const char* description; // the page's own, which a later Save keeps
    } cases[] = {
        {{QStringLiteral("Local"), QStringLiteral("d1"), CoverLocation::Local},
         "Here",
         "Local",
         "first"},
        {{QStringLiteral("Remote"), QStringLiteral("d2"), CoverLocation::Server},
         "There",
         "127.0.0.1::Remote",
         "server page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Makes sure the local page is on disk before the dialog names it; the server page is
        // passed over because its copy is not looked for here.
        ASSERT_TRUE(c.chosen.location == CoverLocation::Server ||
                    QFileInfo::exists(LocalObjectFile(c.chosen.name)));
        m_ui.QueueOpenCover(c.chosen);
        ASSERT_TRUE(Run(Cmd::FileOpen));
        EXPECT_EQ(m_ui.Texts(), QStringList{kOpenDialog}) << m_ui.Texts().join(u'|').toStdString();
        EXPECT_TRUE(LabelTexts().contains(QString::fromLatin1(c.label)))
            << LabelTexts().join(u'|').toStdString();
        EXPECT_EQ(Doc().PathName(), c.chosen.name);
        EXPECT_EQ(Doc().Description(), QString::fromLatin1(c.description));
        // Two descriptions live side by side: PageInHand() of the application holds what the
        // dialog gave, Doc().Description() what the page itself says.
        EXPECT_EQ(m_app->PageInHand().description, c.chosen.description);
        EXPECT_EQ(Doc().PageInHand().isLocal, c.chosen.location == CoverLocation::Local);
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_EQ(Files().RecentFiles().Entries().value(0), QString::fromLatin1(c.recent));
        m_ui.ClearLog();
    }
}

// Takes a stored page through opening, a local save and a save on the server, and follows its
// description, which holds a letter outside ASCII, through each store.
TEST_F(FileCommands, AnOpenedPageKeepsItsDescriptionWhenSavedAgain) {
    const QString folder = CoverDirectory() + QStringLiteral("/Described");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLARD_TEST_DATA "/cover/oddities/Described.cvr"),
                            LocalObjectFile(QStringLiteral("Described"))));
    // Put into the recent list by hand, the page can be opened from the first slot without a
    // dialog.
    Files().RecentFiles().Add(QStringLiteral("Described"));
    ASSERT_TRUE(Run(Cmd::FileMruFirst));
    ASSERT_TRUE(LabelTexts().contains(QStringLiteral("Notice")));

    ASSERT_TRUE(Run(Cmd::FileSave));
    // Octal 351 is the single byte E9, the accented e of the Western code page. Written as UTF-8
    // it would be the two bytes C3 A9, and the comparison would fail.
    EXPECT_TRUE(readAll(LocalObjectFile(QStringLiteral("Described")))
                    .contains("\tcvrdesc=Quarterly f\351e notice\n"));
    ASSERT_TRUE(Run(Cmd::FileSaveOnServer));
    // The page already has a name, so neither of the two saves asks for one.
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
    // Asks the server for the page directly, past the designer, so the check sees what was stored
    // and not what the document remembers.
    const obj_ptr stored(req_getcvr(m_app->Session().Connection(), "Described"));
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(obj_get_str(stored.get(), "cvrdesc"), "Quarterly f\351e notice");
}

TEST_F(FileCommands, OpenAsksToSaveAndAFailedSaveKeepsThePage) {
    PutSomethingOnThePage(QStringLiteral("Unsaved"));
    // Yes: the page has no name, so Save As asks for one; its Cancel keeps the page.
    m_ui.QueueAnswer(MsgAnswer::Yes);
    // nullopt stands for Cancel in the Save As dialog. A save that was asked for and did not
    // happen must stop the Open, or the changes would be lost.
    m_ui.QueueSaveCover(std::nullopt);
    Files().OnFileOpen();
    // The Open dialog is not in the list: the command ended before it got that far.
    EXPECT_EQ(m_ui.Texts(), (QStringList{kSavePrompt, kSaveDialog}));
    // Its buttons say what they do.
    EXPECT_EQ(m_ui.Log().front().buttons, MsgButtons::SaveDontSaveCancel);
    EXPECT_TRUE(Doc().IsModified());
    m_ui.ClearLog();
    // This time the Cancel is given to the save question itself, so not even the name dialog
    // appears.
    m_ui.QueueAnswer(MsgAnswer::Cancel);
    Files().OnFileOpen();
    EXPECT_EQ(m_ui.Texts(), QStringList{kSavePrompt});
    EXPECT_TRUE(LabelTexts().contains(QStringLiteral("Unsaved")));
    m_ui.ClearLog();
    // A name that could leave the cover page directory is refused before anything loads.
    m_ui.QueueAnswer(MsgAnswer::No);
    m_ui.QueueOpenCover(COpenCoverValues{QStringLiteral(".."), QString(), CoverLocation::Local});
    Files().OnFileOpen();
    // The save question, the Open dialog and the refusal of the name. The old page is still there
    // afterwards, although the user had answered No to saving it.
    EXPECT_EQ(m_ui.Texts().size(), 3);
    EXPECT_TRUE(LabelTexts().contains(QStringLiteral("Unsaved")));
}

// The rows build on one another: the second cancels the dialog and expects A4 because the first
// left an A4 page. Reordering them changes what the cancelled row must expect.
TEST_F(FileCommands, NewAsksForThePageSizeUnlessCancelled) {
    const struct {
        std::optional<CoverPageType> chosen;
        CoverPageType pageType;
        const char* pane;
    } cases[] = {{CoverPageType::A4, CoverPageType::A4, "A4"},
                 {std::nullopt, CoverPageType::A4, "A4"},
                 {CoverPageType::Letter, CoverPageType::Letter, "Letter"}};
    for (const auto& c : cases) {
        PutSomethingOnThePage();
        // Without unsaved changes New asks no save question, so the page size dialog is the one
        // text in the log.
        Doc().ClearModified();
        m_ui.QueuePageSize(c.chosen);
        Run(Cmd::FileNew);
        // The same number is offered in each round, also after A4 was chosen, so a size picked
        // here does not rewrite the stored preference.
        EXPECT_EQ(m_ui.Texts(), QStringList{QStringLiteral("Page Size <2>")}) << "the preference";
        EXPECT_EQ(Doc().CurrentPageType(), c.pageType);
        EXPECT_EQ(m_app->MainFrame()->PageText(), QString::fromLatin1(c.pane));
        // A chosen size empties the canvas; a cancelled dialog must leave its components in place.
        EXPECT_EQ(Model().componentCount() == 0, c.chosen.has_value());
        if (c.chosen) {
            EXPECT_EQ(Doc().Title(), QStringLiteral("Untitled"));
            EXPECT_TRUE(Doc().PathName().isEmpty());
            EXPECT_TRUE(Doc().PageInHand().isLocal);
            EXPECT_FALSE(Doc().IsModified()) << "a fresh page";
        }
        m_ui.ClearLog();
    }
    // The grid preferences went to the page: spacing 5 and 2 tenths, no snapping.
    EXPECT_EQ(Doc().Grid(), (CCoverGrid{true, false, 0.5, 0.2}));
}

// Deleting removes the page's folder with whatever lies in it, but nothing that links in it point
// to. Afterwards the designer is left with a new, unnamed page.
TEST_F(FileCommands, DeleteOfALocalPageRemovesOnlyItsFolder) {
    SaveLocalPage("Sales");
    // A link inside the page's folder to a file outside it, and a sibling page.
    const QString outside = Path(QStringLiteral("outside.txt"));
    WriteFile(outside, "keep me");
    ASSERT_EQ(
        ::symlink(QFile::encodeName(outside).constData(),
                  QFile::encodeName(CoverDirectory() + QStringLiteral("/Sales/link")).constData()),
        0);
    // The link to a directory is the harder case: a recursive removal that followed it would empty
    // a folder outside the cover pages.
    const QString outsideDir = Path(QStringLiteral("outside-dir"));
    WriteFile(outsideDir + QStringLiteral("/file.txt"), "keep me too");
    ASSERT_EQ(
        ::symlink(
            QFile::encodeName(outsideDir).constData(),
            QFile::encodeName(CoverDirectory() + QStringLiteral("/Sales/dirlink")).constData()),
        0);
    // A neighbouring page in the same cover page directory, to show that the removal stops at one
    // folder.
    WriteFile(CoverDirectory() + QStringLiteral("/Other/Other.cvr"), "other page");

    EXPECT_TRUE(m_app->MainFrame()->Router().State(Cmd::FileDeleteCoverPage).enabled);
    // First the user says No, which must leave the page on disk; the same command is then run
    // again with Yes.
    m_ui.QueueAnswer(MsgAnswer::No);
    Run(Cmd::FileDeleteCoverPage);
    EXPECT_TRUE(QFileInfo::exists(LocalObjectFile(QStringLiteral("Sales"))));

    m_ui.ClearLog();
    m_ui.QueueAnswer(MsgAnswer::Yes);
    Run(Cmd::FileDeleteCoverPage);
    EXPECT_EQ(m_ui.Texts(), QStringList{DeleteQuestion(QStringLiteral("Sales"))})
        << "New asks no page size";
    EXPECT_FALSE(QFileInfo::exists(CoverDirectory() + QStringLiteral("/Sales")));
    EXPECT_EQ(readAll(outside), QByteArray("keep me"));
    EXPECT_EQ(readAll(outsideDir + QStringLiteral("/file.txt")), QByteArray("keep me too"));
    EXPECT_EQ(readAll(CoverDirectory() + QStringLiteral("/Other/Other.cvr")),
              QByteArray("other page"));
    // The entry that Save As made goes with the page, so the recent list does not offer a page
    // that was just deleted.
    EXPECT_TRUE(Files().RecentFiles().Entries().isEmpty());
    EXPECT_EQ(Doc().CurrentPageType(), CoverPageType::Legal) << "the PageType preference";
    EXPECT_TRUE(Doc().PathName().isEmpty());
    // The page size question is left out for the New that belongs to the delete. If the flag
    // stayed set, the user's next New would not ask either.
    EXPECT_FALSE(Files().SkipPageSizePrompt());
    // The new page has no name and no stored copy, so there is nothing left that the command could
    // delete.
    EXPECT_FALSE(m_app->MainFrame()->Router().State(Cmd::FileDeleteCoverPage).enabled);
}

// The user has said the page goes for good: its unsaved edits go with it, unasked, and no
// save can bring the deleted page back.
TEST_F(FileCommands, DeleteOfAnEditedPageAsksNoSave) {
    // Gives the page a copy on disk; the label added next makes the page in hand differ from it.
    SaveLocalPage("Sales");
    PutSomethingOnThePage(QStringLiteral("more"));
    ASSERT_TRUE(Doc().IsModified());
    m_ui.QueueAnswer(MsgAnswer::Yes);
    Run(Cmd::FileDeleteCoverPage);
    EXPECT_EQ(m_ui.Texts(), QStringList{DeleteQuestion(QStringLiteral("Sales"))});
    EXPECT_FALSE(QFileInfo::exists(CoverDirectory() + QStringLiteral("/Sales")));
    // With the name gone as well, a later Save cannot quietly write to the deleted page's place.
    EXPECT_TRUE(Doc().PathName().isEmpty());
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(FileCommands, DeleteThatCannotRemoveTheFolderSaysSo) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not bind root";
    SaveLocalPage("Sales");
    const QString folder = CoverDirectory() + QStringLiteral("/Sales");
    // Removing a file needs write permission on the folder that holds it, not on the file, so mode
    // 0555 keeps Sales.cvr where it is.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    m_ui.QueueAnswer(MsgAnswer::Yes);
    Run(Cmd::FileDeleteCoverPage);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    // An ASSERT, because the checks below read the second text: first comes the question, then the
    // failure.
    ASSERT_EQ(m_ui.Texts().size(), 2);
    EXPECT_TRUE(m_ui.Texts()[1].startsWith(
        QStringLiteral("Unable to delete local cover page!  Please verify your file permissions")));
    // The message names the file that could not be removed, so the user knows where to look.
    EXPECT_TRUE(m_ui.Texts()[1].contains(QStringLiteral("Sales.cvr")));
    EXPECT_EQ(Doc().PathName(), QStringLiteral("Sales")) << "the page stays open";
}

// Runs the delete twice on the same server page, first without a session and then with one. The
// first run must leave page, name and server copy alone for the second to work on.
TEST_F(FileCommands, DeleteOfAServerPage) {
    PutSomethingOnThePage();
    m_ui.QueueSaveCover(Named("Remote"));
    ASSERT_TRUE(Files().OnFileSaveOnServer());
    // A second entry, which must outlive the delete: just the deleted page's own entry may go from
    // the list.
    Files().RecentFiles().Add(QStringLiteral("Local"));
    m_ui.ClearLog();

    // Not connected: the message and nothing else.
    m_app->Session().LogOut();
    m_ui.QueueAnswer(MsgAnswer::Yes);
    Run(Cmd::FileDeleteCoverPage);
    // The question comes first and the connection is looked at after the Yes, so a user who is not
    // connected sees both texts.
    EXPECT_EQ(m_ui.Texts(),
              (QStringList{DeleteQuestion(QStringLiteral("Remote"), QStringLiteral("127.0.0.1")),
                           QStringLiteral("You must be connected to delete a cover page on the "
                                          "server")}));
    EXPECT_TRUE(ServerHasPage(QStringLiteral("Remote")));
    EXPECT_EQ(Doc().PathName(), QStringLiteral("Remote"));

    ASSERT_TRUE(m_app->Session().LogIn(false));
    m_ui.ClearLog();
    m_ui.QueueAnswer(MsgAnswer::Yes);
    Run(Cmd::FileDeleteCoverPage);
    EXPECT_EQ(m_ui.Texts(),
              QStringList{DeleteQuestion(QStringLiteral("Remote"), QStringLiteral("127.0.0.1"))});
    EXPECT_FALSE(ServerHasPage(QStringLiteral("Remote")));
    // The server page's entry is gone and the unrelated one is still there.
    EXPECT_EQ(Files().RecentFiles().Entries(), QStringList{QStringLiteral("Local")});
    EXPECT_TRUE(Doc().PathName().isEmpty());
}

// The name holds characters outside ASCII, which are Unicode in the designer and single bytes on
// the server. A delete that sent other bytes would ask for a page that does not exist.
TEST_F(FileCommands, DeleteOfAServerPageNamesItInTheCodePage) {
    PutSomethingOnThePage();
    m_ui.QueueSaveCover(CCoverNameValues{QStringLiteral("Soci\u00E9t\u00E9 \u20AC"), {}});
    ASSERT_TRUE(Files().OnFileSaveOnServer());
    // Asks by the raw bytes of the Windows code page: E9 for the accented e and 80 for the euro
    // sign. Found before the delete and not found after it, the same bytes show that the right
    // page went.
    auto serverHasIt = [this] {
        return obj_ptr(req_cvrinfo(m_app->Session().Connection(), "Soci\xE9t\xE9 \x80")) != nullptr;
    };
    ASSERT_TRUE(serverHasIt());
    m_ui.ClearLog();
    m_ui.QueueAnswer(MsgAnswer::Yes);
    Run(Cmd::FileDeleteCoverPage);
    EXPECT_EQ(m_ui.Texts(), QStringList{DeleteQuestion(QStringLiteral("Soci\u00E9t\u00E9 \u20AC"),
                                                       QStringLiteral("127.0.0.1"))});
    EXPECT_FALSE(serverHasIt());
    EXPECT_TRUE(Doc().PathName().isEmpty());
}

// Seven pages are saved for a list of six, the last with an ampersand in its name. The list is
// then followed into the menu, into the registry at exit and back out at the next start.
TEST_F(FileCommands, RecentListKeepsSixAndDoublesAmpersands) {
    for (const char* name : {"P1", "P2", "P3", "P4", "P5", "P6", "R&D"}) {
        PutSomethingOnThePage();
        Doc().ClearModified();
        m_ui.QueueSaveCover(Named(name));
        ASSERT_TRUE(Files().OnFileSaveAs());
    }
    // The newest comes first, so the last page saved leads the list.
    const QStringList expected = {QStringLiteral("R&D"), QStringLiteral("P6"),
                                  QStringLiteral("P5"),  QStringLiteral("P4"),
                                  QStringLiteral("P3"),  QStringLiteral("P2")};
    EXPECT_EQ(Files().RecentFiles().Entries(), expected) << "the seventh pushed P1 out";
    // The frame shows them at the recent slot, "&" doubled.
    ASSERT_NE(m_app->MainFrame()->Action(Cmd::FileMruFirst), nullptr);
    // In a menu text "&1" makes 1 the key of the row, while "&&" shows one ampersand. Left single,
    // the one in the name would vanish and mark the D instead.
    EXPECT_EQ(m_app->MainFrame()->Action(Cmd::FileMruFirst)->text(), QStringLiteral("&1 R&&D"));
    // The slots have consecutive command numbers, so the first plus 5 is the sixth and last entry.
    EXPECT_TRUE(m_app->MainFrame()->Router().State(Cmd::FileMruFirst + 5).enabled);

    // Written at exit as the framework keeps it, and read again at the next start.
    m_app->ExitInstance();
    // The values are numbered from one, and they hold the plain name: the doubled ampersand
    // belongs to the menu alone.
    const auto section = ExistingUserKey(std::string(kTarn) + "\\Recent File List");
    ASSERT_TRUE(section);
    EXPECT_EQ(section->stringValue("File1").value_or(""), "R&D");
    EXPECT_EQ(section->stringValue("File6").value_or(""), "P2");
    // The old application object goes before the new start, so the list seen afterwards can come
    // from the registry and not from memory.
    m_app.reset();
    Start();
    EXPECT_EQ(Files().RecentFiles().Entries(), expected);

    // Opening an entry moves nothing and asks nothing of an unmodified page.
    m_ui.ClearLog();
    // The third slot: after R&D and P6 this is P5.
    ASSERT_TRUE(Run(Cmd::FileMruFirst + 2));
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
    EXPECT_EQ(Doc().PathName(), QStringLiteral("P5"));
    EXPECT_EQ(Files().RecentFiles().Entries(), expected);
}

// Opens recent server pages in three situations: the host already in use, another host that
// accepts the login, and one that cannot be reached. The one test server answers to two names,
// which makes it count as two hosts.
TEST_F(FileCommands, RecentServerEntries) {
    PutSomethingOnThePage(QStringLiteral("Sales page"));
    m_ui.QueueSaveCover(Named("Sales"));
    ASSERT_TRUE(Files().OnFileSaveOnServer());
    NewPage();
    m_ui.ClearLog();

    // The same host in other letters: no new login, the page comes through the session.
    m_app->Session().Settings().SetHostName(QStringLiteral("localhost"));
    // Drops the entry made by the save, so that the first slot is the one added next.
    Files().RecentFiles() = CRecentFileList();
    Files().RecentFiles().Add(QStringLiteral("LOCALHOST::Sales"));
    // Kept for comparison only: the same pointer after the open means that the session was not
    // replaced by a new login.
    obj_t* session = m_app->Session().Connection();
    ASSERT_TRUE(Run(Cmd::FileMruFirst));
    EXPECT_EQ(m_app->Session().Connection(), session);
    EXPECT_TRUE(LabelTexts().contains(QStringLiteral("Sales page")));
    EXPECT_FALSE(Doc().PageInHand().isLocal);

    // Another host that accepts the user: it becomes the host and the page comes from it.
    Files().RecentFiles().Add(QStringLiteral("127.0.0.1::Sales"));
    // Takes the sales page off the canvas, so that its label can be there again only if the open
    // worked.
    NewPage();
    m_ui.ClearLog();
    ASSERT_TRUE(Run(Cmd::FileMruFirst));
    EXPECT_EQ(m_app->Session().Settings().HostName(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(m_app->Session().IsOpen());
    EXPECT_TRUE(LabelTexts().contains(QStringLiteral("Sales page")));

    // A host that does not.
    Files().RecentFiles().Add(QStringLiteral("NO-SUCH-HOST.INVALID::Sales"));
    m_ui.ClearLog();
    Run(Cmd::FileMruFirst);
    // The message about the login is the last one shown. On an empty log value() gives an empty
    // string, so the check fails without reading outside the list.
    EXPECT_EQ(m_ui.Texts().value(m_ui.Texts().size() - 1),
              QStringLiteral("Unable to login to host for this cover page.  Please check your "
                             "login information."));
    // The setting still names the last host that worked; a failed login must not leave the
    // unreachable one behind.
    EXPECT_EQ(m_app->Session().Settings().HostName(), QStringLiteral("127.0.0.1"));
}

// The template's content joins the page in hand: a clean page stays clean, unsaved
// changes stay to be saved, and a template that cannot be read leaves the page as it was.
TEST_F(FileCommands, OpenTemplateKeepsUnsavedWork) {
    NewPage();
    ASSERT_TRUE(Run(Cmd::FileOpenTemplate));
    // On a fresh page the count is the template's own number of components, which later serves to
    // show that the template was added and nothing replaced.
    const int templateCount = Model().componentCount();
    ASSERT_GT(templateCount, 0);
    EXPECT_FALSE(Doc().IsModified()) << "a clean page";
    EXPECT_EQ(Doc().Title(), QStringLiteral("Untitled"));

    SaveLocalPage("Sales");
    PutSomethingOnThePage(QStringLiteral("Unsaved"));
    // Taken after the unsaved label was added, so the sum below covers the page as it was when the
    // template joined it.
    const int before = Model().componentCount();
    ASSERT_TRUE(Run(Cmd::FileOpenTemplate));
    EXPECT_TRUE(Doc().IsModified()) << "the changes are still to be saved";
    EXPECT_EQ(Model().componentCount(), before + templateCount);
    EXPECT_TRUE(LabelTexts().contains(QStringLiteral("Unsaved")));
    // The page was Sales before. With a template's content in it the name is dropped, so that a
    // later Save does not overwrite Sales.
    EXPECT_EQ(Doc().Title(), QStringLiteral("Untitled"));
    m_ui.QueueAnswer(MsgAnswer::Cancel);
    // SavePrompt() returns false when the user cancels, which tells the caller to stop what it was
    // about to do.
    EXPECT_FALSE(Files().SavePrompt()) << "Exit asks first";
    EXPECT_EQ(m_ui.Texts(), QStringList{kSavePrompt});

    // Gives the page a name again, so that the failing template below can be seen to leave the
    // name alone.
    SaveLocalPage("Orders");
    PutSomethingOnThePage(QStringLiteral("Unsaved"));
    const int count = Model().componentCount();
    m_ui.ClearLog();
    // Called on the document directly, because a name without a template has to be passed in.
    EXPECT_FALSE(Doc().OpenTemplate(QStringLiteral("Missing")));
    EXPECT_EQ(m_ui.Texts(), QStringList{QStringLiteral("Could not load cover page.  Please verify "
                                                       "that it belongs to the correct user.")});
    EXPECT_EQ(Model().componentCount(), count);
    EXPECT_EQ(Doc().PathName(), QStringLiteral("Orders"));
    EXPECT_TRUE(Doc().IsModified());
}

// New From Template asks to save unsaved work first, offers every shipped page and
// starts an untitled, unmodified page on the chosen one's paper with its content only.
TEST_F(FileCommands, NewFromTemplateStartsAnUntitledPageFromTheOneChosen) {
    // A named page with unsaved changes, so both the name and the content have something to lose
    // when the new page starts.
    SaveLocalPage("Sales");
    PutSomethingOnThePage(QStringLiteral("Unsaved"));
    m_ui.ClearLog();
    m_ui.QueueAnswer(MsgAnswer::No);
    // Chooses the gallery entry that the checks below describe: A4 paper and a label reading
    // URGENT.
    m_ui.QueueTemplate(8);
    ASSERT_TRUE(Run(Cmd::FileNewFromTemplate));
    // An ASSERT, because the next lines read both texts by index.
    ASSERT_EQ(m_ui.Texts().size(), 2);
    EXPECT_EQ(m_ui.Texts()[0], kSavePrompt);
    EXPECT_TRUE(m_ui.Texts()[1].startsWith(QStringLiteral("New From Template <Template "
                                                          "gallery/Letter/Classic ")))
        << m_ui.Texts()[1].toStdString();
    EXPECT_TRUE(m_ui.Texts()[1].endsWith(QStringLiteral(" gallery/A4/Urgent>")));
    EXPECT_EQ(Doc().Title(), QStringLiteral("Untitled"));
    EXPECT_TRUE(Doc().PathName().isEmpty());
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(m_app->PageInHand().pageType, CoverPageType::A4);
    EXPECT_EQ(Model().pageSize(), QSize(1652, 2337));
    const QStringList labels = LabelTexts();
    EXPECT_TRUE(labels.contains(QStringLiteral("URGENT")));
    // Unlike Open Template, this command replaces the content: the old page's label is gone.
    EXPECT_FALSE(labels.contains(QStringLiteral("Unsaved")));

    // Cancel leaves the page in hand as it is.
    const int count = Model().componentCount();
    // The new page has no changes, so no save question comes first and the template dialog's
    // Cancel is the one reply needed.
    m_ui.QueueTemplate(std::nullopt);
    ASSERT_TRUE(Run(Cmd::FileNewFromTemplate));
    EXPECT_EQ(Model().componentCount(), count);
    EXPECT_TRUE(m_ui.AllAnswersUsed());
}

// The main window's title names the page in hand and where it came from, with the
// window's modified mark while it has unsaved changes; a save says what went where.
TEST_F(FileCommands, TheTitleAndTheStatusBarNameThePageAndItsServer) {
    CMainFrame& frame = *m_app->MainFrame();
    const auto title = [&frame] { return frame.windowTitle().toStdString(); };
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as it stands, and
    // the window shows a mark in its place only while isWindowModified() is true.
    EXPECT_EQ(title(), "Untitled[*] - Quillard");
    EXPECT_FALSE(frame.isWindowModified());
    PutSomethingOnThePage();
    EXPECT_TRUE(frame.isWindowModified());

    // Each save also says in the status bar what it saved where.
    const auto status = [&frame] { return frame.statusBar()->currentMessage().toStdString(); };
    m_ui.QueueSaveCover(Named("Sales"));
    ASSERT_TRUE(Run(Cmd::FileSaveAs));
    EXPECT_EQ(title(), "Sales[*] - Quillard");
    EXPECT_EQ(status(), "Saved Sales on this computer");
    EXPECT_FALSE(frame.isWindowModified());
    // The page has its name from the local save, so no dialog is queued here. The host in the
    // title shows that the page in hand is now the server's.
    ASSERT_TRUE(Run(Cmd::FileSaveOnServer));
    EXPECT_EQ(title(), "Sales (127.0.0.1)[*] - Quillard");
    EXPECT_EQ(status(), "Saved Sales on 127.0.0.1");
    // Emptied so that the message checked next must come from the Save that follows.
    frame.statusBar()->clearMessage();
    ASSERT_TRUE(Run(Cmd::FileSave));
    EXPECT_EQ(title(), "Sales[*] - Quillard") << "Save writes the local copy";
    EXPECT_EQ(status(), "Saved Sales on this computer");

    NewPage();
    EXPECT_EQ(title(), "Untitled[*] - Quillard");
    ASSERT_TRUE(Run(Cmd::FileMruFirst)); // 127.0.0.1::Sales, above the local Sales
    EXPECT_EQ(title(), "Sales (127.0.0.1)[*] - Quillard");
    EXPECT_FALSE(frame.isWindowModified());
    // The page in hand came from the server; taking in a template must remove both its name and
    // the host from the title.
    ASSERT_TRUE(Run(Cmd::FileOpenTemplate));
    EXPECT_EQ(title(), "Untitled[*] - Quillard");
    EXPECT_TRUE(m_ui.AllAnswersUsed());
}

// A page that cannot be read leaves the page in hand as it was, unsaved changes and all,
// and adds nothing to the recent list; a recent entry whose page is gone is offered for
// removal.
TEST_F(FileCommands, AFailedOpenLeavesThePageInHand) {
    const QString loadFailed = QStringLiteral(
        "Could not load cover page.  Please verify that it belongs to the correct user.");
    SaveLocalPage("Sales");
    PutSomethingOnThePage(QStringLiteral("Unsaved"));
    // The list is filled by hand with two pages that exist nowhere. The newest entry comes first,
    // so Gone takes the first slot and the server entry the second.
    Files().RecentFiles() = CRecentFileList();
    Files().RecentFiles().Add(QStringLiteral("127.0.0.1::Vanished"));
    Files().RecentFiles().Add(QStringLiteral("Gone"));
    // A copy taken before the failing open, which must not add Absent to the list.
    const QStringList entries = Files().RecentFiles().Entries();
    // The state that must hold after each failed open: the unsaved label, the name, the local
    // origin and the modified flag.
    const auto pageInHand = [this] {
        EXPECT_TRUE(LabelTexts().contains(QStringLiteral("Unsaved")));
        EXPECT_EQ(Doc().PathName(), QStringLiteral("Sales"));
        EXPECT_TRUE(Doc().PageInHand().isLocal);
        EXPECT_TRUE(Doc().IsModified()) << "No to the save prompt keeps the changes unsaved";
    };

    m_ui.QueueAnswer(MsgAnswer::No);
    m_ui.QueueOpenCover(
        COpenCoverValues{QStringLiteral("Absent"), QString(), CoverLocation::Local});
    Files().OnFileOpen();
    EXPECT_EQ(m_ui.Texts(), (QStringList{kSavePrompt, kOpenDialog, loadFailed}));
    pageInHand();
    EXPECT_EQ(Files().RecentFiles().Entries(), entries);

    // The rows depend on their order. The first removes Gone, which moves the server entry to the
    // first slot; the second then opens that one and answers No, so the list stays the same.
    const struct {
        const char* name;
        MsgAnswer removal;
        QStringList entriesAfter;
    } cases[] = {
        {"a local page, removed", MsgAnswer::Yes, {QStringLiteral("127.0.0.1::Vanished")}},
        {"a server page, kept", MsgAnswer::No, {QStringLiteral("127.0.0.1::Vanished")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = CRecentFileList::EntryText(Files().RecentFiles().Entries()[0])
                                 .section(QStringLiteral("::"), -1);
        m_ui.ClearLog();
        // Answers are used in the order they were queued: this No is for the save question, the
        // next one for the removal.
        m_ui.QueueAnswer(MsgAnswer::No);
        m_ui.QueueAnswer(c.removal);
        ASSERT_TRUE(Run(Cmd::FileMruFirst));
        EXPECT_EQ(m_ui.Texts(),
                  (QStringList{kSavePrompt, loadFailed,
                               QStringLiteral("The cover page \"%1\" no longer exists. Do you "
                                              "wish to remove it from the recent list?")
                                   .arg(name)}));
        pageInHand();
        EXPECT_EQ(Files().RecentFiles().Entries(), c.entriesAfter);
    }
    EXPECT_TRUE(m_ui.AllAnswersUsed());
}

// Opening a recent page of another host asks about the page in hand first; Cancel leaves
// the host and the session as they were.
TEST_F(FileCommands, RecentPageOfAnotherHostAsksBeforeSwitching) {
    PutSomethingOnThePage(QStringLiteral("Sales page"));
    m_ui.QueueSaveCover(Named("Sales"));
    ASSERT_TRUE(Files().OnFileSaveOnServer());
    // Added after the save, so the page in hand has changes that switching to another host could
    // lose.
    PutSomethingOnThePage(QStringLiteral("Unsaved"));
    // The same server under another name: the login test there would succeed.
    Files().RecentFiles().Add(QStringLiteral("LOCALHOST::Sales"));
    // Compared after the Cancel: an unchanged pointer shows that no new session was opened while
    // the user was still being asked.
    obj_t* session = m_app->Session().Connection();
    m_ui.ClearLog();
    m_ui.QueueAnswer(MsgAnswer::Cancel);
    ASSERT_TRUE(Run(Cmd::FileMruFirst));
    // The save question stands alone, so the command stopped before it tried the other host.
    EXPECT_EQ(m_ui.Texts(), QStringList{kSavePrompt});
    EXPECT_EQ(m_app->Session().Settings().HostName(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(m_app->Session().Connection(), session);
    EXPECT_TRUE(LabelTexts().contains(QStringLiteral("Unsaved")));
    EXPECT_TRUE(Doc().IsModified());

    m_ui.QueueAnswer(MsgAnswer::No);
    ASSERT_TRUE(Run(Cmd::FileMruFirst));
    // Once the user lets the page go, the host is switched and takes the spelling of the recent
    // entry.
    EXPECT_EQ(m_app->Session().Settings().HostName(), QStringLiteral("LOCALHOST"));
    EXPECT_TRUE(LabelTexts().contains(QStringLiteral("Sales page")));
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(m_ui.AllAnswersUsed());
}

// Has no SetUp() of its own: the tests write their settings between StartServer() and Start(), and
// a designer that was already up would have made its first page without them.
class FirstPage : public DesignerFixture {};

// The page of the start-up has the grid of the preferences, as every later New has.
TEST_F(FirstPage, TakesTheGridPreferences) {
    StartServer();
    // Written before Start(), because the grid of the first page is taken from these values while
    // the designer starts.
    const platform::RegistryKey settings = UserKey(std::string(kTarn) + "\\Settings");
    settings.setDword("SnapOn", 1);
    settings.setDword("Visible", 1);
    settings.setDword("HorizGrid", 5);
    settings.setDword("VertGrid", 2);
    Start();
    const CODViewport* viewport = &Viewport();
    EXPECT_TRUE(viewport->isSnapToGrid());
    EXPECT_TRUE(viewport->isGridShown());
    // The stored numbers are tenths of an inch: 5 gives 0.5 across and 2 gives 0.2 down.
    EXPECT_DOUBLE_EQ(viewport->gridSpacingXInches(), 0.5);
    EXPECT_DOUBLE_EQ(viewport->gridSpacingYInches(), 0.2);
    EXPECT_TRUE(m_app->MainFrame()->Action(Cmd::ViewSnapToGrid)->isChecked());
    PutSomethingOnThePage();
    m_ui.QueueSaveCover(Named("Grid"));
    ASSERT_TRUE(Files().OnFileSaveAs());
    // The page file keeps the grid in the same tenths, with the horizontal spacing third and the
    // vertical one fourth.
    EXPECT_TRUE(readAll(LocalObjectFile(QStringLiteral("Grid"))).contains("preferences=1,1,5,2"));

    // The grid the user gives the view goes with the next save; opening the page again
    // brings it back over the preferences' grid.
    Viewport().setGridTenths({false, false, 3, 4});
    ASSERT_TRUE(Files().OnFileSave());
    EXPECT_TRUE(readAll(LocalObjectFile(QStringLiteral("Grid"))).contains("preferences=0,0,3,4"));
    // Differs from the saved grid in each of its values, so the checks after the open cannot pass
    // on what the view already had.
    Viewport().setGridTenths({true, true, 1, 1});
    // Entry 0 is Grid, put there by the Save As above. The view was changed but the page has to
    // come back with 3 and 4, hidden and not snapping.
    Files().OnOpenRecentFile(0);
    EXPECT_EQ(Viewport().gridTenths().horizontal, 3);
    EXPECT_EQ(Viewport().gridTenths().vertical, 4);
    EXPECT_FALSE(viewport->isGridShown());
    EXPECT_FALSE(viewport->isSnapToGrid());
}

// Without a page type chosen yet the first page is Letter, and so becomes the preference.
TEST_F(FirstPage, WithoutAPageTypeTakesLetterAndKeepsItAsThePreference) {
    StartServer();
    // Zero stands for no choice made yet, and it has to be in place before the designer starts.
    UserKey(std::string(kTarn) + "\\Settings").setDword("PageType", 0);
    Start();
    EXPECT_EQ(Doc().PageInHand().pageType, CoverPageType::Letter);
    // 1 is the stored number for Letter; the start replaces the zero with it.
    EXPECT_EQ(m_app->Preferences().pageType, 1u);
}

// Stands apart from FileCommands because its server needs its own arguments and user, which the
// other fixture's SetUp() does not pass.
class FileCommandsOldServer : public DesignerFixture {};

TEST_F(FileCommandsOldServer, DeleteOnAServerTooOldEvenForTheAdministrator) {
    // The server is told to report version 3.5.1, and the user who logs in is its administrator,
    // so a refusal can be put down to the version and not to missing rights.
    StartServer({"--report-version", "3.5.1"}, {{"zivizo", "pw", true}}, QStringLiteral("zivizo"),
                QStringLiteral("pw"));
    Start();
    ASSERT_TRUE(m_app->Session().IsOpen());
    // Deleting depends on the version the server reported; the login itself works.
    EXPECT_FALSE(m_app->Session().ServerCanDelete());
    PutSomethingOnThePage();
    m_ui.QueueSaveCover(Named("Remote"));
    ASSERT_TRUE(Files().OnFileSaveOnServer());
    // The menu row does not look at the version. The refusal comes after the user has answered Yes
    // to the question.
    EXPECT_TRUE(m_app->MainFrame()->Router().State(Cmd::FileDeleteCoverPage).enabled)
        << "the administrator";
    m_ui.ClearLog();
    m_ui.QueueAnswer(MsgAnswer::Yes);
    Run(Cmd::FileDeleteCoverPage);
    EXPECT_EQ(m_ui.Texts(),
              (QStringList{DeleteQuestion(QStringLiteral("Remote"), QStringLiteral("127.0.0.1")),
                           QStringLiteral("Cannot delete server coversheets on older servers.")}));
    EXPECT_TRUE(ServerHasPage(QStringLiteral("Remote")));
}

} // namespace

namespace {

TEST_F(FileCommands, UndoneBackToTheSavedPageExitAsksNothing) {
    SaveLocalPage("Sales");
    CODController* controller = Viewport().controller();
    // nudge() moves what is selected, so the page's first component is selected beforehand.
    controller->selection().select(Model().component(0));
    ASSERT_TRUE(controller->nudge(1, 0));
    ASSERT_TRUE(controller->nudge(1, 0));
    EXPECT_TRUE(Doc().IsModified());
    // The row names the step it would take back. After the undo the name moves to Redo, and Undo
    // is left without one.
    EXPECT_EQ(m_app->MainFrame()->Action(Cmd::EditUndo)->text(), QStringLiteral("&Undo Move"));
    // Both nudges are one step: one undo is back at the saved page.
    ASSERT_TRUE(Run(Cmd::EditUndo));
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(m_app->MainFrame()->Action(Cmd::EditUndo)->text(), QStringLiteral("&Undo"));
    EXPECT_EQ(m_app->MainFrame()->Action(Cmd::EditRedo)->text(), QStringLiteral("&Redo Move"));
    // Exit asks about unsaved work when there is some. The window closing with an empty log shows
    // that the undone page counts as saved.
    m_app->MainFrame()->Action(Cmd::AppExit)->trigger();
    EXPECT_FALSE(m_app->MainFrame()->isVisible());
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
}

} // namespace
