/*
 * Sorts picture files by extension alone, and loads their pixels through the kit's readers.
 */
#include "model/CoverPictureFile.h"

#include "kit/SECDib.h"

#include <QFileInfo>

CoverPictureType coverPictureType(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    // Decided before the kit is asked, so "emf" and "gif" never become Raster.
    if (extension == QLatin1String("emf"))
        return CoverPictureType::Metafile;
    if (extension == QLatin1String("gif"))
        return CoverPictureType::Gif;
    if (SECImage::forExtension(extension))
        return CoverPictureType::Raster;
    return CoverPictureType::Unsupported;
}

bool coverIsColourBitmapFile(const QString& path) {
    SECDib dib;
    // A file that does not load gives false, as a 1-bit one does.
    return dib.load(path) && dib.image().depth() > 1;
}

QImage coverReadPictureSource(const QString& path, QString* error) {
    // error must not be null; it is written only on failure.
    const std::unique_ptr<SECImage> reader = SECImage::forExtension(QFileInfo(path).suffix());
    if (!reader) {
        *error = QStringLiteral("not a supported image type");
        return {};
    }
    if (!reader->load(path)) {
        *error = reader->errorText();
        return {};
    }
    return reader->image();
}
