/*
 * Checks the rules for the names and paths of cover pages on disk: which page names are allowed,
 * where a page's object file and images lie, how a free image name is found, and where an image or
 * template is looked for. The functions take directories as arguments, so tests that need real
 * files create empty ones in temporary folders.
 */
#include "model/render/CoverFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates an empty file and any folders above it. A failed assertion here ends only this helper,
// not the test that called it.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(CoverFiles, NamesAreValidatedBeforeAnythingIsWritten) {
    // The record holds 31 bytes of the code page: one per character.
    const QString fits(31, QChar(0xC4));
    for (const QString& good : {QStringLiteral("Memo"), QStringLiteral("My page 2"),
                                QStringLiteral("a.b"), QStringLiteral("\u20AC rates"), fits})
        EXPECT_TRUE(coverNameProblem(good).isEmpty()) << good.toStdString();
    // An empty name, the two directory names, separators of both systems, a control character, 32
    // characters, and a character without a byte in the code page.
    for (const QString& bad :
         {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"),
          QStringLiteral("a\\b"), QStringLiteral("tab\there"), fits + QChar(0xC4),
          QStringLiteral("\u0100ge")})
        EXPECT_FALSE(coverNameProblem(bad).isEmpty()) << bad.toStdString();
}

TEST(CoverFiles, LocalLayout) {
    EXPECT_EQ(coverObjectFile(QStringLiteral("/c"), QStringLiteral("Memo")),
              QStringLiteral("/c/Memo/Memo.cvr"));
    EXPECT_EQ(coverImageFile(QStringLiteral("/c/Memo"), QStringLiteral("Image1")),
              QStringLiteral("/c/Memo/Image1.tif"));
}

TEST(CoverFiles, FreshImageNamesAvoidFilesAndNamesInUse) {
    QTemporaryDir dir;
    EXPECT_EQ(coverFreshImageName(dir.path(), {}), QStringLiteral("Image1"));
    touch(dir.path() + QStringLiteral("/Image1.tif"));
    EXPECT_EQ(coverFreshImageName(dir.path(), {}), QStringLiteral("Image2"));
    // Image1 is taken by a file and Image2 by a name in use that has no file yet, so counting goes
    // on to 3.
    EXPECT_EQ(coverFreshImageName(dir.path(), {QStringLiteral("Image2")}),
              QStringLiteral("Image3"));
}

TEST(CoverFiles, ImageTitle) {
    EXPECT_EQ(coverImageTitle(QStringLiteral("/a/b/Logo.tif")), QStringLiteral("Logo"));
    // The title runs from the last separator, a backslash included, to the first dot after it, so
    // ".x.tif" goes as a whole.
    EXPECT_EQ(coverImageTitle(QStringLiteral("C:\\Covers\\Memo\\Image2.x.tif")),
              QStringLiteral("Image2"));
    EXPECT_EQ(coverImageTitle(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(CoverFiles, WindowsPathsAreFoundBesideTheObjectFile) {
    QTemporaryDir dir;
    const QString beside = dir.path() + QStringLiteral("/Image1.tif");
    touch(beside);
    EXPECT_EQ(
        coverResolveImagePath(QStringLiteral("C:\\Data\\Covers\\Memo\\Image1.tif"), dir.path()),
        beside);
    // A path that does not exist is cut down to its file name, and that is looked for beside the
    // object file. This serves pages whose folder was moved or came from another system.
    EXPECT_EQ(coverResolveImagePath(QStringLiteral("/elsewhere/Image1.tif"), dir.path()), beside);
    // A path that exists is taken as it stands, whatever the directory.
    EXPECT_EQ(coverResolveImagePath(beside, QStringLiteral("/nowhere")), beside);
    // Found nowhere, the path comes back unchanged, so a result does not prove that the file
    // exists.
    EXPECT_EQ(coverResolveImagePath(QStringLiteral("C:\\x\\Gone.tif"), dir.path()),
              QStringLiteral("C:\\x\\Gone.tif"));
    // Without an object file (a page from the server) nothing else is looked at: not the
    // root of the file system, which holds a "tmp".
    EXPECT_EQ(coverResolveImagePath(QStringLiteral("/gone/tmp"), QString()),
              QStringLiteral("/gone/tmp"));
    EXPECT_EQ(coverResolveImagePath(QStringLiteral("tmp"), QString()), QStringLiteral("tmp"));
}

TEST(CoverFiles, ABareImageNameIsTheFileBesideTheObjectFile) {
    // The current directory holds another file of that name; the page's own is meant.
    QTemporaryDir dir, current;
    const QString beside = dir.path() + QStringLiteral("/Template.tif");
    touch(beside);
    touch(current.path() + QStringLiteral("/Template.tif"));
    const QString previous = QDir::currentPath();
    // The current directory belongs to the whole process. It is put back at the end, and the
    // checks in between are EXPECTs so that a failure does not skip that step.
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    EXPECT_EQ(coverResolveImagePath(QStringLiteral("Template.tif"), dir.path()), beside);
    // Without one beside it, the name stands as it is.
    EXPECT_EQ(coverResolveImagePath(QStringLiteral("Other.tif"), dir.path()),
              QStringLiteral("Other.tif"));
    QDir::setCurrent(previous);
}

TEST(CoverFiles, TemplateFromStartDirectoryThenDataDirectory) {
    QTemporaryDir start, data;
    const QString shipped = data.path() + QStringLiteral("/Template.cvt");
    touch(shipped);
    EXPECT_EQ(coverTemplateFile(start.path(), data.path(), QStringLiteral("Template")), shipped);
    const QString local = start.path() + QStringLiteral("/Template.cvt");
    touch(local);
    // Both directories now hold the template, and the start directory wins.
    EXPECT_EQ(coverTemplateFile(start.path(), data.path(), QStringLiteral("Template")), local);
    // With neither file present the result is still the path in the start directory, so the caller
    // has to handle a file that is not there.
    EXPECT_EQ(coverTemplateFile(start.path(), data.path(), QStringLiteral("Other")),
              start.path() + QStringLiteral("/Other.cvt"));
}

} // namespace
