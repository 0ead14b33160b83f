// Where an SVG letterhead lands on the page. The drawing's own width and height (its
// viewport) are fitted into the page with their proportions kept, from the top-left
// corner; its viewBox is then placed inside that viewport as its preserveAspectRatio
// says (by default centred and scaled to fit, "xMidYMid meet"), as SVG renderers draw it.
#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

class QSvgRenderer;

struct CoverSvgPlacement {
    QRectF viewport; // the drawing's own area on the page
    QRectF viewBox;  // where its viewBox is drawn
    bool clip;       // "slice": only what falls inside the viewport shows
};

// path is the file renderer was loaded from; its root element's preserveAspectRatio is
// read from it.
CoverSvgPlacement coverSvgPlacement(const QString& path, const QSvgRenderer& renderer,
                                    QSize pageUnits);
