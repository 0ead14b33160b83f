#include "kit/MonoBitmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uchar kBit[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

// For each destination index 0..destLength-1 of a stretch of sourceLength pixels onto
// destLength, the source range [first, last) it covers; never empty.
void sourceSpans(int sourceLength, int destLength, std::vector<int>& first,
                 std::vector<int>& last) {
    first.resize(destLength);
    last.resize(destLength);
    for (int d = 0; d < destLength; ++d) {
        int begin = int(qint64(d) * sourceLength / destLength);
        int end = int((qint64(d) + 1) * sourceLength / destLength);
        first[d] = begin;
        last[d] = std::max(end, begin + 1);
    }
}

} // namespace

CMonoBitmap::CMonoBitmap(int width, int height) {
    if (width <= 0 || height <= 0 || qint64(width) * height > kMaxPixels)
        return;
    m_width = width;
    m_height = height;
    m_bytesPerLine = (width + 31) / 32 * 4;
    m_bits = QByteArray(qsizetype(m_bytesPerLine) * height, char(0xff));
}

uchar* CMonoBitmap::scanLine(int y) {
    return reinterpret_cast<uchar*>(m_bits.data()) + qsizetype(y) * m_bytesPerLine;
}

bool CMonoBitmap::isBlack(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    return !(scanLine(y)[x >> 3] & kBit[x & 7]);
}

void CMonoBitmap::setBlack(int x, int y, bool black) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    uchar& byte = scanLine(y)[x >> 3];
    byte = black ? (byte & ~kBit[x & 7]) : (byte | kBit[x & 7]);
}

void CMonoBitmap::fillRect(const QRect& area, bool black) {
    QRect r = area.intersected(rect());
    if (r.isEmpty())
        return;
    const int x0 = r.left(), x1 = r.right() + 1; // [x0, x1)
    const int firstByte = x0 >> 3, lastByte = (x1 - 1) >> 3;
    const uchar headMask = uchar(0xff >> (x0 & 7));
    const uchar tailMask = uchar(0xff << (7 - ((x1 - 1) & 7)));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        uchar* line = scanLine(y);
        auto apply = [black](uchar& byte, uchar mask) {
            byte = black ? (byte & ~mask) : (byte | mask);
        };
        if (firstByte == lastByte) {
            apply(line[firstByte], headMask & tailMask);
            continue;
        }
        apply(line[firstByte], headMask);
        if (lastByte - firstByte > 1)
            std::memset(line + firstByte + 1, black ? 0x00 : 0xff, lastByte - firstByte - 1);
        apply(line[lastByte], tailMask);
    }
}

CMonoBitmap CMonoBitmap::copy(const QRect& area) const {
    CMonoBitmap result(area.width(), area.height());
    if (result.isNull())
        return result;
    result.andStamp(*this, -area.topLeft());
    return result;
}

void CMonoBitmap::andStamp(const CMonoBitmap& source, QPoint at) {
    QRect r = QRect(at, source.size()).intersected(rect());
    if (r.isEmpty())
        return;
    // Gather the source bits of each row at the destination's bit alignment and AND whole
    // bytes; the bytes at both ends are masked so pixels outside r stay as they are.
    const int dx0 = r.left(), dx1 = r.right();
    const int firstByte = dx0 >> 3, lastByte = dx1 >> 3;
    const uchar headMask = uchar(0xff >> (dx0 & 7));
    const uchar tailMask = uchar(0xff << (7 - (dx1 & 7)));
    // Source pixel under bit 0 of the first destination byte; each further byte moves on
    // by 8, so the bit offset is the same for every byte of every row.
    const int firstBit = firstByte * 8 - at.x();
    const int firstIndex = firstBit >> 3, offset = firstBit & 7;
    // The source row with a white byte before it and two after, so that the two bytes
    // each destination byte reads always exist (firstIndex is at least -1).
    const int sourceBytes = source.bytesPerLine();
    std::vector<uchar> padded(sourceBytes + 3, 0xff);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        std::memcpy(padded.data() + 1, source.scanLine(y - at.y()), sourceBytes);
        const uchar* src = padded.data() + 1 + firstIndex;
        uchar* dst = scanLine(y);
        for (int b = firstByte; b <= lastByte; ++b, ++src) {
            const unsigned word =
                offset ? ((unsigned(src[0]) << 8 | src[1]) >> (8 - offset)) & 0xffu : src[0];
            uchar mask = 0xff;
            if (b == firstByte)
                mask &= headMask;
            if (b == lastByte)
                mask &= tailMask;
            dst[b] &= uchar(word | ~mask);
        }
    }
}

