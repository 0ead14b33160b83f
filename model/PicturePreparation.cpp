#include "model/PicturePreparation.h"

#include "model/CoverImages.h"

#include <vector>

namespace {

// Luminance 0 (black) to 255 (white) of a premultiplied pixel laid on white paper.
int paperGrey(QRgb pixel) {
    const int alpha = qAlpha(pixel);
    const int grey = (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
    return grey + (255 - alpha);
}

} // namespace

CMonoBitmap coverDitheredBitmap(const QImage& picture) {
    if (picture.isNull() || picture.depth() == 1)
        return CMonoBitmap::fromImage(picture);
    const int width = picture.width();
    CMonoBitmap result(width, picture.height());
    if (result.isNull())
        return {};
    // The error carried into this row and the next, with a pixel of slack on either side.
    std::vector<int> current(size_t(width) + 2, 0);
    std::vector<int> next(size_t(width) + 2, 0);
    // A band of rows at a time, as the threshold does: no 32-bit copy of the whole picture.
    constexpr int kBandRows = 64;
    for (int top = 0; top < picture.height(); top += kBandRows) {
        const int rows = qMin(kBandRows, picture.height() - top);
        const QImage band = picture.copy(0, top, width, rows)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (band.isNull())
            return {};
        for (int y = 0; y < rows; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            uchar* bits = result.scanLine(top + y); // white: every bit 1, a black pixel 0
            const bool forward = ((top + y) & 1) == 0;
            const int step = forward ? 1 : -1;
            for (int i = 0; i < width; ++i) {
                const int x = forward ? i : width - 1 - i;
                // Errors are kept in sixteenths: the weights are 7, 3, 5 and 1 of them.
                const int wanted = paperGrey(line[x]) * 16 + current[size_t(x) + 1];
                const int shown = wanted >= 128 * 16 ? 255 * 16 : 0;
                if (shown == 0)
                    bits[x >> 3] &= uchar(~(0x80u >> (x & 7)));
                const int error = (wanted - shown) / 16;
                current[size_t(x + step) + 1] += error * 7;
                next[size_t(x - step) + 1] += error * 3;
                next[size_t(x) + 1] += error * 5;
                next[size_t(x + step) + 1] += error;
            }
            current.swap(next);
            std::fill(next.begin(), next.end(), 0);
        }
    }
    return result;
}

CMonoBitmap coverConvertPicture(const QImage& picture, CoverConversion conversion) {
    return conversion == CoverConversion::Dither ? coverDitheredBitmap(picture)
                                                 : coverBitmapFromPicture(picture);
}
