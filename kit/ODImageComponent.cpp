/*
 * Draws a QImage scaled to the component's bounds and stores it in a stream as PNG bytes after the
 * base component's data. An empty byte array stands for no picture, in write() and read() alike.
 */
#include "kit/ODImageComponent.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>
#include <QPainter>

CODImageComponent::CODImageComponent(const QImage& image) : m_image(image) {
    setOwnBounds(QRect(QPoint(0, 0), image.size()));
}

CODImageComponent::CODImageComponent(const CMonoBitmap& bitmap)
    : CODImageComponent(bitmap.toImage()) {}

std::unique_ptr<CODComponent> CODImageComponent::clone() const {
    // The copy constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<CODComponent>(new CODImageComponent(*this));
}

void CODImageComponent::drawSelf(QPainter& painter) const {
    if (!m_image.isNull())
        painter.drawImage(QRectF(bounds()), m_image);
}

void CODImageComponent::write(QDataStream& out) const {
    CODComponent::write(out);
    QByteArray png;
    if (!m_image.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // PNG is lossless, so the pixels survive storing.
        m_image.save(&buffer, "PNG");
    }
    out << png;
}

bool CODImageComponent::read(QDataStream& in) {
    if (!CODComponent::read(in))
        return false;
    QByteArray png;
    in >> png;
    if (in.status() != QDataStream::Ok)
        return false;
    // Dropped first, so that a refused or damaged picture does not leave the earlier one in place.
    m_image = QImage();
    if (png.isEmpty())
        return true;
    QBuffer buffer(&png);
    QImageReader reader(&buffer, "PNG");
    // A picture larger than a page at fax resolution many times over is damage.
    const QSize size = reader.size();
    // The size comes from the header, before the pixels are decoded and memory is spent on them.
    // The product is taken in 64 bits because 50000 x 50000 would already overflow an int.
    if (!size.isValid() || qint64(size.width()) * size.height() > CMonoBitmap::kMaxPixels)
        return false;
    m_image = reader.read();
    return !m_image.isNull();
}
