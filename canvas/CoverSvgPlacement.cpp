/*
 * Works out where an SVG drawing lands on the page as two nested rectangles: the drawing's own
 * area fitted to the page, and its viewBox scaled and aligned inside that area. Sizes come from
 * the loaded renderer, while the alignment rule is read from the file's root element.
 */
#include "canvas/CoverSvgPlacement.h"

#include <QFile>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace {

// The root element's preserveAspectRatio, empty when it has none. The reader never
// resolves external entities.
QString preserveAspectRatioOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
    }
    return xml.isStartElement()
               ? xml.attributes().value(QLatin1String("preserveAspectRatio")).toString()
               : QString();
}

// 0, 0.5 or 1 for Min, Mid or Max of one axis in an alignment such as "xMinYMax".
double alignment(const QString& align, QLatin1String axis) {
    const qsizetype at = align.indexOf(axis);
    if (at < 0)
        return 0.5;
    const QStringView value = QStringView(align).mid(at + 1, 3);
    return value == QLatin1String("Min") ? 0.0 : value == QLatin1String("Max") ? 1.0 : 0.5;
}

} // namespace

CoverSvgPlacement coverSvgPlacement(const QString& path, const QSvgRenderer& renderer,
                                    QSize pageUnits) {
    const QSizeF page(pageUnits);
    QSizeF own = renderer.defaultSize();
    const QRectF box = renderer.viewBoxF();
    // Without a usable size of its own the drawing takes the viewBox's; with neither, the viewport
    // is the whole page.
    if (own.isEmpty())
        own = box.size();
    const QRectF viewport(QPointF(), own.isEmpty() ? page : own.scaled(page, Qt::KeepAspectRatio));
    if (box.isEmpty())
        return {viewport, viewport, false};
    const QStringList words =
        preserveAspectRatioOf(path).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString align = words.value(0, QStringLiteral("xMidYMid"));
    if (align == QLatin1String("none"))
        return {viewport, viewport, false};
    const bool slice = words.value(1) == QLatin1String("slice");
    // A 400 by 100 drawing with a 100 by 100 viewBox on a 1700 by 2200 page has a 1700 by 425
    // viewport, so the factors are 17 and 4.25. Fitting takes 4.25 and centres at x 637.5; slice
    // takes 17 and starts at y -637.5, overflowing above and below.
    const double across = viewport.width() / box.width(), down = viewport.height() / box.height();
    const double scale = slice ? std::max(across, down) : std::min(across, down);
    const QSizeF drawn = box.size() * scale;
    const QPointF at(
        viewport.x() + alignment(align, QLatin1String("x")) * (viewport.width() - drawn.width()),
        viewport.y() + alignment(align, QLatin1String("Y")) * (viewport.height() - drawn.height()));
    return {viewport, QRectF(at, drawn), slice};
}
