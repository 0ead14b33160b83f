// uuencoded lines, as file contents and thumbnail rows travel in the line form. A line
// carries up to 63 bytes: a count character, then four characters per three bytes.
#pragma once

#include <cstddef>

constexpr std::size_t UUCODE_LINE_BYTES = 63;
// Characters of an encoded line of 63 bytes, without terminator.
constexpr std::size_t UUCODE_LINE_CHARS = 1 + (UUCODE_LINE_BYTES + 2) / 3 * 4;

// Encodes size (at most 63) bytes into line, which must hold UUCODE_LINE_CHARS + 1
// characters; returns the encoded length, or -1 when size is too large.
int uucode_encode(const unsigned char* bytes, std::size_t size, char* line);
// Decodes one line into bytes (room for 63); returns the byte count the line announces,
// or -1 when the line is empty or too short for that count.
int uucode_decode(const char* line, unsigned char* bytes);
