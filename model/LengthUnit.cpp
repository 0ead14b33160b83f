#include "model/LengthUnit.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>

namespace {

// Per unit, in LengthUnit's order: its length of an inch, the decimals it is written with
// and its short name. Inches take the decimals of the step itself (tenths 1, hundredths
// 2); centimetres two and millimetres one, which for steps down to a 200th of an inch
// (0.127 mm) round a shown length by less than half a step, so it reads back as its own.
struct Measure {
    double perInch;
    int decimals; // -1: those of the step
    const char* suffix;
};
constexpr Measure kMeasures[] = {
    {1.0, -1, QT_TRANSLATE_NOOP("LengthUnit", "inches")},
    {2.54, 2, QT_TRANSLATE_NOOP("LengthUnit", "cm")},
    {25.4, 1, QT_TRANSLATE_NOOP("LengthUnit", "mm")},
};

const Measure& measureOf(LengthUnit unit) {
    return kMeasures[int(unit)];
}

} // namespace

LengthUnit coverLengthUnitForLocale(const QLocale& locale) {
    // The C locale names no measure (Qt calls it metric): the designer's own inches hold.
    if (locale.language() == QLocale::C)
        return LengthUnit::Inch;
    return locale.measurementSystem() == QLocale::MetricSystem ? LengthUnit::Centimetre
                                                               : LengthUnit::Inch;
}

std::optional<LengthUnit> coverLengthUnitFromNumber(unsigned number) {
    if (number > unsigned(LengthUnit::Millimetre))
        return std::nullopt;
    return LengthUnit(number);
}

QString coverLengthUnitSuffix(LengthUnit unit) {
    return QCoreApplication::translate("LengthUnit", measureOf(unit).suffix);
}

QString coverLengthText(int count, int perInch, LengthUnit unit) {
    const Measure& measure = measureOf(unit);
    const int decimals = measure.decimals >= 0 ? measure.decimals
                                               : int(std::ceil(std::log10(double(perInch)) - 1e-9));
    return QString::number(count * measure.perInch / perInch, 'f', decimals);
}

std::optional<int> coverLengthCount(const QString& text, int perInch, LengthUnit unit) {
    static const QRegularExpression plain(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    if (text.isEmpty() || text == QLatin1String("."))
        return 0;
    bool ok = false;
    const double length = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // Taken to the nearest millionth first, so that 2.3 inches give 23 tenths and not 22.
    const double steps = std::round(length / measureOf(unit).perInch * perInch * 1e6) / 1e6;
    if (steps > 1e9)
        return std::nullopt;
    return int(unit == LengthUnit::Inch ? std::trunc(steps) : std::round(steps));
}

bool coverIsZeroPrefix(const QString& text) {
    static const QRegularExpression zeros(QStringLiteral("^0*\\.?$"));
    return zeros.match(text).hasMatch();
}
