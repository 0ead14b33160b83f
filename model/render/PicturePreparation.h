// How a picture becomes the 1-bit image a cover page holds. The designer's threshold
// (black wherever a pixel is not lighter than 128 in all three colours) suits line art and
// logos and stays the default; the user may move the threshold, invert a negative, or
// choose error diffusion, which spreads each pixel's rounding error to its neighbours so
// that a photograph keeps its shades as a density of black dots.
#pragma once

#include "model/render/PageSurface.h"

#include <QImage>
#include <QSize>

enum class CoverConversion { Threshold, Dither };

struct CoverPreparation {
    static constexpr int kDefaultThreshold = 128;
    static constexpr int kMinThreshold = 1;
    static constexpr int kMaxThreshold = 254;

    CoverConversion conversion = CoverConversion::Threshold;
    // Threshold: a pixel whose three colour values all exceed it is white. Dithering: the
    // grey that comes out as half black and half white.
    int threshold = kDefaultThreshold;
    // Light and dark exchanged first, for a scanned negative.
    bool invert = false;

    bool operator==(const CoverPreparation&) const = default;
};

// The picture in 1 bit by the preparation, resampled in the same pass to size (its own
// size when size is empty): shrinking averages the source pixels a target pixel covers
// (a 1-bit source keeps a target pixel black when any of them is black, so thin lines
// survive), enlarging repeats them. Transparent parts are paper, whatever the format;
// every source with a colour table, 1-bit ones too, follows the rule through its colours.
// A 1-bit source is never dithered. Null when the bitmap cannot be allocated.
CMonoBitmap coverPreparePicture(const QImage& picture, const CoverPreparation& preparation,
                                QSize size = QSize());
