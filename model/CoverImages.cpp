#include "model/CoverImages.h"

#include "kit/EmfPlayer.h"
#include "kit/SECTiff.h"
#include "model/CoverFiles.h"
#include "model/CoverRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

void coverWhiten(QImage& image) {
    if (image.isNull() || image.depth() == 1)
        return;
    // The picture is first brought to the true-colour depth of the screen, so palette,
    // grey and 16-bit pictures follow the same rule as 24- and 32-bit ones.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            if (qRed(pixel) > 128 && qGreen(pixel) > 128 && qBlue(pixel) > 128)
                line[x] = qRgba(255, 255, 255, qAlpha(pixel));
        }
    }
}

namespace {

// Sets the bits of each row of result from the picture's row, eight pixels to a byte: 1
// (white) where white(row, x), 0 (black) elsewhere; the row padding stays white.
template <class Pixel, class White>
void thresholdRows(const QImage& picture, CMonoBitmap& result, White white) {
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const Pixel*>(picture.constScanLine(y));
        uchar* bits = result.scanLine(y);
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            unsigned byte = 0;
            for (int k = 0; k < 8; ++k)
                byte = byte << 1 | unsigned(white(line[x + k]));
            bits[x >> 3] = uchar(byte);
        }
        for (; x < width; ++x)
            if (!white(line[x]))
                bits[x >> 3] &= uchar(~(0x80u >> (x & 7)));
    }
}

} // namespace

CMonoBitmap coverBitmapFromPicture(const QImage& picture) {
    if (picture.isNull() || picture.depth() == 1)
        return CMonoBitmap::fromImage(picture);
    CMonoBitmap result(picture.width(), picture.height());
    if (result.isNull())
        return {};
    // Whitening and the threshold together leave black exactly the pixels with a colour
    // value of 128 or less: 32-bit and grey pictures (a decoded photograph, say) are
    // read so in one pass over their rows. Alpha plays no part.
    switch (picture.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        thresholdRows<QRgb>(picture, result, [](QRgb pixel) {
            // A value is above 128 when its top bit is set and so is one of the seven
            // below it (adding 127 to those carries into the top bit): all three at once.
            const QRgb lowBits = pixel & 0x7f7f7f;
            return (pixel & (lowBits + 0x7f7f7f) & 0x808080) == 0x808080;
        });
        return result;
    case QImage::Format_Grayscale8:
        thresholdRows<uchar>(picture, result, [](uchar grey) { return grey > 128; });
        return result;
    default:
        break;
    }
    // Other depths a band of rows at a time: a whole 32-bit copy of a large picture would
    // cost four bytes per pixel on top of the decoded picture.
    constexpr int kBandRows = 64;
    for (int top = 0; top < picture.height(); top += kBandRows) {
        const int rows = qMin(kBandRows, picture.height() - top);
        QImage band = picture.copy(0, top, picture.width(), rows);
        coverWhiten(band);
        if (band.isNull())
            return {};
        for (int y = 0; y < rows; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            uchar* bits = result.scanLine(top + y); // white: every bit 1, a black pixel 0
            for (int x = 0; x < picture.width(); ++x)
                if ((line[x] & 0xffffff) != 0xffffff)
                    bits[x >> 3] &= uchar(~(0x80u >> (x & 7)));
        }
    }
    return result;
}

int coverImageFileWidth(int widthUnits) {
    return (widthUnits + 7) / 8 * 8;
}

CoverImageWrite coverWriteImageFile(const CMonoBitmap& bitmap, int widthUnits, int heightUnits,
                                    const QString& path, int* error) {
    if (!coverMakeDirectory(QFileInfo(path).path(), error))
        return CoverImageWrite::DirectoryFailed;
    const CMonoBitmap sized = bitmap.scaled(coverImageFileWidth(widthUnits), heightUnits);
    if (sized.isNull())
        return CoverImageWrite::WriteFailed;
    SECTiff tiff;
    return tiff.saveBilevel(sized, path) ? CoverImageWrite::Written : CoverImageWrite::WriteFailed;
}

CMonoBitmap coverBitmapFromMetafile(const CEmfPlayer& metafile, int widthUnits, int heightUnits) {
    if (widthUnits <= 0 || heightUnits <= 0)
        return {};
    QImage picture(widthUnits, heightUnits, QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        metafile.play(painter, QRectF(0, 0, widthUnits, heightUnits));
    }
    return CMonoBitmap::fromImage(picture);
}

CBitmapRef coverReadImageFile(const QString& path) {
    SECTiff tiff;
    if (path.isEmpty() || !tiff.load(path))
        return nullptr;
    // The designer's own TIFFs come back in the bitmap's layout and are shared as they
    // are; any other picture is converted.
    CMonoBitmap bitmap = CMonoBitmap::fromImage(tiff.image());
    if (bitmap.isNull())
        return nullptr;
    return std::make_shared<const CMonoBitmap>(std::move(bitmap));
}

CBitmapRef coverReadRecordImage(const CCoverImage& image, const QString& objectDirectory) {
    return coverReadImageFile(coverResolveImagePath(image.path, objectDirectory));
}

void coverVisitRecordImages(
    const obj_t* record, const QString& objectDirectory,
    const std::function<void(const CCoverImage& image, const CBitmapRef& bitmap)>& visit) {
    for (const obj_t* node = obj_get_ref(record, "bitmaps"); node != nullptr;
         node = lst_next(node)) {
        if (const obj_t* element = lst_element(node)) {
            const CCoverImage image = coverReadImage(element);
            visit(image, coverReadRecordImage(image, objectDirectory));
        }
    }
}
