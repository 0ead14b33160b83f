// CPageComponent: the model's background component, the page itself. It shows a black-
// and-white page bitmap (the page surface's composition, or a server's rendering during a
// preview) one bitmap pixel per logical unit, or a white page without one. It has no
// outline and is never one of the model's components.
//
// The bitmap is property 65542; setting it also sizes the component to the bitmap.
#pragma once

#include "kit/ODRectComponent.h"
#include "model/ImageBitmapProperty.h"

class CPageComponent : public CODRectComponent {
public:
    // A white page of the kit's default size (Letter) at the origin.
    CPageComponent();

    std::unique_ptr<CODComponent> clone() const override;
    QString className() const override { return QStringLiteral("CPageComponent"); }

    CBitmapRef Bitmap() const { return coverComponentBitmap(*this); }
    void SetBitmap(CBitmapRef bitmap);
    // The page size without a bitmap (set up before the first composition).
    void SetPageSize(int width, int height);

    // The bitmap scaled straight into the picture; a white page is left to the painter.
    bool drawInto(QImage& picture, const QRect& area, const QTransform& toPicture,
                  QRgb blank) const override;

protected:
    CPageComponent(const CPageComponent&) = default;
    void drawSelf(QPainter& painter) const override;
};
