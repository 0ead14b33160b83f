/*
 * Checks an enhanced metafile once, then replays its records into a painter as often as asked.
 * Loading stores the bytes, the header's rectangles and the device sizes only after the whole
 * check has passed. Playing converts the frame to reference device pixels, builds the transform
 * that fits it to the target and feeds the records in order to one EmfPlayback.
 */
#include "kit/imaging/EmfPlayer.h"

#include "kit/imaging/EmfPlayback.h"
#include "kit/imaging/EmfRecords.h"
#include "kit/imaging/SECImage.h"

#include <QPainter>

namespace {

// Reference devices that do not say their size are taken as 96 dpi screens.
constexpr double kDefaultPxPerMm = 96 / 25.4;
// The largest header coordinate taken (2^28: in hundredths of a millimetre some 2.7 km).
constexpr int32_t kCoordinateMax = 1 << 28;

} // namespace

// Emptying m_data makes isNull() true, so a failed load also drops the picture held before. The
// device sizes may stay stale, since play() returns before using them.
bool CEmfPlayer::fail(const QString& text) {
    m_data.clear();
    m_frame = m_bounds = QRect();
    m_errorText = text;
    return false;
}

bool CEmfPlayer::loadFile(const QString& path) {
    QByteArray data;
    QString error;
    if (!SECImage::readFile(path, kMaxFileSize, data, error))
        return fail(error);
    return load(data);
}

bool CEmfPlayer::load(const QByteArray& data) {
    m_errorText.clear();
    const SECByteView bytes{QByteArrayView(data)};
    if (data.size() > kMaxFileSize)
        return fail(tr("file is larger than %1 bytes").arg(kMaxFileSize));
    if (!bytes.has(0, emf::kHeaderMinSize) || bytes.u32(0) != emf::kHeader ||
        bytes.u32(40) != emf::kSignature)
        return fail(tr("not an enhanced metafile"));
    if (bytes.u32(4) < emf::kHeaderMinSize || !bytes.has(0, bytes.u32(4)))
        return fail(tr("damaged metafile header"));
    // Walk the record chain once so that play() can trust every record's size.
    qint64 at = 0;
    bool ended = false;
    while (at < bytes.size() && !ended) {
        const uint32_t size = bytes.u32(at + 4);
        // A size of 0 would keep this loop, and the one in play(), at the same offset for ever.
        if (!bytes.has(at, 8) || size < 8 || !bytes.has(at, size))
            return fail(tr("damaged record at offset %1").arg(at));
        // Bytes after the end record go unchecked, and play() stops there too. A chain without one
        // passes if its last record ends exactly with the data.
        ended = bytes.u32(at) == emf::kEof;
        at += size;
    }
    // Header coordinates far beyond any page would overflow the rectangles' arithmetic.
    for (int offset = 8; offset <= 84; offset += 4)
        if (offset <= 36 || offset >= 72)
            if (const int32_t value = bytes.i32(offset);
                value > kCoordinateMax || value < -kCoordinateMax)
                return fail(tr("header coordinate out of range at offset %1").arg(offset));
    m_data = data;
    // Inclusive corners: left 0 and right 99 give a width of 100.
    m_bounds = QRect(QPoint(bytes.i32(8), bytes.i32(12)), QPoint(bytes.i32(16), bytes.i32(20)));
    m_frame = QRect(bytes.i32(24), bytes.i32(28), bytes.i32(32) - bytes.i32(24),
                    bytes.i32(36) - bytes.i32(28));
    m_deviceSizePx = QSize(bytes.i32(72), bytes.i32(76));
    m_deviceSizeMm = QSize(bytes.i32(80), bytes.i32(84));
    return true;
}

void CEmfPlayer::play(QPainter& painter, const QRectF& target) const {
    if (isNull() || target.isEmpty())
        return;
    const bool sized = m_deviceSizePx.width() > 0 && m_deviceSizePx.height() > 0 &&
                       m_deviceSizeMm.width() > 0 && m_deviceSizeMm.height() > 0;
    // 1000 px over 250 mm give 4 px per mm, so a frame width of 5000 becomes 200 px.
    const QSizeF pxPerMm = sized ? QSizeF(double(m_deviceSizePx.width()) / m_deviceSizeMm.width(),
                                          double(m_deviceSizePx.height()) / m_deviceSizeMm.height())
                                 : QSizeF(kDefaultPxPerMm, kDefaultPxPerMm);
    // The frame, in reference device pixels, is what fills the target.
    QRectF frame(m_frame.left() * pxPerMm.width() / 100, m_frame.top() * pxPerMm.height() / 100,
                 m_frame.width() * pxPerMm.width() / 100,
                 m_frame.height() * pxPerMm.height() / 100);
    // The bounds are already in device pixels and need no scaling.
    if (frame.width() <= 0 || frame.height() <= 0)
        frame = QRectF(m_bounds.left(), m_bounds.top(), m_bounds.width(), m_bounds.height());
    if (frame.width() <= 0 || frame.height() <= 0)
        return;
    // Factors apply left to right. With a frame at 50, 200 wide, and a target at 10, 400 wide, x =
    // 150 becomes 100, 200, then 210, before the painter's own transform.
    const QTransform deviceToTarget =
        QTransform::fromTranslate(-frame.left(), -frame.top()) *
        QTransform::fromScale(target.width() / frame.width(), target.height() / frame.height()) *
        QTransform::fromTranslate(target.left(), target.top()) * painter.transform();

    const SECByteView bytes{QByteArrayView(m_data)};
    painter.save();
    // Destroyed after the restore() below, so that call may pop a save left by a record; the
    // destructor then undoes the rest.
    EmfPlayback playback(painter, deviceToTarget, pxPerMm, bytes.u16(56));
    for (qint64 at = 0; at < bytes.size();) {
        const uint32_t size = bytes.u32(at + 4);
        if (bytes.u32(at) == emf::kEof)
            break;
        playback.play(bytes.mid(at, size));
        at += size;
    }
    painter.restore();
}
