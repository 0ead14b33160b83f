// Whether a picture shows a colour somewhere in a rectangle, allowing for the smoothing of
// text edges, so that a test can say "the name is drawn in the text colour" without
// knowing the font's exact pixels.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdlib>

inline bool hasInk(const QImage& image, const QRect& area, const QColor& ink) {
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor seen = image.pixelColor(x, y);
            if (std::abs(seen.red() - ink.red()) + std::abs(seen.green() - ink.green()) +
                    std::abs(seen.blue() - ink.blue()) <
                60)
                return true;
        }
    }
    return false;
}
