/*
 * Code points below 0x80 and from 0xA0 to 0xFF keep their number; the rest are searched in the
 * table, so 0x20AC gives 0x80.
 */
#include "client/codepage.h"

int cp_byte_of(std::uint32_t code_point) {
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF))
        return int(code_point);
    for (std::size_t i = 0; i < cp_high_characters.size(); ++i)
        if (cp_high_characters[i] == code_point)
            return int(0x80 + i);
    return -1;
}
