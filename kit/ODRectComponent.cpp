/*
 * Paints the component's bounds as a rectangle with its fill and line properties, and copies
 * itself through clone().
 */
#include "kit/ODRectComponent.h"

#include "kit/ODFillProperties.h"
#include "kit/ODLineProperties.h"

#include <QPainter>

std::unique_ptr<CODComponent> CODRectComponent::clone() const {
    // Uses plain new because std::make_unique cannot reach the protected copy constructor.
    return std::unique_ptr<CODComponent>(new CODRectComponent(*this));
}

void CODRectComponent::drawSelf(QPainter& painter) const {
    const CODFillProperties brush = fill();
    const CODLineProperties pen = line();
    if (brush.isTransparent() && !pen.hasOutline())
        return;
    painter.setPen(pen.pen());
    painter.setBrush(brush.brush());
    painter.drawRect(bounds());
}
