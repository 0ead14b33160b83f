#include "client/path.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

const char* lastSeparator(const char* path) {
    const char* last = nullptr;
    for (const char* p = path; *p; ++p)
        if (isSeparator(*p))
            last = p;
    return last;
}

char* copyOut(char* buffer, std::size_t size, std::string_view text) {
    // The terminator needs a byte too, so a size of 4 holds "abc" but not "abcd".
    if (!buffer || text.size() >= size)
        return nullptr;
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return buffer;
}

// mkdir that counts an existing directory as success and a file in the way as ENOTDIR.
int makeOne(const std::string& dir) {
    // Creating first and looking afterwards means that a directory made by another process in the
    // meantime still counts as success.
    if (::mkdir(dir.c_str(), 0777) == 0)
        return 0;
    // stat may overwrite errno, so the reason mkdir failed is kept for the caller.
    const int error = errno;
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return 0;
        errno = ENOTDIR;
        return -1;
    }
    errno = error;
    return -1;
}

} // namespace

char* path_join(char* buffer, std::size_t size, const char* dir, const char* name) {
    std::string_view d = dir ? dir : "";
    std::string_view n = name ? name : "";
    // A dir of "/" shrinks to nothing, and the "/" added below then gives "/name".
    while (!d.empty() && isSeparator(d.back()))
        d.remove_suffix(1);
    while (!n.empty() && isSeparator(n.front()))
        n.remove_prefix(1);
    std::string joined(d);
    joined.push_back('/');
    joined.append(n);
    return copyOut(buffer, size, joined);
}

const char* path_base(const char* path) {
    if (!path)
        return "";
    const char* last = lastSeparator(path);
    return last ? last + 1 : path;
}

char* path_dir(char* buffer, std::size_t size, const char* path) {
    const char* last = path ? lastSeparator(path) : nullptr;
    if (!last)
        return copyOut(buffer, size, ".");
    if (last == path)
        return copyOut(buffer, size, "/");
    // Copied straight from path, so buffer must not overlap it.
    return copyOut(buffer, size, std::string_view(path, static_cast<std::size_t>(last - path)));
}

const char* path_ext(const char* path) {
    const char* base = path_base(path);
    const char* dot = std::strrchr(base, '.');
    return dot ? dot + 1 : base + std::strlen(base);
}

char* path_set_ext(char* buffer, std::size_t size, const char* path, const char* ext) {
    if (!path)
        return nullptr;
    const char* base = path_base(path);
    // Searching only the last component keeps a dot in a directory name out of it: "a.d/b" with
    // "txt" becomes "a.d/b.txt".
    const char* dot = std::strrchr(base, '.');
    std::string result(path, dot ? static_cast<std::size_t>(dot - path) : std::strlen(path));
    if (ext && *ext == '.')
        ++ext;
    if (ext && *ext) {
        result.push_back('.');
        result.append(ext);
    }
    return copyOut(buffer, size, result);
}

int path_make_dirs(const char* path) {
    if (!path || !*path) {
        errno = ENOENT;
        return -1;
    }
    // Only "/" separates here: these are the file system's own directories, where "\" is
    // an ordinary character of a name, and the caller goes on to use path as it stands.
    const std::string whole(path);
    for (std::size_t i = 1; i <= whole.size(); ++i) {
        if (i < whole.size() && whole[i] != '/')
            continue;
        if (whole[i - 1] == '/')
            continue; // a doubled or trailing separator ends no new component
        if (makeOne(whole.substr(0, i)) != 0)
            return -1;
    }
    return 0;
}
