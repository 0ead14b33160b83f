#include "server/ServerLog.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex g_mutex;
std::string g_path; // "" while the log is standard error as the server was given it
std::size_t g_cap = 0;
std::size_t g_size = 0; // of the file, as far as the log wrote it

// Puts a fresh (or the existing) file at path in place of standard error.
bool openOnStderr(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0640);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || ::dup2(fd, STDERR_FILENO) < 0) {
        error = path + ": " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    g_size = std::size_t(status.st_size);
    return true;
}

void writeAll(const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(STDERR_FILENO, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return; // a log that cannot be written loses the line, not the command
        bytes += written;
        length -= std::size_t(written);
    }
}

// Past the cap, the file becomes the old one and a new one starts; when that fails the
// log goes on in the file it has, and tries again one cap later.
void rotate() {
    std::string ignored;
    const std::string old = g_path + ".1";
    if (::rename(g_path.c_str(), old.c_str()) != 0 || !openOnStderr(g_path, ignored))
        g_size = 0;
}

} // namespace

bool ServerLog::toFile(const std::string& path, std::size_t cap, std::string& error) {
    std::lock_guard lock(g_mutex);
    if (!openOnStderr(path, error))
        return false;
    g_path = path;
    g_cap = cap;
    return true;
}

void ServerLog::print(const char* format, ...) {
    char text[1024];
    std::va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(text, sizeof text - 1, format, arguments);
    va_end(arguments);
    if (length < 0)
        return;
    length = std::min(length, int(sizeof text) - 2); // a longer line is cut short
    text[length++] = '\n';
    std::lock_guard lock(g_mutex);
    writeAll(text, std::size_t(length));
    g_size += std::size_t(length);
    if (!g_path.empty() && g_size >= g_cap)
        rotate();
}
