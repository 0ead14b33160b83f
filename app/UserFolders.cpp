/*
 * Finds and creates the user's folders. Callers see QString paths, which are converted to the
 * local file encoding where they meet the system, and failures come back as errno values.
 */
#include "app/UserFolders.h"

#include "app/DirectoryPath.h"
#include "platform/PrivateTempDirectory.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

QString AppDataFolder(int* error) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as unset, and the home directory is used instead.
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
    return QFile::decodeName(QByteArray::fromStdString(platform::tempFolder()));
}

QString PrivateTempDirectoryName() {
    return QString::fromStdString(platform::privateTempDirectoryName());
}

int MakePrivateDirectory(const QString& path) {
    if (const int code = CreateDirectoryPath(path))
        return code;
    return platform::makePrivateDirectory(QFile::encodeName(path).toStdString());
}

QString MakeFreshPrivateDirectory(const QString& pattern, int* error) {
    // mkdtemp writes the unique text over the trailing XXXXXX in place, so it gets this writable
    // copy.
    QByteArray name = QFile::encodeName(pattern);
    if (!mkdtemp(name.data())) {
        *error = errno;
        return QString();
    }
    return QFile::decodeName(name);
}
