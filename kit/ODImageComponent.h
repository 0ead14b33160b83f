// CODImageComponent: a picture stretched over the bounds. It keeps the image as given
// (a 1-bit bitmap stays Format_Mono), so that whoever writes it out gets its own bits.
#pragma once

#include "kit/ODComponent.h"
#include "kit/imaging/MonoBitmap.h"

#include <QImage>

class CODImageComponent : public CODComponent {
public:
    CODImageComponent() = default;
    // The bounds start at (0, 0) with one logical unit per pixel.
    explicit CODImageComponent(const QImage& image);
    explicit CODImageComponent(const CMonoBitmap& bitmap);

    std::unique_ptr<CODComponent> clone() const override;
    QString className() const override { return QStringLiteral("CODImageComponent"); }

    const QImage& image() const { return m_image; }
    void setImage(const QImage& image) { m_image = image; }
    // The picture in black and white (CMonoBitmap::fromImage's rule).
    CMonoBitmap bitmap() const { return CMonoBitmap::fromImage(m_image); }

    void write(QDataStream& out) const override;
    bool read(QDataStream& in) override;

protected:
    CODImageComponent(const CODImageComponent&) = default;
    void drawSelf(QPainter& painter) const override;

private:
    QImage m_image;
};
