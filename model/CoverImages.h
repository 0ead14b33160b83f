// The image files of a cover page: whitening inserted pictures, writing a placed image
// or the background as the bilevel TIFF the record names, drawing a metafile into a
// bitmap, and reading an image file back.
#pragma once

#include "client/obj.h"
#include "model/PageSurface.h"

#include <QImage>
#include <QString>
#include <functional>

class CEmfPlayer;

// Every picture of more than one bit per pixel is brought to 32 bits (the depth of the
// screen the designer draws on) and every pixel whose three colour values all exceed 128
// becomes pure white, so that the black-and-white conversion turns only dark pixels
// black. A 1-bit picture is left as it is.
void coverWhiten(QImage& image);

// A picture as it becomes an image's bitmap: whitened, then black wherever it is not
// pure white. Images read back from a cover page's own TIFF files do not come here.
CMonoBitmap coverBitmapFromPicture(const QImage& picture);

// The width an image file gets for a component this many units wide: rounded up to a
// multiple of 8 (1001 gives 1008).
int coverImageFileWidth(int widthUnits);

// Outcome of writing one image file. On DirectoryFailed, error holds the errno of the
// failed directory creation (the caller shows the system's text for it).
enum class CoverImageWrite { Written, DirectoryFailed, WriteFailed };

// Creates the file's directory when needed, stretches bitmap to the component's size
// (width rounded up as above) and writes it to path as a bilevel PackBits TIFF.
CoverImageWrite coverWriteImageFile(const CMonoBitmap& bitmap, int widthUnits, int heightUnits,
                                    const QString& path, int* error = nullptr);

// The metafile drawn into a white 1-bit bitmap of the component's size.
CMonoBitmap coverBitmapFromMetafile(const CEmfPlayer& metafile, int widthUnits, int heightUnits);

// Reads an image file (a TIFF as the designer writes it, or any picture the kit reads) as
// a bitmap; null on failure. Images read back are not whitened.
CBitmapRef coverReadImageFile(const QString& path);

// The image a record's `bitmaps` element names; a path that does not exist as stored is
// looked for beside the object file (coverResolveImagePath).
struct CCoverImage;
CBitmapRef coverReadRecordImage(const CCoverImage& image, const QString& objectDirectory);

// Calls visit with each element of the record's `bitmaps` and its picture, read as above
// (null when it cannot be read), in list order.
void coverVisitRecordImages(
    const obj_t* record, const QString& objectDirectory,
    const std::function<void(const CCoverImage& image, const CBitmapRef& bitmap)>& visit);
