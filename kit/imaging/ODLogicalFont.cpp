/*
 * Builds a QFont from face, size, weight and slant, bringing the numbers into range before Qt sees
 * them.
 */
#include "kit/imaging/ODLogicalFont.h"

namespace {
constexpr double kLogicalPerPoint = 200.0 / 72.0;
}

QFont odLogicalFont(const QString& face, int pointSize, int weight, bool italic) {
    QFont font(face);
    const int points = qBound(1, pointSize, kODMaxFontPointSize);
    // 12 points give 33 pixels (33.3 rounded).
    font.setPixelSize(qMax(1, qRound(points * kLogicalPerPoint)));
    font.setWeight(QFont::Weight(qBound(100, weight, 900)));
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
