// uuencoded lines of the line form: file contents and thumbnail rows.
#include "client/uucode.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Each case runs both ways: the bytes must encode to the line, and the line must decode back to
// the bytes. The first character is the byte count plus 32, so one byte gives '!'. 'A' is
// 01000001, which splits into two six-bit groups of 16, each written as '0' (48). The 63 bytes of
// 0xff give a count of '_' and 84 data characters, 85 in all.
TEST(LineFormUucode, EncodesAndDecodesLines) {
    struct Case {
        std::string bytes;
        std::string line;
    } cases[] = {
        {"", " "},
        {"Hello,", "&2&5L;&\\L"},
        {" world", "&('=O<FQD"},
        {"A", "!00  "}, // padding bits are written as spaces
        {std::string("\0\0\0", 3), "#    "},
        {std::string(63, '\xff'), std::string(85, '_')},
    };
    for (const Case& c : cases) {
        // The extra character is for the terminator, which the comparison with line relies on.
        char line[UUCODE_LINE_CHARS + 1];
        ASSERT_EQ(uucode_encode(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                c.bytes.size(), line),
                  static_cast<int>(c.line.size()))
            << c.line;
        EXPECT_EQ(line, c.line);
        unsigned char decoded[UUCODE_LINE_BYTES];
        ASSERT_EQ(uucode_decode(c.line.c_str(), decoded), static_cast<int>(c.bytes.size()));
        // The length comes from the case, so zero bytes inside the data are compared too.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded), c.bytes.size()), c.bytes);
    }
    unsigned char big[64] = {};
    char line[UUCODE_LINE_CHARS + 1];
    // 64 bytes is one more than a six-bit count can express, so the encoder refuses the input.
    EXPECT_EQ(uucode_encode(big, 64, line), -1);
}

TEST(LineFormUucode, DecodingReadsGraveAccentsAsZeroAndRefusesShortLines) {
    unsigned char bytes[UUCODE_LINE_BYTES];
    EXPECT_EQ(uucode_decode("#````", bytes), 3);
    EXPECT_EQ(bytes[0] | bytes[1] | bytes[2], 0);
    EXPECT_EQ(uucode_decode("`", bytes), 0) << "a grave accent counts 0 bytes";
    // The count '&' announces 6 bytes, which need 8 characters, but only 3 follow.
    EXPECT_EQ(uucode_decode("&2&5", bytes), -1);
    EXPECT_EQ(uucode_decode("", bytes), -1);
    EXPECT_EQ(uucode_decode("!00  trailing", bytes), 1) << "decoding stops after the count";
    EXPECT_EQ(bytes[0], 'A');
}

} // namespace
