// Reading a picture file the user chose to insert on a cover page (Insert Image and
// Insert Background Image). The file's content (its first bytes) decides how it is read,
// its extension only when the content says nothing: an enhanced metafile, a picture for
// the kit's readers (TIFF, JPEG, BMP, PCX, Targa, PNG, GIF, WebP, PNM), or something
// refused with a word for what it is.
#pragma once

#include "model/render/PageSurface.h"

#include <QImage>
#include <QSizeF>
#include <QString>

enum class CoverPictureType { Metafile, Raster, Unsupported };

CoverPictureType coverPictureType(const QString& path);
// What a file is, in words for a refusal ("a ZIP archive", "a PDF document").
QString coverPictureContent(const QString& path);

// A raster picture as its file holds it, turned upright and laid on white, before it is
// made black and white.
struct CCoverPictureSource {
    QImage image;
    // Dots per inch across and down as the file declares them; empty when it does not.
    QSizeF resolution;

    // Its size in canvas units: its physical size at 200 units per inch when it declares
    // a resolution, else one pixel per unit.
    QSize Units() const;
    // Units(), made smaller with its proportions kept where a declared physical size
    // exceeds pageUnits (a placement never reaches past the page).
    QSize SizeOnPage(QSize pageUnits) const;
};

// The picture of a raster file; a null image on failure with the reader's reason in error
// (a damaged file, a size that would exhaust memory, which the readers refuse before
// allocating anything large).
CCoverPictureSource coverReadPictureSource(const QString& path, QString* error);
