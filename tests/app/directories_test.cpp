/*
 * Exercises the path helpers, the system error texts, the making of directories and the migration
 * of cover pages, mostly against real files. The functions that touch the disk return an errno
 * value, 0 for success, so the tests compare with ENOTDIR, EACCES and the like. Messages meant for
 * the user go to a CScriptedUiSeam: its log stays empty when a migration succeeds and holds one
 * text when it fails. Checks that rely on permission bits are skipped for root, and modes that
 * were taken away are put back before the test goes on.
 */
#include "AppTestEnvironment.h"
#include "ScriptedUiSeam.h"
#include "app/DirectoryPath.h"
#include "app/MigrateCoverDirectories.h"
#include "app/ReportSystemError.h"
#include "app/UserFolders.h"
#include "app/session/UserId.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Directories : public AppTestEnvironment {};

// A file that cannot be opened reads as "<missing>", so a failed comparison tells an absent file
// from an empty one.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(DirectoryPath, JoinAndCoverPageDirectories) {
    EXPECT_EQ(JoinPath(QStringLiteral("/a"), QStringLiteral("b")), QStringLiteral("/a/b"));
    EXPECT_EQ(JoinPath(QStringLiteral("/a/"), QStringLiteral("b")), QStringLiteral("/a/b"));
    EXPECT_EQ(JoinPath(QStringLiteral("/"), QStringLiteral("b")), QStringLiteral("/b"));
    // An empty base adds no slash; with one, the relative name "b" would turn into the absolute
    // path "/b".
    EXPECT_EQ(JoinPath(QString(), QStringLiteral("b")), QStringLiteral("b"));
    // Without a user the user level is left out, and no doubled slash stays in its place.
    EXPECT_EQ(CoverPageDirectoryUnder(QStringLiteral("/d"), QString()),
              QStringLiteral("/d/Users/Covers"));
    EXPECT_EQ(CoverPageDirectoryUnder(QStringLiteral("/d"), QStringLiteral("bob")),
              QStringLiteral("/d/Users/bob/Covers"));
}

TEST(SystemMessages, InsertsAndSystemText) {
    EXPECT_EQ(
        FormatSystemMessage(QStringLiteral("Create %1!s!.\n%2!d!: "), {QStringLiteral("/x"), 13}),
        QStringLiteral("Create /x.\n13: "));
    // X prints the number in upper-case hexadecimal: 255 becomes FF.
    EXPECT_EQ(FormatSystemMessage(QStringLiteral("Get CSIDL_APPDATA.\n%1!X!: "), {255}),
              QStringLiteral("Get CSIDL_APPDATA.\nFF: "));
    // Inserts are picked by number, not by position, so %2 may come first; %1 without a type
    // prints its insert as text.
    EXPECT_EQ(FormatSystemMessage(QStringLiteral("%2!d! of %1"), {QStringLiteral("a"), 2}),
              QStringLiteral("2 of a"));
    // A reference to a missing insert leaves the format as it stands.
    EXPECT_EQ(FormatSystemMessage(QStringLiteral("Copy %3!s!"), {1}), QStringLiteral("Copy %3!s!"));
    EXPECT_EQ(SystemErrorText(ENOENT), QStringLiteral("No such file or directory"));
    // A number the system has no text for gives this fixed sentence.
    EXPECT_EQ(SystemErrorText(99999), QStringLiteral("Cannot format message"));

    CScriptedUiSeam ui;
    // The system's own text is appended to the formatted message, so a format ends in "%2!d!: ".
    // EACCES is 13 here, which gives "13: " followed by "Permission denied".
    ReportSystemError(ui, EACCES, QStringLiteral("Create %1!s!.\n%2!d!: "),
                      {QStringLiteral("/x"), EACCES});
    EXPECT_EQ(ui.Texts(), QStringList{QStringLiteral("Create /x.\n13: Permission denied")});
}

