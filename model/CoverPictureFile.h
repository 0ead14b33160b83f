// Reading a picture file the user chose to insert on a cover page (Insert Image and
// Insert Background Image). The file's extension, compared without regard to case,
// decides how it is read: "emf" is an enhanced metafile, "tif", "pcx", "jpg", "tga" and
// "bmp" are pictures for the kit's readers, "gif" is known but not supported, anything
// else is refused.
#pragma once

#include "model/PageSurface.h"

#include <QImage>
#include <QString>

enum class CoverPictureType { Metafile, Raster, Gif, Unsupported };

CoverPictureType coverPictureType(const QString& path);

// A metafile is refused as not black and white when the file also reads as a device-
// independent bitmap of more than one bit per pixel.
bool coverIsColourBitmapFile(const QString& path);

// A raster picture as its file holds it, before it is made black and white; a null image
// on failure with the reader's reason in error (a damaged file, a size that would exhaust
// memory, which the readers refuse before allocating anything large).
QImage coverReadPictureSource(const QString& path, QString* error);
