// Base64 of the XML form: the standard alphabet with "=" padding. The decoder takes its
// input in pieces of any size, keeping an incomplete group of four for the next piece.
#pragma once

#include <cstddef>

// Encodes len bytes into out, which must hold xml_base64_size(len) characters (no
// terminator is written). Returns the number of characters written.
std::size_t xml_base64_encode(const unsigned char* in, std::size_t len, char* out);

constexpr std::size_t xml_base64_size(std::size_t len) {
    return (len + 2) / 3 * 4;
}

// Encodes len bytes as lines of 64 characters (48 bytes; the last line may be shorter),
// each preceded by indent tabs and followed by a line feed. out must hold
// xml_base64_lines_size(len, indent) characters. Returns the number written.
std::size_t xml_base64_encode_lines(const unsigned char* in, std::size_t len, std::size_t indent,
                                    char* out);

constexpr std::size_t xml_base64_lines_size(std::size_t len, std::size_t indent) {
    return xml_base64_size(len) + (len + 47) / 48 * (indent + 1);
}

struct xml_base64_decoder {
    char group[4];
    int held; // characters of an incomplete group kept from the last piece
};

// Decodes len characters, skipping white space. out must hold
// xml_base64_decoded_max(len) bytes. Returns the number of bytes written, or -1 when a
// group cannot be decoded.
long xml_base64_decode(xml_base64_decoder* decoder, const char* in, std::size_t len,
                       unsigned char* out);

constexpr std::size_t xml_base64_decoded_max(std::size_t len) {
    return (len + 3) / 4 * 3 + 3;
}
