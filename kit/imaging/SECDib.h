// SECDib: Windows device-independent bitmaps: BMP files, and the header-plus-bits form
// that enhanced metafiles embed. 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed,
// RLE4, RLE8 and 16- or 32-bit bit fields (alpha too); bottom-up and top-down rows. The
// pixels-per-metre fields are the resolution.
#pragma once

#include "kit/imaging/SECImage.h"

#include <QByteArrayView>

class SECDib : public SECImage {
    Q_DECLARE_TR_FUNCTIONS(SECDib)

public:
    // Decodes a DIB given as its info block (BITMAPINFOHEADER or a later version, then
    // the colour table) and its bits, each checked against its own size.
    bool loadFromDib(QByteArrayView info, QByteArrayView bits);

protected:
    bool decode(const QByteArray& data) override;
};
