// Walking the entries of a directory through opendir/readdir, with the two ways the walk
// can fail kept apart (the directory cannot be opened; reading it fails halfway), as
// callers report them with different messages.
#pragma once

#include <cerrno>
#include <dirent.h>
#include <memory>

namespace platform {

enum class DirectoryStep { Open, Read };

// Calls visit(name) for each entry but "." and "..", in the order the system lists them.
// visit returns 0 to go on; anything else ends the walk and is the result. When opening
// or reading fails, the result is failed(step, errno). 0 after the last entry.
template <class Visit, class Failed>
int forEachDirectoryEntry(const char* path, Visit visit, Failed failed) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path), closedir);
    if (!dir)
        return failed(DirectoryStep::Open, errno);
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry)
            return errno != 0 ? failed(DirectoryStep::Read, errno) : 0;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        if (const int result = visit(name))
            return result;
    }
}

} // namespace platform