// The folder on disk decides the spelling: DEMO finds the existing demo. Carol has no folder yet,
// so the path keeps the letters as typed.
TEST_F(Directories, AUserFolderIsFoundWithoutRegardToCase) {
    const QString base = QDir::tempPath() + QStringLiteral("/case-base");
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/Users/demo/Covers")));
    EXPECT_EQ(CoverPageDirectoryUnder(base, QStringLiteral("DEMO")),
              base + QStringLiteral("/Users/demo/Covers"));
    EXPECT_EQ(CoverPageDirectoryUnder(base, QStringLiteral("demo")),
              base + QStringLiteral("/Users/demo/Covers"));
    EXPECT_EQ(CoverPageDirectoryUnder(base, QStringLiteral("Carol")),
              base + QStringLiteral("/Users/Carol/Covers"));
}

TEST(UserId, NamesThatLeadOutOfTheUsersFolderAreRefused) {
    for (const char* bad : {"..", ".", "../../../evil", "a/b", "a\\b", "tab\there"}) {
        EXPECT_FALSE(UserIdProblem(QString::fromUtf8(bad)).isEmpty()) << bad;
    }
    EXPECT_FALSE(UserIdProblem(QStringLiteral("bell\u0007")).isEmpty());
    // A letter can be refused too: U+0100 is, while the accented letters of the last accepted name
    // below pass.
    EXPECT_FALSE(UserIdProblem(QStringLiteral("\u0100")).isEmpty());
    // The empty name is accepted, and so is "..x": two leading dots do no harm when they are not
    // the whole name.
    for (const char* good : {"", "demo", "DEMO", "j.doe", "..x", "Soci\xC3\xA9t\xC3\xA9"})
        EXPECT_TRUE(UserIdProblem(QString::fromUtf8(good)).isEmpty()) << good;
}

TEST_F(Directories, CreateDirectoryPathMakesEveryLevelAndReportsTheFirstFailure) {
    const QString deep = Path(QStringLiteral("a/b/c"));
    EXPECT_EQ(CreateDirectoryPath(deep), 0);
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_EQ(CreateDirectoryPath(deep), 0); // already there

    WriteFile(Path(QStringLiteral("file")), "x");
    // A file at the last level gives EEXIST, but one in the middle of the path gives ENOTDIR,
    // since nothing can be made below it.
    EXPECT_EQ(CreateDirectoryPath(Path(QStringLiteral("file"))), EEXIST);
    EXPECT_EQ(CreateDirectoryPath(Path(QStringLiteral("file/sub"))), ENOTDIR);

    QDir().mkpath(Path(QStringLiteral("locked")));
    // Mode 0500 lets the owner list and enter the folder but not add to it, so making "sub" is the
    // step that fails.
    chmod(Path(QStringLiteral("locked")).toLocal8Bit().constData(), 0500);
    if (geteuid() != 0) {
        EXPECT_EQ(CreateDirectoryPath(Path(QStringLiteral("locked/sub/deeper"))), EACCES);
    }
    chmod(Path(QStringLiteral("locked")).toLocal8Bit().constData(), 0700);
}

