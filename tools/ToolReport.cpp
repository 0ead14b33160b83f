/*
 * Prints why a command failed or was misused and hands back the exit status, so a command can
 * return the call's result directly. Messages pass through toolPrintable, which takes the text one
 * UTF-8 sequence at a time, as utf8Sequence measures it, and either copies the sequence or writes
 * an escape for it.
 */
#include "tools/ToolReport.h"

#include <cstdio>

namespace {

// The length of the UTF-8 sequence text begins with and its code point; 0 when it is none.
std::size_t utf8Sequence(std::string_view text, char32_t* code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reading the first byte needs text that is not empty, which the loop in toolPrintable
    // ensures.
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || length > text.size())
        return 0;
    // The mask strips the length bits from the lead byte. For E2 82 AC it is 0x7F >> 3 = 0x0F and
    // leaves 2; the loop then makes 0x82 and 0x20AC.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are no UTF-8.
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    *code = value;
    return length;
}

} // namespace

std::string toolPrintable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    char escape[8];
    while (!text.empty()) {
        char32_t code = 0;
        std::size_t length = utf8Sequence(text, &code);
        if (length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02x",
                          unsigned(static_cast<unsigned char>(text[0])));
            shown += escape;
            // Only the one bad byte is passed over, so decoding resumes at the next: the bytes C3
            // 41 come out as \xc3A.
            length = 1;
        } else if (code == '\t' || code == '\n' || code == '\r') {
            shown += code == '\t' ? "\\t" : code == '\n' ? "\\n" : "\\r";
        } else if (code < 0x20 || code == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02x", unsigned(code));
            shown += escape;
        } else if (code >= 0x80 && code <= 0x9F) {
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(code));
            shown += escape;
        } else {
            shown.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return shown;
}

int toolFailure(const std::string& text) {
    std::fprintf(stderr, "cvrtool: %s\n", toolPrintable(text).c_str());
    return 1;
}

int toolFailure(const QString& file, const QString& why) {
    return toolFailure((file + QStringLiteral(": ") + why).toLocal8Bit().toStdString());
}

int toolUsage(std::string_view usage, const std::string& why) {
    if (!why.empty())
        std::fprintf(stderr, "cvrtool: %s\n", toolPrintable(why).c_str());
    // A string_view need not end in a null, so its length is passed along.
    std::fprintf(stderr, "usage: cvrtool %.*s\n", int(usage.size()), usage.data());
    return 2;
}
