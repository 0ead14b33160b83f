/*
 * Converts between raw bytes and single uuencoded lines, six bits per character. Both directions
 * work in groups of three bytes and four characters, and the leading count tells how much of the
 * last group is real data.
 */
#include "client/uucode.h"

#include <cstring>

namespace {

char encoded(unsigned bits) {
    return static_cast<char>(32 + (bits & 0x3f));
}
// The mask maps the backquote (96) to 0 just like the space (32).
unsigned decoded(char c) {
    return static_cast<unsigned>(static_cast<unsigned char>(c) - 32) & 0x3f;
}

} // namespace

int uucode_encode(const unsigned char* bytes, std::size_t size, char* line) {
    if (size > UUCODE_LINE_BYTES) {
        return -1;
    }
    char* out = line;
    *out++ = encoded(static_cast<unsigned>(size));
    for (std::size_t at = 0; at < size; at += 3) {
        // Zeros fill a short last group, which still yields four characters. The three bytes of
        // "Cat" become "#0V%T", length 5.
        unsigned char group[3] = {0, 0, 0};
        std::memcpy(group, bytes + at, size - at < 3 ? size - at : 3);
        unsigned bits = static_cast<unsigned>(group[0]) << 16 | group[1] << 8 | group[2];
        *out++ = encoded(bits >> 18);
        *out++ = encoded(bits >> 12);
        *out++ = encoded(bits >> 6);
        *out++ = encoded(bits);
    }
    *out = '\0';
    return static_cast<int>(out - line);
}

int uucode_decode(const char* line, unsigned char* bytes) {
    if (!*line) {
        return -1;
    }
    std::size_t count = decoded(line[0]);
    std::size_t groups = (count + 2) / 3;
    // Checked before any group is read: a count of 4 needs two groups, so 8 characters.
    if (std::strlen(line + 1) < groups * 4) {
        return -1;
    }
    const char* in = line + 1;
    for (std::size_t at = 0; at < count; at += 3, in += 4) {
        unsigned bits =
            decoded(in[0]) << 18 | decoded(in[1]) << 12 | decoded(in[2]) << 6 | decoded(in[3]);
        unsigned char group[3] = {static_cast<unsigned char>(bits >> 16),
                                  static_cast<unsigned char>(bits >> 8),
                                  static_cast<unsigned char>(bits)};
        // Copies only the announced bytes, so the filler is never written past count.
        std::memcpy(bytes + at, group, count - at < 3 ? count - at : 3);
    }
    return static_cast<int>(count);
}
