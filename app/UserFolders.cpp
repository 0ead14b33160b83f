/*
 * Works out per-user folders from the environment, falling back on the password database or a
 * fixed path, and makes a directory that is private to its owner.
 */
#include "app/UserFolders.h"

#include "app/DirectoryPath.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

QString AppDataFolder(int* error) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative path is passed over as if the variable were unset.
    if (xdg && xdg[0] == '/')
        return QFile::decodeName(xdg);
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* entry = getpwuid(getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (!home || !home[0]) {
        *error = ENOENT;
        return QString();
    }
    return JoinPath(QFile::decodeName(home), QStringLiteral(".local/share"));
}

QString TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    QString folder = tmp && tmp[0] ? QFile::decodeName(tmp) : QStringLiteral("/tmp");
    // The size test keeps a bare "/" whole.
    if (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString PrivateTempDirectoryName() {
    return QStringLiteral("Quillard-%1").arg(static_cast<qulonglong>(getuid()));
}

int MakePrivateDirectory(const QString& path) {
    if (const int code = CreateDirectoryPath(path))
        return code;
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    // lstat does not follow a link, so a link to a directory fails the next test instead of
    // passing as its target.
    if (lstat(name.constData(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    if (info.st_uid != getuid())
        return EACCES;
    // A directory that already existed may be open wider: 0755 differs from 0700 and is narrowed.
    if ((info.st_mode & 0777) != 0700 && chmod(name.constData(), 0700) != 0)
        return errno;
    return 0;
}
