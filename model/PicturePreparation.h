// How a picture becomes the 1-bit image a cover page holds. The designer's threshold
// (coverBitmapFromPicture: black wherever a pixel is not near white) suits line art and
// logos and stays the default; error diffusion spreads each pixel's rounding error to its
// neighbours, so a photograph keeps its shades as a density of black dots.
#pragma once

#include "model/PageSurface.h"

#include <QImage>

enum class CoverConversion { Threshold, Dither };

// Floyd–Steinberg error diffusion on the picture's luminance (transparent parts count as
// white), scanning the rows in alternate directions so that no diagonal texture builds
// up. A 1-bit picture is taken as it is. Null when the bitmap cannot be allocated.
CMonoBitmap coverDitheredBitmap(const QImage& picture);

// The picture in 1 bit by the chosen conversion.
CMonoBitmap coverConvertPicture(const QImage& picture, CoverConversion conversion);
