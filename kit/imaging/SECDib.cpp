/*
 * Turns a Windows bitmap into a QImage, from a whole BMP file or from a header and bits given
 * separately. decode checks the file header, cuts the data into an info part and, when an offset
 * is given, a bits part, and passes both to loadFromDib. That settles size, compression, masks and
 * colour table first, since masks and table can move the place where the bits start, and then
 * allocates the picture. RLE streams go through decodeRle; uncompressed rows are copied or
 * unpacked one at a time.
 */
#include "kit/imaging/SECDib.h"

#include "kit/imaging/SECByteView.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// Turns pixels per metre into dots per inch: 2835 per metre gives 72.009.
constexpr double kInchesPerMetre = 0.0254;

// One channel of a bit-fields pixel scaled to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // Mask 0x03e0 gives shift 5 and bits 5. A zero mask leaves bits at 0, which marks the channel
    // as absent.
    explicit Channel(uint32_t m) : mask(m) {
        if (m) {
            shift = std::countr_zero(m);
            bits = std::popcount(m);
        }
    }
    int value(uint32_t pixel) const {
        // An absent channel reads as 0; going on would divide by a max of 0.
        if (!bits)
            return 0;
        const uint32_t v = (pixel & mask) >> shift;
        // Shifting a 32-bit one by 32 is undefined, so a mask of all 32 bits gets its maximum
        // spelled out.
        const uint32_t max = bits >= 32 ? 0xffffffffu : (1u << bits) - 1;
        // The product is 64-bit because a wide channel times 255 overflows 32 bits. A 5-bit value
        // of 16 becomes 16 * 255 / 31 = 131.
        return int(uint64_t(v) * 255 / max);
    }
};

// Pixels of an RLE stream land here; anything outside the picture is dropped.
class RleCanvas {
public:
    RleCanvas(QImage& image, int height) : m_image(image), m_height(height) {}
    // Writes one byte per pixel, so the image must be Format_Indexed8, which loadFromDib picks for
    // the 4 and 8 bits RLE is limited to.
    void put(qint64 x, int row, int index) {
        if (x >= 0 && x < m_image.width() && row >= 0 && row < m_height)
            m_image.scanLine(m_height - 1 - row)[x] = uchar(index); // rows run bottom-up
    }

private:
    QImage& m_image;
    int m_height;
};

// Reads the stream as byte pairs: a non-zero count repeats a value, a zero count makes the second
// byte an escape code. Pixels the stream jumps over are not written and keep what the caller
// filled in. False means the data broke off too early.
bool decodeRle(const SECByteView& bits, bool fourBit, QImage& image) {
    RleCanvas canvas(image, image.height());
    // Runs may carry x far past the width (their pixels are dropped, which is no error),
    // so x is 64-bit and pixels past the width are skipped, not visited one by one.
    qint64 x = 0;
    int row = 0;
    qint64 at = 0;
    while (at + 1 < bits.size()) {
        const int count = bits.u8(at), value = bits.u8(at + 1);
        at += 2;
        if (count > 0) {
            // Only the part of the run inside the row is visited: with width 10, x at 8 and a
            // count of 5, two pixels are written and x moves on to 13. Once x is past the width
            // the difference is negative and clamps to 0.
            const qint64 inside = std::clamp<qint64>(image.width() - x, 0, count);
            // An RLE4 run alternates the two halves of its byte, the high one first: count 3 with
            // value 0x12 writes 1, 2, 1.
            for (int i = 0; i < inside; ++i)
                canvas.put(x + i, row, fourBit ? (i & 1 ? value & 0x0f : value >> 4) : value);
            x += count;
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            ++row;
            break;
        case 1: // end of bitmap
            return true;
        // Both steps are unsigned bytes, so a delta moves only right and up the picture, never
        // back.
        case 2: // delta
            if (!bits.has(at, 2))
                return false;
            x += bits.u8(at);
            row += bits.u8(at + 1);
            at += 2;
            break;
        default: { // absolute run of `value` pixels, padded to 16 bits
            // Two 4-bit pixels share a byte: 5 pixels take 3 bytes, and the padding below advances
            // by 4. Only the 3 need to be present; a missing pad byte just ends the loop.
            const qint64 bytes = fourBit ? (value + 1) / 2 : value;
            if (!bits.has(at, bytes))
                return false;
            for (int i = 0; i < value; ++i) {
                const int b = bits.u8(at + (fourBit ? i / 2 : i));
                canvas.put(x++, row, fourBit ? (i & 1 ? b & 0x0f : b >> 4) : b);
            }
            at += (bytes + 1) & ~qint64(1);
        }
        }
        // Only escapes change the row, so runs can skip this test. Whatever follows the top row of
        // the picture is ignored.
        if (row >= image.height())
            return true;
    }
    // Files that stop without an end-of-bitmap mark are common; they are whole once the
    // last row has been reached.
    return row >= image.height() - 1;
}

} // namespace