void CMonoBitmap::stretchAnd(const CMonoBitmap& source, const QRect& target, const QRect& clip) {
    if (source.isNull() || target.isEmpty())
        return;
    if (target.size() == source.size()) {
        // One to one: stamp the part of the source that lands inside the clip.
        const QRect part = target.intersected(clip).intersected(rect());
        if (part == target)
            andStamp(source, target.topLeft());
        else if (!part.isEmpty())
            andStamp(source.copy(part.translated(-target.topLeft())), part.topLeft());
        return;
    }
    const QRect r = target.intersected(clip).intersected(rect());
    if (r.isEmpty())
        return;
    // Destination columns and rows are counted from the target's corner.
    std::vector<int> colFirst, colLast, rowFirst, rowLast;
    sourceSpans(source.width(), target.width(), colFirst, colLast);
    sourceSpans(source.height(), target.height(), rowFirst, rowLast);

    // Each destination row is built a byte at a time from one merged source row, then
    // ANDed in. Bits of the touched bytes outside r read a white column past the source
    // row, so they leave the destination as it is.
    const int firstByte = r.left() >> 3, lastByte = r.right() >> 3;
    const int bits = (lastByte - firstByte + 1) * 8;
    const int whiteColumn = source.bytesPerLine() * 8;
    std::vector<int> column(bits), columnEnd(bits);
    bool shrinksX = false;
    for (int i = 0; i < bits; ++i) {
        const int x = firstByte * 8 + i;
        if (x < r.left() || x > r.right()) {
            column[i] = whiteColumn, columnEnd[i] = whiteColumn + 1;
            continue;
        }
        column[i] = colFirst[x - target.left()], columnEnd[i] = colLast[x - target.left()];
        shrinksX = shrinksX || columnEnd[i] - column[i] > 1;
    }
    std::vector<uchar> merged(source.bytesPerLine() + 1, 0xff);
    std::vector<uchar> packed(lastByte - firstByte + 1);
    int packedFirst = -1, packedLast = -1; // the source rows `packed` was built from
    const auto bitAt = [&merged](int s) { return (merged[s >> 3] >> (7 - (s & 7))) & 1; };
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const int ty = y - target.top();
        if (rowFirst[ty] != packedFirst || rowLast[ty] != packedLast) {
            // A black pixel in any covered row darkens the merged row.
            std::memcpy(merged.data(), source.scanLine(rowFirst[ty]), source.bytesPerLine());
            for (int sy = rowFirst[ty] + 1; sy < rowLast[ty]; ++sy) {
                const uchar* next = source.scanLine(sy);
                for (int i = 0; i < source.bytesPerLine(); ++i)
                    merged[i] &= next[i];
            }
            for (size_t b = 0; b < packed.size(); ++b) {
                unsigned value = 0;
                for (int k = 0; k < 8; ++k) {
                    const int i = int(b) * 8 + k;
                    unsigned bit = bitAt(column[i]);
                    if (shrinksX)
                        for (int s = column[i] + 1; s < columnEnd[i]; ++s)
                            bit &= bitAt(s);
                    value = value << 1 | bit;
                }
                packed[b] = uchar(value);
            }
            packedFirst = rowFirst[ty], packedLast = rowLast[ty];
        }
        uchar* dst = scanLine(y) + firstByte;
        for (size_t b = 0; b < packed.size(); ++b)
            dst[b] &= packed[b];
    }
}

