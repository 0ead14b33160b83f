/*
 * Walks the sub-directories of one place and copies those that the other place lacks, one level
 * deep. MigrateCoverDirectories lists the source, creates each absent target directory and hands
 * it to CopyFiles, which runs a second listing over the files inside. Both walks use the same
 * pattern: an entry callback and a failure callback, each returning 0 or an errno. Failures go
 * through Fail, which shows them and passes the code back up as the result.
 */
#include "app/MigrateCoverDirectories.h"

#include "app/DirectoryPath.h"
#include "app/ReportSystemError.h"
#include "app/Strings.h"
#include "platform/DirectoryEntries.h"

#include <QFile>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

using platform::DirectoryStep;

// stat follows symbolic links, so a link to a directory counts as a directory; a path that cannot
// be examined counts as none.
bool IsDirectory(const QString& path) {
    struct stat info;
    return stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// lstat looks at the link itself, so even a dangling link occupies the name and keeps the entry
// from being copied over.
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
    const auto copy = [&](const char* entry) {
        const QString name = QFile::decodeName(entry);
        const QString source = JoinPath(from, name);
        const QString target = JoinPath(to, name);
        if (IsDirectory(source) || Exists(target))
            return 0;
        std::error_code error;
        // The error_code overload reports failure through error instead of throwing, so no
        // exception has to pass through the directory walk.
        std::filesystem::copy_file(QFile::encodeName(source).toStdString(),
                                   QFile::encodeName(target).toStdString(), error);
        if (error)
            return Fail(ui, error.value(), Ids::CopyFileFailed, {source, target, error.value()});
        return 0;
    };
    const auto failed = [&](DirectoryStep step, int code) {
        return Fail(ui, code,
                    step == DirectoryStep::Open ? Ids::ListFirstFileFailed
                                                : Ids::ListNextFileFailed,
                    {from, code});
    };
    return platform::forEachDirectoryEntry(QFile::encodeName(from).constData(), copy, failed);
}

} // namespace

int MigrateCoverDirectories(const QString& from, const QString& to, CUiSeam& ui) {
    const auto migrate = [&](const char* entry) {
        const QString name = QFile::decodeName(entry);
        const QString source = JoinPath(from, name);
        const QString target = JoinPath(to, name);
        if (!IsDirectory(source) || Exists(target))
            return 0;
        if (const int code = CreateDirectoryPath(target))
            return Fail(ui, code, Ids::CreateFailed, {target, code});
        return CopyFiles(source, target, ui);
    };
    const auto failed = [&](DirectoryStep step, int code) {
        // Only a failed open with ENOENT means the old place is absent; the same code while
        // stepping to a later entry is still reported.
        if (step == DirectoryStep::Open && code == ENOENT)
            return 0; // nothing to migrate
        return Fail(ui, code,
                    step == DirectoryStep::Open ? Ids::ListFirstDirectoryFailed
                                                : Ids::ListNextDirectoryFailed,
                    {from, code});
    };
    return platform::forEachDirectoryEntry(QFile::encodeName(from).constData(), migrate, failed);
}
