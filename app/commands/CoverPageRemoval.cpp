/*
 * Deletes one page folder with its contents and lists what could not be removed, each path with
 * its system error. RemoveLocalCoverPage looks at the entry itself, opens a real folder and passes
 * the descriptor to emptyDirectory, which recurses depth first; the folder goes last. A failed
 * entry does not stop the sweep: the remaining ones are still tried.
 */
#include "app/commands/CoverPageRemoval.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString described(const QString& path, int error) {
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// Empties the directory open as dirFd (sub-directories first, then files) and reports
// what stays. Every step works relative to an open descriptor with O_NOFOLLOW, so a link
// swapped in for a folder is unlinked, not entered.
void emptyDirectory(int dirFd, const QString& path, QStringList* leftBehind) {
    // closedir also closes the descriptor given to fdopendir, so the stream gets a duplicate;
    // dirFd stays open for the calls below and for the caller to close.
    DIR* dir = ::fdopendir(::dup(dirFd));
    if (dir == nullptr) {
        leftBehind->append(described(path, errno));
        return;
    }
    // Names are collected before anything is deleted, so the directory does not change while
    // readdir walks it.
    QStringList files;
    QStringList directories;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        struct stat info {};
        // Links, and entries fstatat cannot examine, count as files; unlinkat then removes them or
        // reports why not.
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(info.st_mode))
            directories << name;
        else
            files << name;
    }
    ::closedir(dir);
    for (const QString& name : directories) {
        const QByteArray bytes = QFile::encodeName(name);
        const QString child = path + QLatin1Char('/') + name;
        const int childFd =
            ::openat(dirFd, bytes.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (childFd < 0) {
            leftBehind->append(described(child, errno));
            continue;
        }
        emptyDirectory(childFd, child, leftBehind);
        ::close(childFd);
        // Fails if the child kept anything, so a stuck a/b/c lists c, then b, then a.
        if (::unlinkat(dirFd, bytes.constData(), AT_REMOVEDIR) != 0)
            leftBehind->append(described(child, errno));
    }
    for (const QString& name : files) {
        if (::unlinkat(dirFd, QFile::encodeName(name).constData(), 0) != 0)
            leftBehind->append(described(path + QLatin1Char('/') + name, errno));
    }
}

} // namespace

bool RemoveLocalCoverPage(const QString& coverDirectory, const QString& name,
                          QStringList* leftBehind) {
    const QString path = coverDirectory + QLatin1Char('/') + name;
    const QByteArray folder = QFile::encodeName(path);
    struct stat info {};
    // A folder that does not exist is a failure too, reported with its error.
    if (::lstat(folder.constData(), &info) != 0) {
        leftBehind->append(described(path, errno));
        return false;
    }
    // A page folder that is itself a link: the link goes, what it points to stays.
    if (!S_ISDIR(info.st_mode)) {
        if (::unlink(folder.constData()) == 0)
            return true;
        leftBehind->append(described(path, errno));
        return false;
    }
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        leftBehind->append(described(path, errno));
        return false;
    }
    emptyDirectory(fd, path, leftBehind);
    ::close(fd);
    if (::rmdir(folder.constData()) != 0) {
        // With entries already listed, a non-empty folder is just their consequence, so its own
        // error is added only to an empty list.
        if (leftBehind->isEmpty())
            leftBehind->append(described(path, errno));
        return false;
    }
    return true;
}
