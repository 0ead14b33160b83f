// Fuzzes the EXIF block of a photograph: parsing never reads outside the block and gives
// an orientation from 1 to 8; turning a picture by it keeps its pixels.
#include "kit/imaging/SECExif.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SECExif exif =
        SECExif::parse(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (exif.orientation < 1 || exif.orientation > 8)
        __builtin_trap();
    if (!exif.resolution.isEmpty() &&
        (!(exif.resolution.width() > 0) || !(exif.resolution.height() > 0)))
        __builtin_trap();
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QImage turned = secOriented(picture, exif.orientation);
    if (turned.size() != (secOrientationTransposes(exif.orientation) ? QSize(2, 3) : QSize(3, 2)))
        __builtin_trap();
    return 0;
}
