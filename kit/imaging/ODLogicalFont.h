// The font a text is laid out with in logical units (200 per inch): its pixel size is the
// point size in logical units, so a viewport's transform scales it to any device. Hinting
// is off so that a text measures the same at every magnification. The font property of
// components and the page renderer both draw through it.
#pragma once

#include <QFont>
#include <QString>

// Sizes beyond 1 to this many points are clamped; weights to 100 to 900.
inline constexpr int kODMaxFontPointSize = 1000;

QFont odLogicalFont(const QString& face, int pointSize, int weight, bool italic);
