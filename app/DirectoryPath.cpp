#include "app/DirectoryPath.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

QString JoinPath(const QString& dir, const QString& name) {
    if (dir.isEmpty() || dir.endsWith(u'/') || dir.endsWith(u'\\'))
        return dir + name;
    return dir + u'/' + name;
}

int CreateDirectoryPath(const QString& path) {
    QString normal = path;
    normal.replace(u'\\', u'/');
    if (normal.isEmpty())
        return ENOENT;
    // Every prefix ending before a separator (from the second character on), then the
    // whole path.
    for (qsizetype at = normal.indexOf(u'/', 1);; at = normal.indexOf(u'/', at + 1)) {
        const QByteArray prefix = QFile::encodeName(at < 0 ? normal : normal.left(at));
        struct stat info;
        if (stat(prefix.constData(), &info) != 0) {
            if (mkdir(prefix.constData(), 0777) != 0 && errno != EEXIST)
                return errno;
        } else if (at < 0 && !S_ISDIR(info.st_mode)) {
            return EEXIST;
        }
        if (at < 0)
            return 0;
    }
}

QString CoverPageDirectoryUnder(const QString& base, const QString& user) {
    if (user.isEmpty())
        return JoinPath(base, QStringLiteral("Users/Covers"));
    // The server ignores the case of user ids, so "DEMO" is demo: an existing folder of
    // the user in another case is theirs.
    const QString users = JoinPath(base, QStringLiteral("Users"));
    QString folder = user;
    const QStringList existing =
        QDir(users).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : existing) {
        if (name.compare(user, Qt::CaseInsensitive) == 0) {
            folder = name;
            break;
        }
    }
    return JoinPath(users, folder + QStringLiteral("/Covers"));
}