CMonoBitmap CMonoBitmap::scaled(int width, int height) const {
    CMonoBitmap result(width, height);
    if (!result.isNull())
        result.stretchAnd(*this, result.rect());
    return result;
}

bool CMonoBitmap::operator==(const CMonoBitmap& other) const {
    if (size() != other.size())
        return false;
    const int fullBytes = m_width >> 3;
    const uchar tailMask = uchar(0xff << (8 - (m_width & 7)));
    for (int y = 0; y < m_height; ++y) {
        const uchar* a = scanLine(y);
        const uchar* b = other.scanLine(y);
        if (std::memcmp(a, b, fullBytes) != 0)
            return false;
        if ((m_width & 7) && ((a[fullBytes] ^ b[fullBytes]) & tailMask))
            return false;
    }
    return true;
}

QImage CMonoBitmap::toImage() const {
    if (isNull())
        return {};
    QImage image(m_width, m_height, QImage::Format_Mono);
    if (image.isNull())
        return {};
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const int bytes = std::min<int>(m_bytesPerLine, int(image.bytesPerLine()));
    for (int y = 0; y < m_height; ++y)
        std::memcpy(image.scanLine(y), scanLine(y), bytes);
    return image;
}

CMonoBitmap CMonoBitmap::fromImage(const QImage& image) {
    CMonoBitmap result(image.width(), image.height());
    if (result.isNull() || image.isNull())
        return {};
    const auto isWhite = [](QRgb c) { return (c & 0xffffff) == 0xffffff; };
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB ||
        image.format() == QImage::Format_Indexed8) {
        // Decide per colour table entry once; an index without an entry is black.
        const QList<QRgb> table = image.colorTable();
        std::vector<bool> white(256, false);
        for (int i = 0; i < std::min<int>(256, int(table.size())); ++i)
            white[i] = isWhite(table[i]);
        for (int y = 0; y < image.height(); ++y) {
            const uchar* line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                int index;
                if (image.format() == QImage::Format_Mono)
                    index = (line[x >> 3] >> (7 - (x & 7))) & 1;
                else if (image.format() == QImage::Format_MonoLSB)
                    index = (line[x >> 3] >> (x & 7)) & 1;
                else
                    index = line[x];
                if (!white[index])
                    result.setBlack(x, y, true);
            }
        }
        return result;
    }
    // Any other format is read as premultiplied ARGB (RGB32 already is, with alpha 255):
    // a pixel is white when, composed over white, it is pure white, which is when every
    // colour value equals its alpha.
    const QImage argb = image.format() == QImage::Format_RGB32 ||
                                image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (argb.isNull())
        return {};
    const int width = argb.width();
    // RGB32 promises 0xff in the top byte; treat it so even where a writer did not.
    const QRgb opaque = argb.format() == QImage::Format_RGB32 ? 0xff000000u : 0u;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* out = result.scanLine(y);
        const auto white = [line, opaque](int x) {
            const QRgb p = line[x] | opaque;
            return unsigned(p == (p >> 24) * 0x01010101u);
        };
        int x0 = 0;
        for (; x0 + 8 <= width; x0 += 8) {
            unsigned value = 0;
            for (int x = x0; x < x0 + 8; ++x)
                value = value << 1 | white(x);
            out[x0 >> 3] = uchar(value);
        }
        if (x0 < width) { // the last, partial byte; its padding bits stay white
            unsigned value = 0;
            for (int x = x0; x < x0 + 8; ++x)
                value = value << 1 | (x < width ? white(x) : 1u);
            out[x0 >> 3] = uchar(value);
        }
    }
    return result;
}
