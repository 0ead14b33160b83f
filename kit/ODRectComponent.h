// CODRectComponent: a rectangle painted with the component's fill (20) and outline (10).
// With a transparent fill and no outline it draws nothing and serves as a frame that
// carries properties (an application's placed picture, say).
#pragma once

#include "kit/ODComponent.h"

class CODRectComponent : public CODComponent {
public:
    CODRectComponent() = default;
    explicit CODRectComponent(const QRect& bounds) { setOwnBounds(bounds); }

    std::unique_ptr<CODComponent> clone() const override;
    QString className() const override { return QStringLiteral("CODRectComponent"); }

protected:
    CODRectComponent(const CODRectComponent&) = default;
    void drawSelf(QPainter& painter) const override;
};
