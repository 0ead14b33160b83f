/*
 * Draws the page background, either from its bitmap or as plain white. SetBitmap() keeps the
 * component's size equal to the bitmap's, so painting maps pixels one to one. drawSelf() paints
 * through a painter, while drawInto() scales directly into an image and returns false when it
 * cannot do the whole job.
 */
#include "model/PageComponent.h"

#include "kit/ODLineProperties.h"
#include "kit/ODModel.h"

#include <QPainter>
#include <QTransform>

CPageComponent::CPageComponent() : CODRectComponent(QRect(QPoint(0, 0), kODDefaultPageSize)) {
    setProperty(CODLineProperties::none());
}

std::unique_ptr<CODComponent> CPageComponent::clone() const {
    return std::unique_ptr<CODComponent>(new CPageComponent(*this));
}

void CPageComponent::SetBitmap(CBitmapRef bitmap) {
    // The size is read before the bitmap is moved away below. A null or empty bitmap leaves the
    // page at its present size.
    if (bitmap && !bitmap->isNull())
        setSize(bitmap->width(), bitmap->height());
    setProperty(CImageBitmapProperty(kPropImageBitmap, std::move(bitmap)));
}

void CPageComponent::SetPageSize(int width, int height) {
    setSize(width, height);
}

void CPageComponent::drawSelf(QPainter& painter) const {
    const CBitmapRef bitmap = Bitmap();
    if (!bitmap || bitmap->isNull()) {
        painter.fillRect(bounds(), Qt::white);
        return;
    }
    // Only the part being repainted is converted for display.
    QRect area = bitmap->rect();
    // The clip is in the painter's coordinates and is shifted into the bitmap's: with the page at
    // x = 10, a clip starting at 50 starts at bitmap column 40. Rounding outwards keeps partly
    // covered pixels.
    if (painter.hasClipping())
        area &= painter.clipBoundingRect().toAlignedRect().translated(-bounds().topLeft());
    if (area.isEmpty())
        return;
    painter.drawImage(bounds().topLeft() + area.topLeft(), bitmap->copy(area).toImage());
}

bool CPageComponent::drawInto(QImage& picture, const QRect& area, const QTransform& toPicture,
                              QRgb blank) const {
    const CBitmapRef bitmap = Bitmap();
    // Children would be missing from a picture made of the bitmap alone, so a page that has any is
    // declined too.
    if (!bitmap || bitmap->isNull() || childCount() != 0)
        return false;
    // The translation applies first, taking bitmap pixels to the page's position, and toPicture
    // then scales them.
    return bitmap->drawScaled(
        picture, area, QTransform::fromTranslate(bounds().left(), bounds().top()) * toPicture,
        blank);
}
