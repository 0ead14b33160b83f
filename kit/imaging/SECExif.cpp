/*
 * Reads orientation and resolution out of an EXIF block and turns pictures accordingly. parse
 * checks the TIFF header, then walks the entries of the first directory through TiffBytes, which
 * handles byte order and bounds. Where the structure does not hold up, the defaults of SECExif
 * stay in place. secOriented works apart from this and takes just the orientation number.
 */
#include "kit/imaging/SECExif.h"

#include <QTransform>
#include <cstdint>

namespace {

constexpr uint16_t kTagOrientation = 0x0112;
constexpr uint16_t kTagXResolution = 0x011a;
constexpr uint16_t kTagYResolution = 0x011b;
constexpr uint16_t kTagResolutionUnit = 0x0128;
constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeRational = 5;

// Reads of a TIFF structure in either byte order; a read that does not fit gives 0.
class TiffBytes {
public:
    // Holds a view only, so the block must outlive the reader.
    TiffBytes(QByteArrayView bytes, bool bigEndian) : m_bytes(bytes), m_bigEndian(bigEndian) {}
    bool has(qint64 at, qint64 length) const {
        // Compares by subtraction, so that a huge length cannot overflow a sum.
        return at >= 0 && length >= 0 && at <= m_bytes.size() && length <= m_bytes.size() - at;
    }
    uint32_t read(qint64 at, int length) const {
        if (!has(at, length))
            return 0;
        uint32_t value = 0;
        for (int i = 0; i < length; ++i) {
            // Bytes are taken most significant first: little-endian 12 01 is read from its end and
            // gives 0x0112.
            const uint32_t byte = uchar(m_bytes[at + (m_bigEndian ? i : length - 1 - i)]);
            value = value << 8 | byte;
        }
        return value;
    }
    uint16_t u16(qint64 at) const { return uint16_t(read(at, 2)); }
    uint32_t u32(qint64 at) const { return read(at, 4); }

private:
    QByteArrayView m_bytes;
    bool m_bigEndian;
};

} // namespace

SECExif SECExif::parse(QByteArrayView block) {
    SECExif exif;
    // Offsets inside the block count from the TIFF header, so the prefix has to go before anything
    // is read.
    if (block.size() >= 6 && block.first(6) == QByteArrayView("Exif\0\0", 6))
        block = block.sliced(6);
    if (block.size() < 8 || (block.first(2) != "II" && block.first(2) != "MM"))
        return exif;
    const TiffBytes tiff(block, block[0] == 'M');
    if (tiff.u16(2) != 42)
        return exif;
    // 64-bit, so that adding to an offset near the 32-bit limit does not wrap.
    const qint64 ifd = tiff.u32(4);
    const int count = tiff.u16(ifd);
    // A directory that does not fit whole is not used at all, not even its first entries.
    if (!tiff.has(ifd + 2, qint64(count) * 12))
        return exif;
    double resolution[2] = {0, 0};
    int unit = 2; // inches, the tag's default
    for (int i = 0; i < count; ++i) {
        const qint64 entry = ifd + 2 + qint64(i) * 12;
        const uint16_t tag = tiff.u16(entry), type = tiff.u16(entry + 2);
        if ((tag == kTagOrientation || tag == kTagResolutionUnit) && type == kTypeShort) {
            // A single short sits in the entry itself, in the first two bytes of the value field,
            // in either byte order.
            const int value = tiff.u16(entry + 8);
            if (tag == kTagOrientation && value >= 1 && value <= 8)
                exif.orientation = value;
            else if (tag == kTagResolutionUnit)
                unit = value;
        } else if ((tag == kTagXResolution || tag == kTagYResolution) && type == kTypeRational) {
            // A rational needs 8 bytes, so the value field holds the offset of its numerator and
            // denominator.
            const qint64 at = tiff.u32(entry + 8);
            const uint32_t numerator = tiff.u32(at), denominator = tiff.u32(at + 4);
            if (tiff.has(at, 8) && denominator != 0)
                resolution[tag == kTagYResolution] = double(numerator) / denominator;
        }
    }
    // Unit 1 declares an aspect ratio only; 3 counts per centimetre.
    const double perInch = unit == 2 ? 1.0 : unit == 3 ? 2.54 : 0.0;
    if (perInch > 0 && resolution[0] > 0 && resolution[1] > 0)
        exif.resolution = QSizeF(resolution[0] * perInch, resolution[1] * perInch);
    return exif;
}

QImage secOriented(QImage image, int orientation) {
    if (orientation < 2 || orientation > 8 || image.isNull())
        return image;
    // As stored, then mirrored (2, 7) or flipped (4, 5), then turned a quarter clockwise
    // (5 to 7) or anticlockwise (8); 3 is a half turn.
    const bool mirror = orientation == 2 || orientation == 7;
    // For 5, stored rows "a b" and "c d" flip to "c d" and "a b"; the clockwise turn then gives "a
    // c" and "b d", rows and columns exchanged.
    const bool flip = orientation == 4 || orientation == 5;
    if (mirror || flip)
        image = image.mirrored(mirror, flip);
    int degrees = 0;
    if (orientation == 3)
        degrees = 180;
    else if (orientation >= 5 && orientation <= 7)
        degrees = 90;
    else if (orientation == 8)
        degrees = 270;
    if (degrees)
        image = image.transformed(QTransform().rotate(degrees));
    return image;
}
