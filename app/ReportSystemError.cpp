/*
 * Builds a message from a format with numbered inserts and adds the system's text for an error
 * code. FormatSystemMessage() copies plain characters and hands each "%" to Insert(), which
 * returns the replacement and the length it covers, or nothing if the insert is malformed.
 */
#include "app/ReportSystemError.h"

#include "app/Strings.h"
#include "app/UiSeam.h"

#include <cstring>
#include <optional>

namespace {

// One "%N!t!" insert at format[at] (the '%'); the text and the characters it used.
std::optional<std::pair<QString, qsizetype>> Insert(const QString& format, qsizetype at,
                                                    const QVariantList& inserts) {
    // For "%1!d!" at 0, pos reaches 2 after the digit, the closing "!" is found at 4, the type is
    // 'd' and the length returned is 5.
    qsizetype pos = at + 1;
    int number = 0;
    while (pos < format.size() && format[pos].isDigit())
        number = number * 10 + format[pos++].digitValue();
    // Numbers count from 1, so "%0", a "%" without digits and a number beyond the list all fail.
    if (number < 1 || number > inserts.size())
        return std::nullopt;
    QChar type = u's';
    if (pos < format.size() && format[pos] == u'!') {
        const qsizetype close = format.indexOf(u'!', pos + 1);
        // Exactly one type letter may stand between the marks.
        if (close != pos + 2)
            return std::nullopt;
        type = format[pos + 1];
        pos = close + 1;
    }
    const QVariant& value = inserts[number - 1];
    QString text;
    switch (type.unicode()) {
    case 's':
        text = value.toString();
        break;
    case 'd':
    case 'u':
        text = QString::number(value.toLongLong());
        break;
    case 'X':
        text = QString::number(value.toUInt(), 16).toUpper();
        break;
    case 'x':
        text = QString::number(value.toUInt(), 16);
        break;
    default:
        return std::nullopt;
    }
    return std::make_pair(text, pos - at);
}

} // namespace

QString FormatSystemMessage(const QString& format, const QVariantList& inserts) {
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        const auto insert = Insert(format, i, inserts);
        if (!insert)
            return format; // a failed format shows the text as it stands
        out += insert->first;
        // One less than the length, because the loop's ++i adds the last step.
        i += insert->second - 1;
    }
    return out;
}

QString SystemErrorText(int code) {
    char buffer[256];
    // GNU strerror_r returns its text, possibly not in buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    // An unknown code gets the program's own text instead of the library's.
    if (!text || std::strncmp(text, "Unknown error", 13) == 0)
        return Str(Ids::CannotFormatMessage);
    return QString::fromLocal8Bit(text);
}

void ReportSystemError(CUiSeam& ui, int code, const QString& format, const QVariantList& inserts) {
    // The two texts are joined without a separator, so the format must end with its own spacing.
    ui.MessageBox(FormatSystemMessage(format, inserts) + SystemErrorText(code), MsgButtons::Ok,
                  MsgIcon::Error);
}
