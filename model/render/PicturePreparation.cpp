#include "model/render/PicturePreparation.h"

#include "kit/imaging/SECImage.h"

#include <algorithm>
#include <vector>

namespace {

// Rows of a picture that is not 32-bit colour already are converted a band at a time, so
// that no 32-bit copy of a whole large picture is made.
constexpr int kBandRows = 64;

// The picture's rows as opaque colour laid on white paper. Rows are asked for in
// increasing order, a row possibly more than once.
class PaperRows {
public:
    explicit PaperRows(const QImage& picture)
        : m_picture(picture), m_direct(picture.format() == QImage::Format_RGB32) {}

    // Null when a band cannot be allocated.
    const QRgb* Row(int y) {
        if (m_direct)
            return reinterpret_cast<const QRgb*>(m_picture.constScanLine(y));
        if (m_band.isNull() || y < m_top || y >= m_top + m_band.height()) {
            m_top = y;
            const int rows = qMin(kBandRows, m_picture.height() - y);
            // Palette and 1-bit pictures come through their colour tables here.
            m_band = SECImage::composedOnWhite(m_picture.copy(0, y, m_picture.width(), rows))
                         .convertToFormat(QImage::Format_RGB32);
            if (m_band.isNull())
                return nullptr;
        }
        return reinterpret_cast<const QRgb*>(m_band.constScanLine(y - m_top));
    }

private:
    const QImage& m_picture;
    bool m_direct;
    QImage m_band;
    int m_top = 0;
};

// The source pixels [from, to) that target pixel i of count covers along a length; when
// enlarging, the one pixel under its centre.
struct Span {
    int from;
    int to;
};

Span spanOf(int i, int count, int length) {
    if (count >= length) {
        const int under = int((2 * qint64(i) + 1) * length / (2 * qint64(count)));
        return {under, under + 1};
    }
    const int from = int(qint64(i) * length / count);
    const int to = std::max(from + 1, int(qint64(i + 1) * length / count));
    return {from, std::min(to, length)};
}

// The picture's colours at the target's size, one target row at a time: each target pixel
// the mean (or, keeping thin lines, the darkest) of the source pixels it covers.
class Resampler {
public:
    Resampler(const QImage& picture, QSize target, bool keepThinLines)
        : m_rows(picture), m_source(picture.size()), m_target(target),
          m_keepThinLines(keepThinLines), m_row(size_t(target.width())) {
        m_columns.reserve(size_t(target.width()));
        for (int x = 0; x < target.width(); ++x)
            m_columns.push_back(spanOf(x, target.width(), m_source.width()));
    }

    // Null when a band of the source cannot be allocated.
    const QRgb* Row(int y) {
        const Span rows = spanOf(y, m_target.height(), m_source.height());
        if (m_source.width() == m_target.width() && rows.to - rows.from == 1)
            return m_rows.Row(rows.from);
        const size_t width = size_t(m_target.width());
        m_sums.assign(width * 3, m_keepThinLines ? 255 : 0);
        for (int sy = rows.from; sy < rows.to; ++sy) {
            const QRgb* line = m_rows.Row(sy);
            if (!line)
                return nullptr;
            for (size_t x = 0; x < width; ++x) {
                quint64* sum = &m_sums[3 * x];
                for (int sx = m_columns[x].from; sx < m_columns[x].to; ++sx) {
                    const QRgb p = line[sx];
                    if (m_keepThinLines) {
                        sum[0] = std::min<quint64>(sum[0], quint64(qRed(p)));
                        sum[1] = std::min<quint64>(sum[1], quint64(qGreen(p)));
                        sum[2] = std::min<quint64>(sum[2], quint64(qBlue(p)));
                    } else {
                        sum[0] += quint64(qRed(p));
                        sum[1] += quint64(qGreen(p));
                        sum[2] += quint64(qBlue(p));
                    }
                }
            }
        }
        for (size_t x = 0; x < width; ++x) {
            const quint64 count =
                m_keepThinLines
                    ? 1
                    : quint64(rows.to - rows.from) * quint64(m_columns[x].to - m_columns[x].from);
            const quint64* sum = &m_sums[3 * x];
            m_row[x] = qRgb(int(sum[0] / count), int(sum[1] / count), int(sum[2] / count));
        }
        return m_row.data();
    }

private:
    PaperRows m_rows;
    QSize m_source;
    QSize m_target;
    bool m_keepThinLines;
    std::vector<Span> m_columns;
    std::vector<quint64> m_sums;
    std::vector<QRgb> m_row;
};

void setBlack(uchar* bits, int x) {
    bits[x >> 3] &= uchar(~(0x80u >> (x & 7)));
}

// The rule: white where all three colour values exceed the threshold (inverted: where
// all three lie below 255 minus it). Eight pixels make a byte of the row at a time.
void thresholdRow(const QRgb* line, uchar* bits, int width, int threshold, bool invert) {
    const auto white = [threshold, invert](QRgb p) {
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        return invert ? std::max({r, g, b}) < 255 - threshold : std::min({r, g, b}) > threshold;
    };
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        unsigned byte = 0;
        for (int k = 0; k < 8; ++k)
            byte = byte << 1 | unsigned(white(line[x + k]));
        bits[x >> 3] = uchar(byte);
    }
    for (; x < width; ++x)
        if (!white(line[x]))
            setBlack(bits, x);
}