bool SECDib::decode(const QByteArray& data) {
    const SECByteView file{QByteArrayView(data)};
    // 18 bytes are the 14-byte file header and the size field that opens the info header.
    if (!file.has(0, 18) || file.u8(0) != 'B' || file.u8(1) != 'M')
        return fail(tr("not a BMP file"));
    const SECByteView info = file.from(14);
    const uint32_t offBits = file.u32(10);
    // Some writers leave the bits offset 0; the bits then follow the colour table.
    SECByteView bits;
    if (offBits != 0) {
        // The offset counts from the start of the file, so it cannot lie before the end of the
        // file header and the smallest info header, 26 bytes.
        if (offBits < 14 + 12 || offBits > uint32_t(file.size()))
            return fail(tr("bits offset %1 lies outside the file").arg(offBits));
        bits = file.from(offBits);
    }
    // A null bits view tells loadFromDib to look for the bits right behind the colour table.
    return loadFromDib(QByteArrayView(reinterpret_cast<const char*>(info.data()), info.size()),
                       offBits
                           ? QByteArrayView(reinterpret_cast<const char*>(bits.data()), bits.size())
                           : QByteArrayView());
}

bool SECDib::loadFromDib(QByteArrayView infoBytes, QByteArrayView bitsBytes) {
    const SECByteView info{infoBytes};
    if (!info.has(0, 4))
        return fail(tr("truncated bitmap header"));
    const uint32_t headerSize = info.u32(0);
    if (headerSize != 12 && (headerSize < 40 || headerSize > 1024))
        return fail(tr("unknown bitmap header size %1").arg(headerSize));
    if (!info.has(0, headerSize))
        return fail(tr("truncated bitmap header"));
    // The 12-byte header has 16-bit sizes and neither compression, resolution nor colour count
    // fields, hence the separate offsets and defaults.
    const bool core = headerSize == 12;
    const qint64 width = core ? info.u16(4) : info.i32(4);
    // Held in 64 bits so that negating the lowest 32-bit height cannot overflow. A negative height
    // means that rows are stored from the top down.
    const qint64 rawHeight = core ? info.i16(6) : info.i32(8);
    const int bitCount = core ? info.u16(10) : info.u16(14);
    const uint32_t compression = core ? kRgb : info.u32(16);
    const uint32_t colorsUsed = core ? 0 : info.u32(32);
    const bool topDown = rawHeight < 0;
    const qint64 height = topDown ? -rawHeight : rawHeight;

    qint64 tableAt = headerSize;
    uint32_t masks[4] = {0, 0, 0, 0};
    if (compression == kBitFields || compression == kAlphaBitFields) {
        if (bitCount != 16 && bitCount != 32)
            return fail(tr("bit fields with %1 bits per pixel").arg(bitCount));
        // Version 4 and 5 headers carry the masks, the alpha mask too; a plain 40-byte
        // header is followed by them.
        const int count = compression == kAlphaBitFields || headerSize >= 56 ? 4 : 3;
        // Headers of 52 bytes or more hold the masks at offset 40, inside themselves; a 40-byte
        // header has them at the same offset, but behind it.
        const qint64 masksAt = headerSize >= 52 ? 40 : headerSize;
        if (!info.has(masksAt, 4 * count))
            return fail(tr("truncated colour masks"));
        for (int i = 0; i < count; ++i)
            masks[i] = info.u32(masksAt + 4 * i);
        // Masks behind the header push on what follows: three of them move the start from 40 to
        // 52.
        if (headerSize == 40)
            tableAt += 4 * count;
    } else if (compression == kRle8 && bitCount != 8) {
        return fail(tr("RLE8 compression with %1 bits per pixel").arg(bitCount));
    } else if (compression == kRle4 && bitCount != 4) {
        return fail(tr("RLE4 compression with %1 bits per pixel").arg(bitCount));
    } else if (compression != kRgb && compression != kRle8 && compression != kRle4) {
        return fail(tr("unsupported bitmap compression %1").arg(compression));
    } else if (bitCount == 16) {
        masks[0] = 0x7c00, masks[1] = 0x03e0, masks[2] = 0x001f; // 5 bits each
    } else if (bitCount == 32) {
        masks[0] = 0xff0000, masks[1] = 0xff00, masks[2] = 0xff, masks[3] = 0xff000000;
    }
    // Also keeps the shift that sizes the colour table, and the row arithmetic, to known depths.
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        return fail(tr("unsupported bit count %1").arg(bitCount));
    // RleCanvas places rows from the bottom up only.
    if ((compression == kRle8 || compression == kRle4) && topDown)
        return fail(tr("top-down bitmap with RLE compression"));
    if (!core)
        setResolution(QSizeF(info.i32(24) * kInchesPerMetre, info.i32(28) * kInchesPerMetre));

    QList<QRgb> table;
    qint64 tableBytes = 0; // as stored, before any padding to the full depth
    if (bitCount <= 8) {
        const qint64 maxColours = qint64(1) << bitCount;
        const qint64 colours = colorsUsed == 0 ? maxColours : colorsUsed;
        // A larger count could not be addressed by the pixels, and refusing it bounds the table at
        // 256 entries.
        if (colours > maxColours)
            return fail(tr("colour table of %1 entries").arg(colorsUsed));
        const int entry = core ? 3 : 4;
        tableBytes = colours * entry;
        if (!info.has(tableAt, tableBytes))
            return fail(tr("truncated colour table"));
        for (qint64 i = 0; i < colours; ++i) {
            const qint64 at = tableAt + i * entry;
            // Entries are stored blue, green, red; the fourth byte of the longer form is ignored.
            table.append(qRgb(info.u8(at + 2), info.u8(at + 1), info.u8(at)));
        }
        // Indices beyond a short table show black.
        while (table.size() < maxColours)
            table.append(qRgb(0, 0, 0));
    }
    // Without a bits block of its own the bits follow the colour table.
    const SECByteView bits =
        bitsBytes.data() ? SECByteView(bitsBytes) : info.from(tableAt + tableBytes);

    // 4-bit pixels are widened to a byte each, as QImage has no 4-bit format.
    const QImage::Format format = bitCount == 1   ? QImage::Format_Mono
                                  : bitCount <= 8 ? QImage::Format_Indexed8
                                                  : QImage::Format_RGB32;
    QImage image = allocate(width, height, format);
    // allocate has already recorded the reason.
    if (image.isNull())
        return false;
    if (!table.isEmpty())
        image.setColorTable(table);

    if (compression == kRle8 || compression == kRle4) {
        // Fresh pixels have no defined content, and the stream may leave some out; those show
        // palette entry 0.
        image.fill(0);
        if (!decodeRle(bits, compression == kRle4, image))
            return fail(tr("truncated RLE data"));
        return setImage(std::move(image));
    }

    // Rows are padded to 4 bytes: 10 pixels of 24 bits fill 30 bytes and take 32.
    const qint64 stride = (width * bitCount + 31) / 32 * 4;
    // The last row need not be padded out.
    const qint64 lastRow = (width * bitCount + 7) / 8;
    // This one test covers the row loop, where no case reads more than lastRow bytes of a row.
    // Four such rows need 32 * 3 + 30 = 126 bytes.
    if (!bits.has(0, stride * (height - 1) + lastRow))
        return fail(tr("truncated bitmap data"));
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    bool anyAlpha = false; // some pixel not wholly transparent
    for (qint64 y = 0; y < height; ++y) {
        // y counts from the top of the picture; in a bottom-up bitmap of 4 rows, y 0 is stored row
        // 3.
        const uchar* src = bits.data() + (topDown ? y : height - 1 - y) * stride;
        uchar* out = image.scanLine(int(y));
        switch (bitCount) {
        case 1:
            // Format_Mono also keeps the leftmost pixel in the highest bit, so the bytes fit as
            // they are.
            std::memcpy(out, src, size_t(lastRow));
            break;
        case 4:
            for (qint64 x = 0; x < width; ++x)
                out[x] = x & 1 ? src[x / 2] & 0x0f : src[x / 2] >> 4;
            break;
        case 8:
            std::memcpy(out, src, size_t(width));
            break;
        case 24:
            for (qint64 x = 0; x < width; ++x)
                reinterpret_cast<QRgb*>(out)[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            break;
        case 16:
        case 32:
            for (qint64 x = 0; x < width; ++x) {
                const uchar* p = src + bitCount / 8 * x;
                // Built byte by byte, as the file is little-endian whatever the machine is.
                const uint32_t pixel = bitCount == 16
                                           ? uint32_t(p[0] | p[1] << 8)
                                           : uint32_t(p[0]) | uint32_t(p[1]) << 8 |
                                                 uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
                const int a = alpha.value(pixel);
                anyAlpha = anyAlpha || a != 0;
                // The alpha stays in the word for now; whether it counts is known only after the
                // last row.
                reinterpret_cast<QRgb*>(out)[x] =
                    qRgba(red.value(pixel), green.value(pixel), blue.value(pixel), a);
            }
            break;
        }
    }
    // Many writers leave the alpha of opaque pictures 0: only a picture with some
    // other alpha is transparent.
    if (bitCount >= 16)
        layOnWhite(image, alpha.bits > 0 && anyAlpha);
    return setImage(std::move(image));
}
