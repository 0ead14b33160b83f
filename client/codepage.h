// The code page of every text the fax server and its files hold: Windows-1252, the one the
// designer has always run in. It is Latin-1 plus the printable characters Windows puts at
// 0x80-0x9F (euro sign, curly quotes, dashes); the five bytes it leaves undefined there
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same number, so
// that every byte has a character and every stored text survives a round trip.
#pragma once

#include <array>
#include <cstdint>

// The characters of the bytes 0x80-0x9F; the undefined ones stand for themselves.
inline constexpr std::array<std::uint16_t, 32> cp_high_characters = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The Unicode code point of a byte.
constexpr std::uint32_t cp_char_of(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? cp_high_characters[byte - 0x80] : byte;
}

// The byte of a code point, or -1 when the code page has none.
int cp_byte_of(std::uint32_t code_point);
