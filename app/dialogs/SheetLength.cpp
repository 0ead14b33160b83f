#include "app/dialogs/SheetLength.h"

#include "app/Strings.h"
#include "model/render/CoverPaper.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

CSheetLength CSheetLength::Inches() {
    return CSheetLength(kCoverUnitsPerInch, 2, 1, Str(Ids::UnitInches));
}

CSheetLength CSheetLength::Of(LengthUnit unit) {
    // Shown in whole millimetres: a typed length moves by at most half a hundredth of an
    // inch (0.127 mm) on its way to the record, so it shows again as typed.
    const int hundredth = coverUnitsFromHundredths(1);
    switch (unit) {
    case LengthUnit::Centimetre:
        return CSheetLength(kCoverUnitsPerInch / 2.54, 1, hundredth, coverLengthUnitSuffix(unit));
    case LengthUnit::Millimetre:
        return CSheetLength(kCoverUnitsPerInch / 25.4, 0, hundredth, coverLengthUnitSuffix(unit));
    case LengthUnit::Inch:
        break;
    }
    return Inches();
}

QString CSheetLength::UnitName() const {
    return m_name;
}

QString CSheetLength::Text(int units) const {
    // A length too small for the unit's decimals (the smallest size in millimetres) takes
    // as many more as it needs not to read as nothing.
    const double length = units / m_unitsPerUnit;
    int decimals = m_decimals;
    while (units != 0 && decimals < m_decimals + 3 &&
           std::round(std::abs(length) * std::pow(10, decimals)) == 0)
        ++decimals;
    return QString::number(length, 'f', decimals);
}

std::optional<int> CSheetLength::Units(const QString& typed) const {
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]*\\.?[0-9]*$"));
    if (IsUnfinished(typed) || !plain.match(typed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double units =
        std::round(typed.toDouble(&ok) * m_unitsPerUnit / m_stepUnits) * m_stepUnits;
    if (!ok)
        return std::nullopt;
    // Far beyond any page, but still a length whose place can be refused.
    constexpr double kFar = std::numeric_limits<int>::max() / 4;
    return int(std::clamp(units, -kFar, kFar));
}

bool CSheetLength::IsUnfinished(const QString& typed) {
    return typed.isEmpty() || typed == u'-' || typed == u'.' || typed == QLatin1String("-.");
}
