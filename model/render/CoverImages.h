// The image files of a cover page: the black and white of inserted pictures, writing a placed image
// or the background as the bilevel TIFF the record names, drawing a metafile into a
// bitmap, and reading an image file back.
#pragma once

#include "client/obj.h"
#include "model/render/PageSurface.h"

#include <QImage>
#include <QString>
#include <functional>

class CEmfPlayer;

// A picture as it becomes an image's bitmap by the designer's rule: every pixel whose
// three colour values all exceed 128 is white, every other black, whatever the picture's
// depth (1-bit pictures with a colour table too); transparent parts are paper. Images
// read back from a cover page's own TIFF files do not come here.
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

// The metafile drawn into a white bitmap of the component's size and made black and white
// by the rule of coverBitmapFromPicture.
CMonoBitmap coverBitmapFromMetafile(const CEmfPlayer& metafile, int widthUnits, int heightUnits);
// A metafile as the page's background: drawn the same way on a page of pageUnits, its
// proportions kept, as large as the page allows from the top-left corner (as letterheads
// are).
CMonoBitmap coverMetafileBackground(const CEmfPlayer& metafile, QSize pageUnits);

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