TEST_F(Directories, PrivateTemporaryDirectoryIsOwnedAnd0700) {
    const QString temp = JoinPath(TempFolder(), PrivateTempDirectoryName());
    // The user's number is part of the name, so two users of one temporary folder get different
    // directories: user 1000 gets Quillard-1000.
    EXPECT_EQ(temp, m_tempFolder + QStringLiteral("/Quillard-") + QString::number(getuid()));
    EXPECT_EQ(MakePrivateDirectory(temp), 0);
    struct stat info;
    // An ASSERT, because the next check reads info, which a failed stat leaves unset.
    ASSERT_EQ(stat(temp.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A link planted where the directory should be is refused, even one to our own folder.
    const QString planted = Path(QStringLiteral("planted"));
    // The target is a real directory, so a check that followed the link would accept it; ENOTDIR
    // shows that the link itself is judged.
    ASSERT_EQ(symlink(m_dataHome.toLocal8Bit().constData(), planted.toLocal8Bit().constData()), 0);
    EXPECT_EQ(MakePrivateDirectory(planted), ENOTDIR);
}

// Page A is on both sides and keeps its new content, B is copied with its files but without its
// subfolder, and a file lying loose in the source is passed over.
TEST_F(Directories, MigrationCopiesOnlyMissingPageDirectories) {
    const QString from = Path(QStringLiteral("legacy"));
    const QString to = Path(QStringLiteral("covers"));
    WriteFile(from + QStringLiteral("/A/A.cvr"), "old A");
    WriteFile(from + QStringLiteral("/B/B.cvr"), "page B");
    WriteFile(from + QStringLiteral("/B/logo.tif"), "image B");
    WriteFile(from + QStringLiteral("/B/nested/skip.txt"), "not copied");
    WriteFile(from + QStringLiteral("/loose.cvr"), "not a page directory");
    WriteFile(to + QStringLiteral("/A/A.cvr"), "new A");

    CScriptedUiSeam ui;
    EXPECT_EQ(MigrateCoverDirectories(from, to, ui), 0);
    EXPECT_TRUE(ui.Log().empty());
    EXPECT_EQ(ReadFile(to + QStringLiteral("/A/A.cvr")), "new A");
    EXPECT_EQ(ReadFile(to + QStringLiteral("/B/B.cvr")), "page B");
    EXPECT_EQ(ReadFile(to + QStringLiteral("/B/logo.tif")), "image B");
    EXPECT_FALSE(QFileInfo::exists(to + QStringLiteral("/B/nested")));
    EXPECT_FALSE(QFileInfo::exists(to + QStringLiteral("/loose.cvr")));

    // A source that is not there, or an empty one, is no error.
    EXPECT_EQ(MigrateCoverDirectories(Path(QStringLiteral("nothing")), to, ui), 0);
    // A page directory without files is still made in the destination.
    QDir().mkpath(Path(QStringLiteral("empty/E")));
    EXPECT_EQ(MigrateCoverDirectories(Path(QStringLiteral("empty")), to, ui), 0);
    EXPECT_TRUE(QFileInfo(to + QStringLiteral("/E")).isDir());
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(Directories, MigrationStopsAtTheFirstFailureWithItsMessage) {
    const QString from = Path(QStringLiteral("legacy"));
    WriteFile(from + QStringLiteral("/B/B.cvr"), "page B");
    WriteFile(from + QStringLiteral("/C/C.cvr"), "page C");
    // The destination is a file, so no page directory can be made below it.
    const QString to = WriteFile(Path(QStringLiteral("covers")), "in the way");
    CScriptedUiSeam ui;
    EXPECT_EQ(MigrateCoverDirectories(from, to, ui), ENOTDIR);
    ASSERT_EQ(ui.Texts().size(), 1);
    // B or C may be met first, so the pattern takes either; the path is escaped because it may
    // hold characters that mean something in a pattern. 20 is ENOTDIR.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Create %1/[BC]\\.\n20: Not a directory$")
                                       .arg(QRegularExpression::escape(to)))
                    .match(ui.Texts().front())
                    .hasMatch())
        << ui.Texts().front().toStdString();

    if (geteuid() == 0)
        return; // permissions do not bind root
    ui.ClearLog();
    // With the file gone the destination can be made, so the next failure has to come from reading
    // the source.
    QFile::remove(to);
    // Both page directories are closed, so the result is the same whichever is read first.
    chmod((from + QStringLiteral("/B")).toLocal8Bit().constData(), 0000);
    chmod((from + QStringLiteral("/C")).toLocal8Bit().constData(), 0000);
    EXPECT_EQ(MigrateCoverDirectories(from, to, ui), EACCES);
    // Access comes back before the ASSERT below, which could leave the test early with unreadable
    // folders behind.
    chmod((from + QStringLiteral("/B")).toLocal8Bit().constData(), 0700);
    chmod((from + QStringLiteral("/C")).toLocal8Bit().constData(), 0700);
    ASSERT_EQ(ui.Texts().size(), 1);
    EXPECT_TRUE(ui.Texts().front().startsWith(QStringLiteral("List first file in %1/").arg(from)))
        << ui.Texts().front().toStdString();
}

} // namespace
