/*
 * Turns pictures and metafiles into black-and-white bitmaps, writes them as TIFF files and reads a
 * record's images back. Pictures and drawn metafiles go through the same preparation step, so both
 * follow one rule for black and white. Reading first resolves the stored path against the object
 * file's directory, then hands out a shared, constant bitmap, or null when there is none to show.
 */
#include "model/render/CoverImages.h"

#include "kit/imaging/EmfPlayer.h"
#include "kit/imaging/SECTiff.h"
#include "model/render/CoverFiles.h"
#include "model/render/CoverRecord.h"
#include "model/render/PicturePreparation.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

CMonoBitmap coverBitmapFromPicture(const QImage& picture) {
    return coverPreparePicture(picture, CoverPreparation());
}

int coverImageFileWidth(int widthUnits) {
    // Rounds up to whole bytes of eight pixels: 8 stays 8, 9 becomes 16. Only the width is
    // rounded.
    return (widthUnits + 7) / 8 * 8;
}

CoverImageWrite coverWriteImageFile(const CMonoBitmap& bitmap, int widthUnits, int heightUnits,
                                    const QString& path, int* error) {
    // The directory has to exist before the file is saved. The error number is set for this
    // failure alone; a failed scaling or save is told by the result only.
    if (!coverMakeDirectory(QFileInfo(path).path(), error))
        return CoverImageWrite::DirectoryFailed;
    const CMonoBitmap sized = bitmap.scaled(coverImageFileWidth(widthUnits), heightUnits);
    if (sized.isNull())
        return CoverImageWrite::WriteFailed;
    SECTiff tiff;
    return tiff.saveBilevel(sized, path) ? CoverImageWrite::Written : CoverImageWrite::WriteFailed;
}

namespace {

// The metafile played into target on a white picture of size, then made black and white
// by the rule pictures follow, so that smoothed edges and light greys stay light.
CMonoBitmap drawnMetafile(const CEmfPlayer& metafile, QSize size, const QRectF& target) {
    if (size.isEmpty())
        return {};
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    // A new QImage holds undefined pixels, and whatever the metafile leaves undrawn must come out
    // white.
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is read for conversion.
        QPainter painter(&picture);
        metafile.play(painter, target);
    }
    return coverBitmapFromPicture(picture);
}

} // namespace

CMonoBitmap coverBitmapFromMetafile(const CEmfPlayer& metafile, int widthUnits, int heightUnits) {
    return drawnMetafile(metafile, QSize(widthUnits, heightUnits),
                         QRectF(0, 0, widthUnits, heightUnits));
}

CMonoBitmap coverMetafileBackground(const CEmfPlayer& metafile, QSize pageUnits) {
    const QSizeF frame = metafile.frameSizeMm();
    // The frame keeps its proportions and starts at the top left: 100 by 50 mm on a page of 1000
    // by 1000 units fills 1000 by 500, and the rest stays white. An empty frame has no proportions
    // to keep and is stretched over the page.
    const QSizeF fitted =
        frame.isEmpty() ? QSizeF(pageUnits) : frame.scaled(QSizeF(pageUnits), Qt::KeepAspectRatio);
    return drawnMetafile(metafile, pageUnits, QRectF(QPointF(), fitted));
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
    // Images are visited in list order, one file read at a time. An image whose file cannot be
    // read is still visited, with a null bitmap, so the visitor has to test for it; nodes without
    // an element are skipped.
    for (const obj_t* node = obj_get_ref(record, "bitmaps"); node != nullptr;
         node = lst_next(node)) {
        if (const obj_t* element = lst_element(node)) {
            const CCoverImage image = coverReadImage(element);
            visit(image, coverReadRecordImage(image, objectDirectory));
        }
    }
}
