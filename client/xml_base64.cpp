/*
 * Encodes bytes to base64 and decodes it again, using tables computed at compile time. Encoding
 * looks up two characters per 12 bits, either as one run or as indented lines. Decoding takes
 * whole groups through shifted tables and falls back to collecting single characters in the
 * caller's decoder, where an unfinished group waits for the next call. The decoder must therefore
 * stay with one stream, its pieces passed in order.
 */
#include "client/xml_base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The three markers are negative, so one test below 0 separates them from the values 0 to 63.
constexpr int8_t invalid = -1;
constexpr int8_t space = -2;
constexpr int8_t pad = -3;

constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> table{};
    // Every entry needs the marker first, since a zero left in the table would read as the letter
    // A.
    for (auto& entry : table)
        entry = invalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    for (unsigned char c : {' ', '\t', '\n', '\r', '\f', '\v'})
        table[c] = space;
    table['='] = pad;
    return table;
}

constexpr std::array<int8_t, 256> decodeTable = makeDecodeTable();

// Each character's six bits already in place for its position in a group of four; a
// character outside the alphabet sets a bit above the 24 of the group.
constexpr uint32_t notSextet = 1u << 24;

// Position 0 shifts by 18 bits and position 3 by none, so OR-ing four entries gives the 24-bit
// group, and one test of the extra bit covers all four characters.
constexpr std::array<std::array<uint32_t, 256>, 4> makeShiftedTables() {
    std::array<std::array<uint32_t, 256>, 4> tables{};
    for (int position = 0; position < 4; ++position)
        for (int c = 0; c < 256; ++c)
            tables[position][c] =
                decodeTable[c] < 0 ? notSextet : uint32_t(decodeTable[c]) << (6 * (3 - position));
    return tables;
}

constexpr std::array<std::array<uint32_t, 256>, 4> shifted = makeShiftedTables();

// Two output characters for each 12 bits of input, in memory order.
constexpr std::array<std::array<char, 2>, 4096> makePairTable() {
    std::array<std::array<char, 2>, 4096> table{};
    for (int i = 0; i < 4096; ++i)
        table[i] = {alphabet[i >> 6], alphabet[i & 63]};
    return table;
}

constexpr std::array<std::array<char, 2>, 4096> pairTable = makePairTable();

// Three bytes into four characters.
inline void encodeGroup(const unsigned char* in, char* out) {
    // "Man" is 0x4d616e: the upper half 0x4d6 gives "TW", the lower half 0x16e gives "Fu".
    uint32_t v = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    std::memcpy(out, pairTable[v >> 12].data(), 2);
    std::memcpy(out + 2, pairTable[v & 0xfff].data(), 2);
}

// A group of four characters into up to three bytes; -1 when it is no valid group.
long decodeGroup(const char* group, unsigned char* out) {
    int8_t a = decodeTable[static_cast<unsigned char>(group[0])];
    int8_t b = decodeTable[static_cast<unsigned char>(group[1])];
    int8_t c = decodeTable[static_cast<unsigned char>(group[2])];
    int8_t d = decodeTable[static_cast<unsigned char>(group[3])];
    // The first two characters must carry data, as even a single byte needs eight bits. "TQ==" has
    // the values 19 and 16, which make 77, the letter M, and the result is 1.
    if (a < 0 || b < 0)
        return -1;
    out[0] = static_cast<unsigned char>(a << 2 | b >> 4);
    // Padding in third place is valid only if the fourth is padding too. Bytes already stored in
    // out do not count when -1 follows.
    if (c == pad)
        return d == pad ? 1 : -1;
    if (c < 0)
        return -1;
    out[1] = static_cast<unsigned char>((b & 0xf) << 4 | c >> 2);
    if (d == pad)
        return 2;
    if (d < 0)
        return -1;
    out[2] = static_cast<unsigned char>((c & 0x3) << 6 | d);
    return 3;
}

} // namespace

// Writes four characters for every started group of three bytes and no terminator; the caller uses
// the returned length.
std::size_t xml_base64_encode(const unsigned char* in, std::size_t len, char* out) {
    char* start = out;
    std::size_t whole = len - len % 3;
    for (std::size_t i = 0; i < whole; i += 3, out += 4)
        encodeGroup(in + i, out);
    // One byte left over gives two characters and "==", two bytes give three and "=".
    if (len % 3) {
        uint32_t v = uint32_t(in[whole]) << 16;
        if (len % 3 == 2)
            v |= uint32_t(in[whole + 1]) << 8;
        out[0] = alphabet[v >> 18];
        out[1] = alphabet[v >> 12 & 63];
        out[2] = len % 3 == 2 ? alphabet[v >> 6 & 63] : '=';
        out[3] = '=';
        out += 4;
    }
    return static_cast<std::size_t>(out - start);
}

std::size_t xml_base64_encode_lines(const unsigned char* in, std::size_t len, std::size_t indent,
                                    char* out) {
    char* start = out;
    // 48 bytes fill a line of 64 characters. 100 bytes make two such lines and one of 8
    // characters; an exact multiple of 48 leaves no short line, and empty input writes nothing.
    for (; len >= 48; len -= 48, in += 48) {
        for (std::size_t i = 0; i < indent; ++i)
            *out++ = '\t';
        // A whole line: sixteen groups, a count the compiler unrolls.
        for (int g = 0; g < 16; ++g, out += 4)
            encodeGroup(in + 3 * g, out);
        *out++ = '\n';
    }
    if (len) {
        for (std::size_t i = 0; i < indent; ++i)
            *out++ = '\t';
        out += xml_base64_encode(in, len, out);
        *out++ = '\n';
    }
    return static_cast<std::size_t>(out - start);
}

// Returns the bytes written by this call, or -1 for a bad group. The output needs room for three
// bytes per four characters, counting those still held from the previous call.
long xml_base64_decode(xml_base64_decoder* decoder, const char* in, std::size_t len,
                       unsigned char* out) {
    unsigned char* start = out;
    std::size_t i = 0;
    while (i < len) {
        // Whole groups of plain alphabet characters go straight through: the usual case.
        if (decoder->held == 0) {
            // The fast loop runs only with nothing held, because otherwise the groups would be out
            // of step with the input. It stops without consuming at white space, padding, a bad
            // character or fewer than four remaining.
            while (i + 4 <= len) {
                uint32_t v = shifted[0][static_cast<unsigned char>(in[i])] |
                             shifted[1][static_cast<unsigned char>(in[i + 1])] |
                             shifted[2][static_cast<unsigned char>(in[i + 2])] |
                             shifted[3][static_cast<unsigned char>(in[i + 3])];
                if (v & notSextet)
                    break;
                out[0] = static_cast<unsigned char>(v >> 16);
                out[1] = static_cast<unsigned char>(v >> 8);
                out[2] = static_cast<unsigned char>(v);
                out += 3;
                i += 4;
            }
            if (i == len)
                break;
        }
        char ch = in[i++];
        // White space is dropped before it reaches the group, so a line break may even split one.
        if (decodeTable[static_cast<unsigned char>(ch)] == space)
            continue;
        // An invalid character is stored like any other and noticed only when the fourth one
        // completes the group.
        decoder->group[decoder->held++] = ch;
        if (decoder->held == 4) {
            // Reset before decoding, so held never stays at 4 and the fast loop can resume with
            // the next group.
            decoder->held = 0;
            long n = decodeGroup(decoder->group, out);
            if (n < 0)
                return -1;
            out += n;
        }
    }
    return static_cast<long>(out - start);
}
