#include "app/MigrateCoverDirectories.h"

#include "app/DirectoryPath.h"
#include "app/ReportSystemError.h"
#include "app/Strings.h"

#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

DirHandle OpenDir(const QString& path) {
    return DirHandle(opendir(QFile::encodeName(path)));
}

bool IsDirectory(const QString& path) {
    struct stat info;
    return stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const QString& path) {
    struct stat info;
    return lstat(QFile::encodeName(path).constData(), &info) == 0;
}

int Fail(CUiSeam& ui, int code, int format, const QVariantList& inserts) {
    ReportSystemError(ui, code, Str(format), inserts);
    return code;
}

// Copies the files (not the directories) of one cover page's directory, each only where
// the destination has no file of that name.
int CopyFiles(const QString& from, const QString& to, CUiSeam& ui) {
    const DirHandle dir = OpenDir(from);
    if (!dir)
        return Fail(ui, errno, Ids::ListFirstFileFailed, {from, errno});
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                return Fail(ui, errno, Ids::ListNextFileFailed, {from, errno});
            return 0;
        }
        const QString name = QFile::decodeName(entry->d_name);
        const QString source = JoinPath(from, name);
        if (IsDirectory(source))
            continue;
        const QString target = JoinPath(to, name);
        if (Exists(target))
            continue;
        std::error_code error;
        std::filesystem::copy_file(QFile::encodeName(source).toStdString(),
                                   QFile::encodeName(target).toStdString(), error);
        if (error)
            return Fail(ui, error.value(), Ids::CopyFileFailed, {source, target, error.value()});
    }
}

} // namespace

int MigrateCoverDirectories(const QString& from, const QString& to, CUiSeam& ui) {
    const DirHandle dir = OpenDir(from);
    if (!dir) {
        if (errno == ENOENT)
            return 0;
        return Fail(ui, errno, Ids::ListFirstDirectoryFailed, {from, errno});
    }
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                return Fail(ui, errno, Ids::ListNextDirectoryFailed, {from, errno});
            return 0;
        }
        const QString name = QFile::decodeName(entry->d_name);
        if (name == u"." || name == u"..")
            continue;
        const QString source = JoinPath(from, name);
        if (!IsDirectory(source))
            continue;
        const QString target = JoinPath(to, name);
        if (Exists(target))
            continue;
        if (const int code = CreateDirectoryPath(target))
            return Fail(ui, code, Ids::CreateFailed, {target, code});
        if (const int code = CopyFiles(source, target, ui))
            return code;
    }
}
