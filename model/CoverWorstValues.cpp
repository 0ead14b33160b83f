#include "model/CoverWorstValues.h"

#include <QStringList>

namespace {

// 40 characters of a long but ordinary name: wide capitals and lower-case letters mixed
// as a real name mixes them, so the width is what a long name takes, not a worst glyph's.
const QString kLongText = QStringLiteral("Bartholomew Maximilian Featherstonehaugh");
const QString kLongNumber = QStringLiteral("00441234567890123456");

// Tags whose value is a telephone number.
constexpr const char* kNumberTags[] = {"ffn", "fvn", "tfn", "tvn", "ufp", "uvp"};
// Tags whose value is a text of the sender, recipient or company.
constexpr const char* kTextTags[] = {"fnm", "tnm", "fco", "tco", "sub", "cli", "tg1", "tg2",
                                     "tg3", "tg4", "tin", "ua1", "ua2", "ua3", "ucp", "uct",
                                     "uem", "fa1", "fa2", "fa3", "fcn", "fem", "cst", "arf"};

constexpr int kMemoLines = 6;

} // namespace

QHash<QString, QString> coverWorstCaseValues() {
    QHash<QString, QString> values;
    for (const char* tag : kTextTags)
        values.insert(QString::fromLatin1(tag), kLongText);
    for (const char* tag : kNumberTags)
        values.insert(QString::fromLatin1(tag), kLongNumber);
    values.insert(QStringLiteral("npg"), QStringLiteral("9999"));
    values.insert(QStringLiteral("std"), QStringLiteral("Wednesday, September 30, 2026"));
    values.insert(QStringLiteral("stt"), QStringLiteral("23:59:59"));
    QStringList memo;
    for (int i = 0; i < kMemoLines; ++i)
        memo << kLongText;
    values.insert(QStringLiteral("ntf"), memo.join(QLatin1Char('\n')));
    return values;
}
