/*
 * Decodes a Targa picture held in memory into a QImage. The decoder validates the header, finds
 * the colour map and the pixels behind it, and allocates an image in a format that suits the pixel
 * type. Plain and run-length coded data both feed the same store step, which takes pixels in file
 * order and places them according to the origin corner. That step also notes whether any alpha was
 * seen, so the finishing step must come after the last pixel.
 */
#include "kit/imaging/SECTarga.h"

#include "kit/imaging/SECByteView.h"

namespace {

constexpr qint64 kHeaderSize = 18;

QRgb colourOf(const uchar* p, int bytes) {
    switch (bytes) {
    case 2: {
        const int v = p[0] | p[1] << 8;
        // Widens 5 bits to 8 by repeating the top bits below, so that 0 stays 0 and 31 becomes 248
        // + 7 = 255; 16 becomes 132.
        const auto scale = [](int five) { return five << 3 | five >> 2; };
        return qRgb(scale(v >> 10 & 31), scale(v >> 5 & 31), scale(v & 31));
    }
    case 3:
        return qRgb(p[2], p[1], p[0]);
    case 4:
        return qRgba(p[2], p[1], p[0], p[3]);
    default:
        return qRgb(0, 0, 0);
    }
}

} // namespace

bool SECTarga::decode(const QByteArray& data) {
    const SECByteView file{QByteArrayView(data)};
    if (!file.has(0, kHeaderSize))
        return fail(tr("not a Targa file"));
    const int idLength = file.u8(0);
    const int mapType = file.u8(1);
    const int imageType = file.u8(2);
    const int mapFirst = file.u16(3);
    const int mapLength = file.u16(5);
    const int mapEntryBits = file.u8(7);
    const qint64 width = file.u16(12);
    const qint64 height = file.u16(14);
    const int depth = file.u8(16);
    const int descriptor = file.u8(17);
    // Types 9 to 11 are the run-length coded forms of 1 to 3, so type 10 is true colour with runs.
    const bool rle = imageType >= 9 && imageType <= 11;
    const int kind = rle ? imageType - 8 : imageType; // 1 mapped, 2 true colour, 3 grey
    if (mapType > 1 || kind < 1 || kind > 3)
        return fail(tr("not a Targa file"));
    if ((kind == 1 && depth != 8) || (kind == 3 && depth != 8) ||
        (kind == 2 && depth != 15 && depth != 16 && depth != 24 && depth != 32))
        return fail(tr("unsupported Targa depth %1 for image type %2").arg(depth).arg(imageType));
    if (kind == 1 && mapType != 1)
        return fail(tr("colour-mapped Targa file without a colour map"));

    // The map follows the header and the identification field. It is measured even for true colour
    // and grey files, because the pixels start behind it.
    const qint64 mapAt = kHeaderSize + idLength;
    const int mapEntryBytes = (mapEntryBits + 7) / 8;
    const qint64 mapBytes = mapType == 1 ? qint64(mapLength) * mapEntryBytes : 0;
    if (mapType == 1 && (mapEntryBytes < 2 || mapEntryBytes > 4))
        return fail(tr("unsupported colour map entry of %1 bits").arg(mapEntryBits));
    // The table below reads entries through a bare pointer and relies on this check.
    if (!file.has(mapAt, mapBytes))
        return fail(tr("truncated Targa colour map"));

    QImage::Format format = kind == 1     ? QImage::Format_Indexed8
                            : kind == 3   ? QImage::Format_Grayscale8
                            : depth <= 16 ? QImage::Format_RGB555
                                          : QImage::Format_RGB32;
    QImage image = allocate(width, height, format);
    if (image.isNull())
        return false;
    if (kind == 1) {
        // Index values count from the map's first entry; others show black.
        QList<QRgb> table;
        for (int i = 0; i < 256; ++i) {
            const int entry = i - mapFirst;
            // With a first entry of 16, index 16 takes entry 0 and index 15 is black. The alpha
            // byte of a four-byte entry is overridden, so map colours are opaque.
            table.append(
                entry >= 0 && entry < mapLength
                    ? colourOf(file.data() + mapAt + qint64(entry) * mapEntryBytes, mapEntryBytes) |
                          0xff000000u
                    : qRgb(0, 0, 0));
        }
        image.setColorTable(table);
    }

    // Rounded up, so 15-bit pixels take 2 bytes.
    const int pixelBytes = (depth + 7) / 8;
    const SECByteView pixels = file.from(mapAt + mapBytes);
    const bool rightToLeft = descriptor & 0x10;
    const bool topToBottom = descriptor & 0x20;
    const qint64 total = width * height;
    // 32-bit pixels carry alpha when the descriptor gives them alpha bits and some pixel
    // is not wholly transparent (writers of opaque pictures leave the byte 0).
    bool anyAlpha = false;
    const auto finish = [&](QImage picture) {
        if (pixelBytes == 4)
            layOnWhite(picture, (descriptor & 0x0f) != 0 && anyAlpha);
        return setImage(std::move(picture));
    };
    // Puts the nth pixel of the file in its place. In a 4 by 3 picture, n = 5 is column 1 of row
    // 1; stored from right to left it goes to column 2. Without the top-to-bottom bit the first
    // stored row is the bottom one.
    const auto store = [&](qint64 n, const uchar* p) {
        qint64 x = n % width, y = n / width;
        if (rightToLeft)
            x = width - 1 - x;
        if (!topToBottom)
            y = height - 1 - y;
        uchar* line = image.scanLine(int(y));
        if (pixelBytes == 1)
            line[x] = p[0];
        else if (pixelBytes == 2)
            reinterpret_cast<quint16*>(line)[x] = quint16((p[0] | p[1] << 8) & 0x7fff);
        else {
            reinterpret_cast<QRgb*>(line)[x] = colourOf(p, pixelBytes);
            anyAlpha = anyAlpha || (pixelBytes == 4 && p[3] != 0);
        }
    };

    if (!rle) {
        // One check covers the whole block, so the loop needs none of its own.
        if (!pixels.has(0, total * pixelBytes))
            return fail(tr("truncated Targa data"));
        for (qint64 n = 0; n < total; ++n)
            store(n, pixels.data() + n * pixelBytes);
        return finish(std::move(image));
    }
    qint64 at = 0;
    for (qint64 n = 0; n < total;) {
        if (!pixels.has(at, 1))
            return fail(tr("truncated Targa RLE data"));
        const int header = pixels.u8(at++);
        // The low seven bits hold the count less one: 0x83 repeats one pixel 4 times, 0x03 is
        // followed by 4 separate pixels. A packet may cross the end of a row, as n runs over the
        // whole picture, but is cut at the last pixel.
        const qint64 count = std::min<qint64>((header & 0x7f) + 1, total - n);
        if (header & 0x80) {
            if (!pixels.has(at, pixelBytes))
                return fail(tr("truncated Targa RLE data"));
            // The position stays on the one stored pixel through the run and moves past it
            // afterwards.
            for (qint64 i = 0; i < count; ++i)
                store(n++, pixels.data() + at);
            at += pixelBytes;
        } else {
            if (!pixels.has(at, count * pixelBytes))
                return fail(tr("truncated Targa RLE data"));
            for (qint64 i = 0; i < count; ++i, at += pixelBytes)
                store(n++, pixels.data() + at);
        }
    }
    return finish(std::move(image));
}
