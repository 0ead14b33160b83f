/*
 * Translates between single bytes and UTF-16 characters, one byte to one QChar. Reading accepts
 * every byte value; writing stops at the first character that has no byte and gives no partial
 * result. codePageProblem runs the same byteOf test as codePageBytes, so it returns a message
 * exactly when that conversion gives nothing.
 */
#include "model/CodePage.h"

#include <QCoreApplication>
#include <array>

namespace {

// The characters of the bytes 0x80-0x9F; the undefined ones stand for themselves.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t characterOf(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t(byte);
}

// The reverse of characterOf: U+20AC is entry 0 and gives 0x80, U+0178 is entry 31 and gives 0x9F.
// U+0081 maps to itself through the table, but U+0080 has no byte, since 0x80 already stands for
// U+20AC.
std::optional<char> byteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return char(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

QString codePageText(const char* bytes) {
    return bytes == nullptr ? QString() : codePageText(QByteArrayView(bytes));
}

QString codePageText(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(characterOf(static_cast<unsigned char>(byte)));
    return text;
}

std::optional<QByteArray> codePageBytes(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text) {
        const std::optional<char> byte = byteOf(c.unicode());
        if (!byte)
            return std::nullopt;
        *out++ = *byte;
    }
    return bytes;
}

// An empty result means either empty text or text with a character that has no byte;
// codePageProblem tells the two apart.
std::string codePageString(QStringView text) {
    const std::optional<QByteArray> bytes = codePageBytes(text);
    return bytes ? bytes->toStdString() : std::string();
}

// Names only the first character without a byte; a null string means that the whole text can be
// converted.
QString codePageProblem(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (byteOf(text[i].unicode()))
            continue;
        // A character beyond U+FFFF is named whole, not by its first half.
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t code =
            pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : char32_t(text[i].unicode());
        // Padded to at least four digits: 0x80 is written U+0080, while 0x1F600 stays U+1F600.
        QString named =
            QStringLiteral("U+") + QString::number(code, 16).toUpper().rightJustified(4, u'0');
        // A control, a format character (a direction override would turn the rest of the
        // message round) or half a pair is named by its number alone.
        if (QChar::isPrint(code))
            named = QStringLiteral("\"%1\" (%2)").arg(text.mid(i, pair ? 2 : 1), named);
        return QCoreApplication::translate(
                   "CodePage", "The character %1 cannot be used: cover pages and the fax server "
                               "hold only the characters of the Western European (Windows-1252) "
                               "code page.")
            .arg(named);
    }
    return {};
}
