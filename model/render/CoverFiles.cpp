/*
 * Builds and checks the names and paths of a cover page's files, and looks on disk where the
 * answer depends on what exists. A page name goes through the name check before it becomes both a
 * directory and a file title, as the path builders join their parts unchecked. Template and image
 * lookups try their candidates in a fixed order and still return a path when none exists, leaving
 * the failure to whoever opens it.
 */
#include "model/render/CoverFiles.h"

#include "client/obj.h"
#include "model/render/CodePage.h"
#include "platform/DataDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace {

constexpr qsizetype kCoverNameMax = OBJ_NAME_MAX;

QString lastComponent(const QString& path) {
    // With no separator both searches give -1, so the cut starts at 0 and the whole text is
    // returned.
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

} // namespace

QString coverNameProblem(const QString& name) {
    if (name.isEmpty())
        return QCoreApplication::translate("CoverFiles", "Please give the cover page a name.");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QCoreApplication::translate("CoverFiles",
                                           "\"%1\" cannot be used as a cover page name.")
            .arg(name);
    // This comes before the length test, which can then count characters as bytes.
    if (const QString problem = codePageProblem(name); !problem.isEmpty())
        return problem;
    // One byte per character in the record's 31.
    if (name.size() > kCoverNameMax)
        return QCoreApplication::translate(
                   "CoverFiles", "The cover page name \"%1\" is too long: at most %2 characters.")
            .arg(name)
            .arg(kCoverNameMax);
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return QCoreApplication::translate(
                "CoverFiles", "A cover page name cannot hold \"/\", \"\\\" or control characters.");
    }
    return {};
}

QString coverPageDirectory(const QString& coverDirectory, const QString& name) {
    return coverDirectory + QLatin1Char('/') + name;
}

QString coverObjectFile(const QString& coverDirectory, const QString& name) {
    return coverPageDirectory(coverDirectory, name) + QLatin1Char('/') + name +
           QLatin1String(".cvr");
}

QString coverImageFile(const QString& directory, const QString& imageName) {
    return directory + QLatin1Char('/') + imageName + QLatin1String(".tif");
}

bool coverMakeDirectory(const QString& directory, int* error) {
    if (directory.isEmpty() || QFileInfo(directory).isDir())
        return true;
    // Parents are made first, by recursion. The comparison ends it at the root, whose parent is
    // itself, and a failure further up leaves its errno in error untouched by the outer calls.
    const QString parent = QFileInfo(directory).path();
    if (parent != directory && !coverMakeDirectory(parent, error))
        return false;
    // EEXIST counts as success, which covers a directory that another process made after the test
    // above. The mode is narrowed by the process's umask.
    if (::mkdir(QFile::encodeName(directory).constData(), 0777) == 0 || errno == EEXIST)
        return true;
    if (error != nullptr)
        *error = errno;
    return false;
}

QString coverInstalledDataDirectory() {
    return QFile::decodeName(QByteArray::fromStdString(platform::dataDirectory()));
}

QString coverTemplateFile(const QString& startDirectory, const QString& dataDirectory,
                          const QString& name) {
    const QString fileName = name + QLatin1String(".cvt");
    const QString inStart = startDirectory + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(inStart))
        return inStart;
    const QString inData = dataDirectory + QLatin1Char('/') + fileName;
    // An empty data directory would turn the path into one at the file system root, hence the
    // test.
    if (!dataDirectory.isEmpty() && QFileInfo::exists(inData))
        return inData;
    return inStart;
}

QString coverFreshImageName(const QString& directory, const QSet<QString>& taken) {
    // Both conditions must hold: with Image1 taken on the page and Image2.tif in the directory,
    // the result is Image3. The name is not reserved, so the caller has to use it before asking
    // again.
    for (int number = 1;; ++number) {
        const QString name = QLatin1String("Image") + QString::number(number);
        if (!taken.contains(name) &&
            (directory.isEmpty() || !QFileInfo::exists(coverImageFile(directory, name))))
            return name;
    }
}

QString coverNameOfFile(const QString& fileName) {
    QString title = QFileInfo(fileName).fileName();
    // Cutting at the last dot keeps dots inside a page name: "a.b.cvr" gives "a.b". A name without
    // a dot stays whole.
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        title.truncate(dot);
    return title;
}

QString coverImageTitle(const QString& path) {
    const QString file = lastComponent(path);
    // Unlike a page name, an image title ends at the first dot: "scan.old.tif" gives "scan".
    const qsizetype dot = file.indexOf(QLatin1Char('.'));
    return dot < 0 ? file : file.left(dot);
}

QString coverResolveImagePath(const QString& path, const QString& objectFileDirectory) {
    // A page from the server has no object file: its images are where the answer put
    // them, and nowhere else is looked at (not the root of the file system).
    if (path.isEmpty() || objectFileDirectory.isEmpty())
        return path;
    // For a stored "C:\fax\logo.tif" and the directory "/covers/Memo" this is
    // "/covers/Memo/logo.tif".
    const QString beside = objectFileDirectory + QLatin1Char('/') + lastComponent(path);
    // A bare file name (the shipped template's, or a page the server stored) names the
    // file beside the object file, whatever the current directory holds.
    if (lastComponent(path) == path && QFileInfo::exists(beside))
        return beside;
    // A path with directories in it prefers the file it names; the one beside the object file is
    // the fallback.
    if (QFileInfo::exists(path))
        return path;
    return QFileInfo::exists(beside) ? beside : path;
}
