/*
 * Decodes a picture through QImageReader and adds the print resolution of a PNG, which a small
 * chunk walker takes from the raw bytes. The size is read and admitted before the pixels are, and
 * the decoded size is then compared with it.
 */
#include "kit/imaging/SECQtImage.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace {

// An inch is 0.0254 metres, so pixels per metre times this gives dots per inch: 11811 becomes
// about 300.
constexpr double kInchesPerMetre = 0.0254;

// The pHYs chunk of a PNG, which comes before the first image data if at all: pixels per
// metre across and down when its unit is the metre (1), else nothing.
QSizeF pngResolution(const QByteArray& data) {
    qint64 at = 8; // past the signature
    while (at + 8 <= data.size()) {
        const quint32 length = qFromBigEndian<quint32>(data.constData() + at);
        const QByteArrayView type(data.constData() + at + 4, 4);
        // The length is checked against the bytes left, so the reads of a pHYs chunk below stay
        // inside data.
        if (type == "IDAT" || type == "IEND" || length > quint32(data.size() - at - 8))
            break;
        if (type == "pHYs" && length == 9) {
            const char* p = data.constData() + at + 8;
            const quint32 x = qFromBigEndian<quint32>(p), y = qFromBigEndian<quint32>(p + 4);
            if (p[8] == 1)
                return QSizeF(x * kInchesPerMetre, y * kInchesPerMetre);
            break;
        }
        // A chunk is 4 bytes of length, 4 of type, the data and a 4-byte checksum: a 13-byte IHDR
        // at 8 leads to 33.
        at += 12 + qint64(length);
    }
    return {};
}

} // namespace

bool SECQtImage::decode(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return fail(tr("no reader for this picture"));
    const QSize size = reader.size();
    if (!size.isValid())
        return fail(reader.errorString());
    if (!admit(size.width(), size.height()))
        return false;
    QImage image;
    if (!reader.read(&image))
        return fail(reader.errorString());
    // The size was taken before any turning, so a quarter turn may swap the sides; any other
    // difference means the admitted size does not hold.
    if (image.size() != size && image.size() != size.transposed())
        return fail(tr("picture of %1 x %2 pixels decoded as %3 x %4")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(image.width())
                        .arg(image.height()));
    if (data.startsWith("\x89PNG")) {
        QSizeF resolution = pngResolution(data);
        // This bit is set in each transformation with a quarter turn, 270 degrees included, and
        // then the across and down densities swap.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            resolution.transpose();
        setResolution(resolution);
    }
    return setImage(composedOnWhite(std::move(image)));
}
