// SECTiff: TIFF files through libtiff. Reads the first image of a file, whatever its
// compression, tiling or orientation: bilevel, grey, palette and RGB (other photometric
// kinds libtiff can render come back as RGB), turned by its orientation tag, with its
// resolution tags. Writes the bilevel TIFF a cover page stores: one strip, PackBits,
// photometric min-is-black (0 is black), at the page's 200 dots per inch.
#pragma once

#include "kit/imaging/MonoBitmap.h"
#include "kit/imaging/SECImage.h"

class SECTiff : public SECImage {
    Q_DECLARE_TR_FUNCTIONS(SECTiff)

public:
    // The resolution the bilevel files carry: the canvas's units per inch.
    static constexpr int kBilevelDotsPerInch = 200;

    // Writes bitmap to path (replacing the file only once it is complete). Tags: image
    // width and length, bits per sample 1, compression 32773, photometric 1, orientation
    // 1, samples per pixel 1, rows per strip = image length, planar configuration 1,
    // resolution 200 × 200 per inch.
    bool saveBilevel(const CMonoBitmap& bitmap, const QString& path);
    // The same file in memory: out is replaced by its bytes.
    bool saveBilevelToData(const CMonoBitmap& bitmap, QByteArray& out);

protected:
    bool decode(const QByteArray& data) override;
};
