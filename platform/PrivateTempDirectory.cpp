/*
 * Names the user's temporary folder and makes sure that such a folder is a real directory, owned
 * by the user and closed to others.
 */
#include "platform/PrivateTempDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string tempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && tmp[0] ? tmp : "/tmp";
    // The size test keeps "/" itself from becoming empty.
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string privateTempDirectoryName() {
    return "Quillard-" + std::to_string(static_cast<unsigned long long>(getuid()));
}

int makePrivateDirectory(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    struct stat info;
    // lstat does not follow a link, so a link to a directory fails the next test with ENOTDIR.
    if (lstat(path.c_str(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    if (info.st_uid != getuid())
        return EACCES;
    if ((info.st_mode & 0777) != 0700 && chmod(path.c_str(), 0700) != 0)
        return errno;
    return 0;
}

} // namespace platform
