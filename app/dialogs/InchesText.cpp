/*
 * Turns tenths of an inch into text and typed text back into tenths, with patterns that decide
 * what counts as a number.
 */
#include "app/dialogs/InchesText.h"

#include <QRegularExpression>
#include <cmath>

QString TenthsAsInches(int tenths) {
    return QString::asprintf("%.1f", tenths / 10.0);
}

std::optional<int> TenthsOfTyped(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    if (text.isEmpty() || text == QLatin1String("."))
        return 0;
    bool ok = false;
    const double inches = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const double tenths = std::round(inches * 10.0 * 1e6) / 1e6;
    // Past this bound the cast to int could overflow.
    if (tenths > 1e9)
        return std::nullopt;
    return static_cast<int>(std::trunc(tenths));
}

bool IsZeroPrefix(const QString& text) {
    static const QRegularExpression zeros(QStringLiteral("^0*\\.?$"));
    return zeros.match(text).hasMatch();
}
