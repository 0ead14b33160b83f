/*
 * Decodes a PCX picture held in memory into a QImage. The decoder checks the header, settles on
 * one of five pixel layouts, and fetches the colour table before touching the pixels. It then
 * pulls one scan line at a time, all planes together, from a run-length reader and unpacks it into
 * the image row. The reader keeps its position and any unfinished run between calls, so lines must
 * be read in order from the top.
 */
#include "kit/imaging/SECPcx.h"

#include "kit/imaging/SECByteView.h"

#include <vector>

namespace {

constexpr qint64 kHeaderSize = 128;
constexpr qint64 kTailPaletteSize = 769; // 0x0c and 256 RGB triples

// Reads the run-length coded stream one scan line (all planes) at a time.
class PcxStream {
public:
    PcxStream(const SECByteView& bytes, bool encoded) : m_bytes(bytes), m_encoded(encoded) {}

    // Fills the whole of line or returns false when the bytes run out first. A byte with both top
    // bits set is a run header: 0xc5 followed by 0x07 gives five bytes of 7. Any other byte stands
    // for itself, so an encoded value of 0xc0 or more needs a run, even of one. A run of length 0
    // uses up its two bytes and adds nothing.
    bool readLine(std::vector<uchar>& line) {
        size_t filled = 0;
        while (filled < line.size()) {
            if (m_pending > 0) {
                // Only the part of the run that fits is written; the rest stays pending for the
                // next call.
                const size_t n = std::min(line.size() - filled, size_t(m_pending));
                std::fill_n(line.begin() + qsizetype(filled), n, m_value);
                filled += n;
                m_pending -= int(n);
                continue;
            }
            if (m_at >= m_bytes.size())
                return false;
            const uchar c = m_bytes.u8(m_at++);
            if (m_encoded && (c & 0xc0) == 0xc0) {
                if (m_at >= m_bytes.size())
                    return false;
                m_pending = c & 0x3f;
                m_value = m_bytes.u8(m_at++);
            } else {
                line[filled++] = c;
            }
        }
        return true;
    }

private:
    SECByteView m_bytes;
    bool m_encoded;
    qint64 m_at = 0;
    int m_pending = 0; // a run may carry over into the next line
    uchar m_value = 0;
};

} // namespace

bool SECPcx::decode(const QByteArray& data) {
    const SECByteView file{QByteArrayView(data)};
    if (!file.has(0, kHeaderSize) || file.u8(0) != 0x0a || file.u8(2) > 1)
        return fail(tr("not a PCX file"));
    const int bitsPerPixel = file.u8(3);
    // The header stores inclusive corners, so 0 to 639 makes 640 pixels.
    const qint64 width = qint64(file.u16(8)) - file.u16(4) + 1;
    const qint64 height = qint64(file.u16(10)) - file.u16(6) + 1;
    const int planes = file.u8(65);
    const qint64 bytesPerLine = file.u16(66);
    const bool mono = bitsPerPixel == 1 && planes == 1;
    // 4, 8 or 16 colours from the header's palette, one bit per plane or packed in one.
    const bool planarIndexed = bitsPerPixel == 1 && planes >= 2 && planes <= 4;
    const bool packedIndexed = (bitsPerPixel == 2 || bitsPerPixel == 4) && planes == 1;
    const bool indexed256 = bitsPerPixel == 8 && planes == 1;
    const bool rgb = bitsPerPixel == 8 && (planes == 3 || planes == 4);
    if (!mono && !planarIndexed && !packedIndexed && !indexed256 && !rgb)
        return fail(tr("unsupported PCX layout: %1 bits per pixel in %2 planes")
                        .arg(bitsPerPixel)
                        .arg(planes));
    // Guards the plane reads below: 10 pixels at 4 bits take 40 bits, so a line must have at least
    // 5 bytes.
    if (width > 0 && bytesPerLine * 8 < width * bitsPerPixel)
        return fail(
            tr("PCX lines of %1 bytes are too short for %2 pixels").arg(bytesPerLine).arg(width));

    QList<QRgb> table;
    qint64 streamEnd = file.size();
    if (indexed256) {
        const qint64 at = file.size() - kTailPaletteSize;
        if (at < kHeaderSize || file.u8(at) != 0x0c)
            return fail(tr("PCX file without its 256-colour palette"));
        for (int i = 0; i < 256; ++i)
            table.append(
                qRgb(file.u8(at + 1 + 3 * i), file.u8(at + 2 + 3 * i), file.u8(at + 3 + 3 * i)));
        // The pixel stream stops where the palette starts, so palette bytes cannot be taken for
        // pixels.
        streamEnd = at;
    } else if (planarIndexed || packedIndexed) {
        for (int i = 0; i < 16; ++i)
            table.append(qRgb(file.u8(16 + 3 * i), file.u8(17 + 3 * i), file.u8(18 + 3 * i)));
    }

    const QImage::Format format = mono  ? QImage::Format_Mono
                                  : rgb ? QImage::Format_RGB32
                                        : QImage::Format_Indexed8;
    QImage image = allocate(width, height, format);
    if (image.isNull())
        return false;
    // One-bit pictures ignore the header's palette: 0 is black, 1 is white.
    if (mono)
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    else if (!table.isEmpty())
        image.setColorTable(table);

    PcxStream stream(file.mid(kHeaderSize, streamEnd - kHeaderSize), file.u8(2) == 1);
    // The planes of one line lie one after another, each bytesPerLine long; a fourth plane of an
    // RGB file is read but not used.
    std::vector<uchar> line(size_t(bytesPerLine) * planes);
    for (qint64 y = 0; y < height; ++y) {
        if (!stream.readLine(line))
            return fail(tr("truncated PCX data at line %1").arg(y));
        uchar* out = image.scanLine(int(y));
        const uchar* plane0 = line.data();
        for (qint64 x = 0; x < width; ++x) {
            if (mono) {
                if (x % 8 == 0)
                    out[x / 8] = plane0[x / 8];
            } else if (planarIndexed) {
                int index = 0;
                // Plane p supplies bit p of the index, leftmost pixel in the top bit. Pixel 10 is
                // bit 5 of byte 1 in each plane; bits 1, 0, 1 from planes 0 to 2 give index 5.
                for (int p = 0; p < planes; ++p)
                    index |= ((plane0[p * bytesPerLine + x / 8] >> (7 - x % 8)) & 1) << p;
                out[x] = uchar(index);
            } else if (bitsPerPixel == 2) {
                // Four pixels to a byte, leftmost highest: pixel 5 is in byte 1, shifted down by
                // 4.
                out[x] = uchar(plane0[x / 4] >> (6 - 2 * (x % 4)) & 3);
            } else if (packedIndexed) {
                out[x] = x & 1 ? plane0[x / 2] & 0x0f : plane0[x / 2] >> 4;
            } else if (indexed256) {
                out[x] = plane0[x];
            } else {
                reinterpret_cast<QRgb*>(out)[x] =
                    qRgb(plane0[x], plane0[bytesPerLine + x], plane0[2 * bytesPerLine + x]);
            }
        }
    }
    return setImage(std::move(image));
}
