#include "client/tcp_trace.h"

#include "client/tcp.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TraceFile {
    const char* pattern;
    const char* what; // the side, as the refusal names it
    FILE* file = nullptr;
    int level = 0;
    // The file this process made last, the only one it appends to again.
    dev_t device = 0;
    ino_t inode = 0;
    bool refusalTold = false;
};

TraceFile traces[2] = {{"rd%05d.dbg", "reads"}, {"wr%05d.dbg", "sends"}};

// A trace asked for and not written would leave its user looking for a file that never
// comes: the first refusal of each side says why on standard error.
void tellRefusal(TraceFile& t, const char* name, int error) {
    if (t.refusalTold)
        return;
    t.refusalTold = true;
    if (error == EEXIST)
        std::fprintf(stderr, "trace file %s was not made by this process: %s are not traced\n",
                     name, t.what);
    else
        std::fprintf(stderr, "trace file %s cannot be opened (%s): %s are not traced\n", name,
                     std::strerror(error), t.what);
}

TraceFile& trace(TcpSide side) {
    return traces[side == TcpSide::reads ? 0 : 1];
}

void switchTrace(TcpSide side, int level) {
    TraceFile& t = trace(side);
    if (level == 0) {
        if (t.file)
            std::fclose(t.file);
        t.file = nullptr;
        t.level = 0;
        return;
    }
    if (!t.file) {
        char name[32];
        std::snprintf(name, sizeof name, t.pattern, int(getpid()));
        // The dumps show every command with the session's password hash: the user's eyes
        // only. A file or link someone else left under the name is never written through.
        int fd = open(name, O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        int error = errno;
        struct stat st {};
        if (fd >= 0 && fstat(fd, &st) == 0) {
            t.device = st.st_dev;
            t.inode = st.st_ino;
        } else if (fd < 0 && errno == EEXIST && t.inode) {
            fd = open(name, O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0 && (fstat(fd, &st) != 0 || st.st_dev != t.device || st.st_ino != t.inode)) {
                close(fd);
                fd = -1;
            }
        }
        if (fd < 0)
            tellRefusal(t, name, error);
        t.file = fd >= 0 ? fdopen(fd, "a") : nullptr;
        if (fd >= 0 && !t.file)
            close(fd);
    }
    t.level = t.file ? level : 0;
}

// Level 1 shows the bytes as text; long data only by its two ends.
void textDump(std::string& out, const char* data, std::size_t len) {
    auto put = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            switch (data[i]) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += data[i];
            }
        }
    };
    // From 64 bytes on, the first 32 and the last 33 are shown around the dots; 63 bytes still
    // appear whole.
    if (len >= 64) {
        put(0, 32);
        out += "...";
        put(len - 33, len);
    } else {
        put(0, len);
    }
    out += '\n';
}

// Each row holds an offset, sixteen bytes in groups of four and the printable characters. 18 bytes
// give the rows 000000 and 000010, the second with two bytes.
void hexDump(std::string& out, const char* data, std::size_t len) {
    char cell[16];
    for (std::size_t line = 0; line < len; line += 16) {
        std::snprintf(cell, sizeof cell, "%06x ", unsigned(line));
        out += cell;
        for (std::size_t i = 0; i < 16; ++i) {
            if (i % 4 == 0)
                out += ' ';
            if (line + i < len) {
                // Without the cast to unsigned char, a negative char would be sign-extended and
                // print as eight digits.
                std::snprintf(cell, sizeof cell, "%02x",
                              unsigned(static_cast<unsigned char>(data[line + i])));
                out += cell;
            } else {
                // Blanks stand in for missing bytes so that the character column of a short last
                // row stays aligned.
                out += "  ";
            }
        }
        out += ' ';
        for (std::size_t i = line; i < len && i < line + 16; ++i)
            out += data[i] >= ' ' && data[i] <= '~' ? data[i] : '.';
        out += '\n';
    }
}

} // namespace

void tcp_trace_reads(int level) {
    switchTrace(TcpSide::reads, level);
}

void tcp_trace_sends(int level) {
    switchTrace(TcpSide::sends, level);
}

int tcp_trace_level(TcpSide side) {
    return trace(side).level;
}

void tcp_trace(TcpSide side, const char* format, ...) {
    TraceFile& t = trace(side);
    if (!t.file)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(t.file, format, args);
    va_end(args);
    // Flushing per call hands the line to the system at once, so it is not lost in the stdio
    // buffer if the process dies.
    std::fflush(t.file);
}

std::string tcp_format_dump(int level, const char* data, std::size_t len) {
    std::string out;
    if (level == 1)
        textDump(out, data, len);
    else if (level > 1)
        hexDump(out, data, len);
    return out;
}

void tcp_trace_dump(TcpSide side, const char* data, std::size_t len) {
    TraceFile& t = trace(side);
    if (!t.file)
        return;
    std::string dump = tcp_format_dump(t.level, data, len);
    std::fwrite(dump.data(), 1, dump.size(), t.file);
    std::fflush(t.file);
}

const char* tcp_trace_time(char* buf) {
    // Every transport step names the time for its trace line: with both traces off no
    // line is written, and the clock is not read.
    if (!traces[0].file && !traces[1].file) {
        buf[0] = '\0';
        return buf;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(buf, 32, "%Y/%m/%d %H:%M:%S", &local);
    return buf;
}
