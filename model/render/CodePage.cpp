/*
 * Converts between QString and single-byte text through the client library's character table, one
 * byte to one UTF-16 unit in both directions. Decoding always gives a text, while encoding gives
 * up at the first character without a byte. The problem message uses the same byte lookup as the
 * encoder, so a text without a problem is one that encodes.
 */
#include "model/render/CodePage.h"

#include "client/codepage.h"

#include <QCoreApplication>

namespace {

constexpr char16_t characterOf(unsigned char byte) {
    return char16_t(cp_char_of(byte));
}

std::optional<char> byteOf(char16_t c) {
    // A negative result means no byte; it must be tested before the narrowing to char, since bytes
    // from 0x80 up may be negative as char.
    const int byte = cp_byte_of(c);
    return byte < 0 ? std::nullopt : std::optional<char>(char(byte));
}

} // namespace

QString codePageText(const char* bytes) {
    return bytes == nullptr ? QString() : codePageText(QByteArrayView(bytes));
}

QString codePageText(QByteArrayView bytes) {
    // The length is final from the start, and the loop fills every position of the uninitialized
    // text.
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

std::string codePageString(QStringView text) {
    const std::optional<QByteArray> bytes = codePageBytes(text);
    // An empty text and one that cannot be encoded both come out empty here; codePageBytes keeps
    // them apart.
    return bytes ? bytes->toStdString() : std::string();
}

QString codePageProblem(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (byteOf(text[i].unicode()))
            continue;
        // A character beyond U+FFFF is named whole, not by its first half.
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t code =
            pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : char32_t(text[i].unicode());
        // The number is padded to four digits at least: 0x142 becomes U+0142, while 0x1F600 stays
        // U+1F600.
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
