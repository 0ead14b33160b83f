/*
 * Keeps the preview's sample texts in one table and offers them in two forms: the raw rows, with
 * their envelope fields, and a hash keyed by tag name. The hash also gets the current date, which
 * the table lacks. coverParseSampleValues then lets a text of the user's own replace or extend the
 * entries of such a hash.
 */
#include "model/CoverSampleValues.h"

#include <QDate>
#include <QStringList>
#include <array>

namespace {

// The size must match the rows: with one row too few, the last entry would hold null pointers.
// Tags that share an envelope field, such as ua1 and fa1 with addr1, carry the same text, so
// change them together.
const std::array<CCoverSampleValue, 30> kSamples{{
    {"fnm", "frname", "Preview From Name"},
    {"fco", "frcomp", "Preview From Company"},
    {"ffn", "frfnum", "555-1212"},
    {"fvn", "frvnum", "222-1212"},
    {"sub", "subject", "Preview Subject"},
    {"tg1", "usrtag1", "Preview User Tag 1"},
    {"tg2", "usrtag2", "Preview User Tag 2"},
    {"tg3", "usrtag3", "Preview User Tag 3"},
    {"tg4", "usrtag4", "Preview User Tag 4"},
    {"npg", "numpgs", "1"},
    {"tfn", "tofnum", "555-4321"},
    {"tvn", "tovnum", "222-4321"},
    {"tnm", "toname", "Preview To Name"},
    {"tco", "tocomp", "Preview To Company"},
    {"tin", "toinfo", "Preview To Info"},
    {"ucp", "company", "Preview Company"},
    {"ua1", "addr1", "Preview Address Line 1"},
    {"ua2", "addr2", "Preview Address Line 2"},
    {"ua3", "addr3", "Preview Address Line 3"},
    {"fa1", "addr1", "Preview Address Line 1"},
    {"fa2", "addr2", "Preview Address Line 2"},
    {"fa3", "addr3", "Preview Address Line 3"},
    {"cst", "costcode", "Preview Cost Code"},
    {"arf", "appref", "Preview Application Reference"},
    {"uct", "country", "Preview Country"},
    {"fcn", "country", "Preview Country"},
    {"uem", "email", "Preview Email"},
    {"fem", "email", "Preview Email"},
    {"stt", "sendtime", "12:01:01"},
    {"cli", "clientid", "Preview Client ID"},
}};

} // namespace

// The rows are static, so the caller must not free them; count may be null.
const CCoverSampleValue* coverSampleValueTable(int* count) {
    if (count != nullptr)
        *count = int(kSamples.size());
    return kSamples.data();
}

QHash<QString, QString> coverPreviewSampleValues() {
    QHash<QString, QString> values;
    for (const CCoverSampleValue& sample : kSamples)
        values.insert(QString::fromLatin1(sample.tagName), QString::fromUtf8(sample.text));
    values.insert(QStringLiteral("std"), QDate::currentDate().toString(Qt::ISODate));
    return values;
}

bool coverParseSampleValues(const QString& text, QHash<QString, QString>& values, int* badLine) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Takes off the rest of a CRLF ending, which would otherwise become part of the value.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            if (badLine != nullptr)
                *badLine = int(i + 1);
            // Lines before the bad one have already been merged into values and stay there.
            return false;
        }
        // Splits at the first "=" and trims the name but not the value: "Sub = a=b" stores " a=b"
        // under "sub". "sub=" stores an empty text, which CCoverRenderer leaves undrawn.
        values.insert(line.left(equals).trimmed().toLower(), line.mid(equals + 1));
    }
    return true;
}
