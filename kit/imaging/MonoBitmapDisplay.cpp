// CMonoBitmap::drawScaled: a bitmap shown on screen at a zoom, without QPainter. Qt draws
// a 1-bit picture through a transform by converting and sampling it pixel by pixel on
// its thread pool; a row loop over a pre-made expansion costs a fraction of that.
#include "kit/imaging/MonoBitmap.h"

#include <QTransform>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr quint32 kBlack = 0xff000000u;
constexpr quint32 kWhite = 0xffffffffu;

// The eight pixels of each bitmap byte, most significant bit first.
using ByteExpansion = std::array<std::array<quint32, 8>, 256>;
constexpr ByteExpansion makeByteExpansion() {
    ByteExpansion table{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned bit = 0; bit < 8; ++bit)
            table[byte][bit] = (byte >> (7 - bit)) & 1u ? kWhite : kBlack;
    return table;
}
constexpr ByteExpansion kByteExpansion = makeByteExpansion();

// The source pixel under the centre of each of count picture pixels from first on, by
// the inverse scale and offset of one axis, kept within the bitmap's length. The sum is
// rounded to 16.16 fixed point and floored as QPainter's sampling does.
std::vector<int> sampledPixels(int first, int count, qreal inverseScale, qreal inverseOffset,
                               int length) {
    std::vector<int> pixels(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto fixed =
            qint64((inverseScale * (first + i + qreal(0.5)) + inverseOffset) * 65536);
        pixels[size_t(i)] = int(std::clamp<qint64>(fixed >> 16, 0, length - 1));
    }
    return pixels;
}

void fillRows(QImage& picture, const QRect& area, quint32 pixel) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::fill_n(reinterpret_cast<quint32*>(picture.scanLine(y)) + area.left(), area.width(),
                    pixel);
}

} // namespace

bool CMonoBitmap::drawScaled(QImage& picture, const QRect& area, const QTransform& toPicture,
                             QRgb blank) const {
    const QImage::Format format = picture.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (toPicture.type() > QTransform::TxScale || toPicture.m11() <= 0 || toPicture.m22() <= 0)
        return false;
    const QRect painted = area & picture.rect();
    // The picture pixels the bitmap covers, its edges rounded as QPainter rounds them.
    const QRectF placed = toPicture.mapRect(QRectF(rect()));
    const QRect covered(QPoint(qRound(placed.left()), qRound(placed.top())),
                        QPoint(qRound(placed.right()) - 1, qRound(placed.bottom()) - 1));
    const QRect target = isNull() ? QRect() : covered & painted;
    if (target.isEmpty()) {
        fillRows(picture, painted, blank);
        return true;
    }
    // Around the bitmap: the bands above and below, then the sides of its rows.
    fillRows(picture,
             QRect(painted.left(), painted.top(), painted.width(), target.top() - painted.top()),
             blank);
    fillRows(picture,
             QRect(painted.left(), target.bottom() + 1, painted.width(),
                   painted.bottom() - target.bottom()),
             blank);
    fillRows(picture,
             QRect(painted.left(), target.top(), target.left() - painted.left(), target.height()),
             blank);
    fillRows(
        picture,
        QRect(target.right() + 1, target.top(), painted.right() - target.right(), target.height()),
        blank);

    const QTransform back = toPicture.inverted();
    std::vector<int> columns =
        sampledPixels(target.left(), target.width(), back.m11(), back.dx(), m_width);
    const std::vector<int> rows =
        sampledPixels(target.top(), target.height(), back.m22(), back.dy(), m_height);
    // Each row's bytes under the target are expanded once, then picked from by column.
    const int firstByte = columns.front() >> 3;
    const int lastByte = columns.back() >> 3;
    for (int& column : columns)
        column -= firstByte * 8;
    std::vector<quint32> expanded(size_t(lastByte - firstByte + 1) * 8);
    // Shrunk or near one to one, neighbouring picture pixels mostly take neighbouring
    // bitmap pixels: such runs are copied whole; enlarged, pixels are picked one by one.
    struct Run {
        int to;
        int from;
        int length;
    };
    std::vector<Run> runs;
    for (int x = 0; x < target.width(); ++x) {
        const int from = columns[size_t(x)];
        if (!runs.empty() && runs.back().from + runs.back().length == from)
            ++runs.back().length;
        else
            runs.push_back({x, from, 1});
    }
    const bool copyRuns = runs.size() * 4 <= columns.size();

    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    const size_t rowBytes = size_t(target.width()) * sizeof(quint32);
    const quint32* previous = nullptr;
    int previousRow = -1;
    for (int i = 0; i < target.height(); ++i) {
        auto* out = reinterpret_cast<quint32*>(bits + (target.top() + i) * stride) + target.left();
        const int row = rows[size_t(i)];
        if (row == previousRow) { // an enlarged row repeats the one above it
            std::memcpy(out, previous, rowBytes);
            previous = out;
            continue;
        }
        const uchar* source = scanLine(row) + firstByte;
        for (int b = 0; b <= lastByte - firstByte; ++b)
            std::memcpy(&expanded[size_t(b) * 8], kByteExpansion[source[b]].data(),
                        8 * sizeof(quint32));
        if (copyRuns)
            for (const Run& run : runs)
                std::memcpy(out + run.to, &expanded[size_t(run.from)],
                            size_t(run.length) * sizeof(quint32));
        else
            for (int x = 0; x < target.width(); ++x)
                out[x] = expanded[size_t(columns[size_t(x)])];
        previous = out;
        previousRow = row;
    }
    return true;
}