// Luminance 0 (black) to 255 (white), inverted when asked, and toned so that the
// threshold's grey becomes the middle one.
int tonedGrey(QRgb pixel, int threshold, bool invert) {
    int grey = (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
    if (invert)
        grey = 255 - grey;
    return grey <= threshold ? grey * 128 / threshold
                             : 128 + (grey - threshold) * 127 / (255 - threshold);
}

// Floyd–Steinberg error diffusion, scanning the rows in alternate directions so that no
// diagonal texture builds up. Errors are kept in sixteenths: the weights are 7, 3, 5 and 1.
class Diffusion {
public:
    explicit Diffusion(int width)
        : m_width(width), m_current(size_t(width) + 2, 0), m_next(size_t(width) + 2, 0) {}

    void Row(const QRgb* line, uchar* bits, int y, int threshold, bool invert) {
        const bool forward = (y & 1) == 0;
        const int step = forward ? 1 : -1;
        for (int i = 0; i < m_width; ++i) {
            const int x = forward ? i : m_width - 1 - i;
            const int wanted =
                tonedGrey(line[x], threshold, invert) * 16 + m_current[size_t(x) + 1];
            const int shown = wanted >= 128 * 16 ? 255 * 16 : 0;
            if (shown == 0)
                setBlack(bits, x);
            const int error = (wanted - shown) / 16;
            m_current[size_t(x + step) + 1] += error * 7;
            m_next[size_t(x - step) + 1] += error * 3;
            m_next[size_t(x) + 1] += error * 5;
            m_next[size_t(x + step) + 1] += error;
        }
        m_current.swap(m_next);
        std::fill(m_next.begin(), m_next.end(), 0);
    }

private:
    int m_width;
    std::vector<int> m_current; // a pixel of slack on either side
    std::vector<int> m_next;
};

} // namespace

CMonoBitmap coverPreparePicture(const QImage& picture, const CoverPreparation& preparation,
                                QSize size) {
    if (picture.isNull())
        return {};
    const QSize target = size.isEmpty() ? picture.size() : size;
    CMonoBitmap result(target);
    if (result.isNull())
        return {};
    const bool oneBit = picture.depth() == 1;
    const bool dither = preparation.conversion == CoverConversion::Dither && !oneBit;
    const int threshold = std::clamp(preparation.threshold, CoverPreparation::kMinThreshold,
                                     CoverPreparation::kMaxThreshold);
    Resampler resampler(picture, target, oneBit);
    Diffusion diffusion(target.width());
    for (int y = 0; y < target.height(); ++y) {
        const QRgb* line = resampler.Row(y);
        if (!line)
            return {};
        uchar* bits = result.scanLine(y); // white: every bit 1, a black pixel 0
        if (dither)
            diffusion.Row(line, bits, y, threshold, preparation.invert);
        else
            thresholdRow(line, bits, target.width(), threshold, preparation.invert);
    }
    return result;
}
