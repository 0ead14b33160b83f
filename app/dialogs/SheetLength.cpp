#include "app/dialogs/SheetLength.h"

#include "app/Strings.h"
#include "model/render/CoverPaper.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

CSheetLength CSheetLength::Inches() {
    return CSheetLength(kCoverUnitsPerInch, 2, Ids::UnitInches);
}

QString CSheetLength::UnitName() const {
    return Str(m_nameId);
}

QString CSheetLength::Text(int units) const {
    return QString::number(units / m_unitsPerUnit, 'f', m_decimals);
}

std::optional<int> CSheetLength::Units(const QString& typed) const {
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]*\\.?[0-9]*$"));
    if (IsUnfinished(typed) || !plain.match(typed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double units = std::round(typed.toDouble(&ok) * m_unitsPerUnit);
    if (!ok)
        return std::nullopt;
    // Far beyond any page, but still a length whose place can be refused.
    constexpr double kFar = std::numeric_limits<int>::max() / 4;
    return int(std::clamp(units, -kFar, kFar));
}

bool CSheetLength::IsUnfinished(const QString& typed) {
    return typed.isEmpty() || typed == u'-' || typed == u'.' || typed == QLatin1String("-.");
}
