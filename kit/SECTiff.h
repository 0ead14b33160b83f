// SECTiff: TIFF files through libtiff. Reads the first image of a file, whatever its
// compression, tiling or orientation: bilevel, grey, palette and RGB (other photometric
// kinds libtiff can render come back as RGB). Writes the bilevel TIFF a cover page
// stores: one strip, PackBits, photometric min-is-black (0 is black), no resolution.
#pragma once

#include "kit/MonoBitmap.h"
#include "kit/SECImage.h"

class SECTiff : public SECImage {
public:
    // Writes bitmap to path (replacing the file only once it is complete). Tags: image
    // width and length, bits per sample 1, compression 32773, photometric 1, orientation
    // 1, samples per pixel 1, rows per strip = image length, planar configuration 1.
    bool saveBilevel(const CMonoBitmap& bitmap, const QString& path);
    // The same file in memory: out is replaced by its bytes.
    bool saveBilevelToData(const CMonoBitmap& bitmap, QByteArray& out);

protected:
    bool decode(const QByteArray& data) override;
};
