#include "canvas/CoverLetterhead.h"

#include "canvas/CoverSvgPlacement.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>
#include <poppler-qt6.h>

namespace {

// The largest rectangle of the drawing's proportions inside the page, at its top left.
QRectF fittedRect(QSizeF drawing, QSize page) {
    if (drawing.isEmpty())
        return QRectF(QPointF(), QSizeF(page));
    return QRectF(QPointF(), drawing.scaled(QSizeF(page), Qt::KeepAspectRatio));
}

QImage whitePage(QSize pageUnits) {
    QImage page(pageUnits, QImage::Format_RGB32);
    if (!page.isNull())
        page.fill(Qt::white);
    return page;
}

QImage renderPdf(const QString& path, QSize pageUnits, QString* error) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked()) {
        *error = document ? QStringLiteral("the PDF is protected by a password")
                          : QStringLiteral("not a readable PDF file");
        return {};
    }
    const std::unique_ptr<Poppler::Page> first = document->numPages() > 0
                                                     ? document->page(0)
                                                     : std::unique_ptr<Poppler::Page>();
    if (!first) {
        *error = QStringLiteral("the PDF has no page");
        return {};
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    // Points are 1/72 inch: the resolution that makes the page fit the cover page.
    const QSizeF points = first->pageSizeF();
    const QRectF target = fittedRect(points, pageUnits);
    const double dpi = points.width() > 0 ? 72.0 * target.width() / points.width() : 200.0;
    const QImage drawn = first->renderToImage(dpi, dpi);
    QImage page = whitePage(pageUnits);
    if (drawn.isNull() || page.isNull()) {
        *error = QStringLiteral("the PDF page could not be drawn");
        return {};
    }
    QPainter painter(&page);
    painter.drawImage(QPointF(), drawn);
    return page;
}

QImage renderSvg(const QString& path, QSize pageUnits, QString* error) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        *error = QStringLiteral("not a readable SVG file");
        return {};
    }
    QImage page = whitePage(pageUnits);
    if (page.isNull()) {
        *error = QStringLiteral("out of memory");
        return {};
    }
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    const CoverSvgPlacement placement = coverSvgPlacement(path, renderer, pageUnits);
    if (placement.clip)
        painter.setClipRect(placement.viewport);
    renderer.render(&painter, placement.viewBox);
    return page;
}

} // namespace

CoverLetterheadType coverLetterheadType(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("pdf"))
        return CoverLetterheadType::Pdf;
    if (extension == QLatin1String("svg"))
        return CoverLetterheadType::Svg;
    return CoverLetterheadType::None;
}

QImage coverRenderLetterhead(const QString& path, QSize pageUnits, QString* error) {
    switch (coverLetterheadType(path)) {
    case CoverLetterheadType::Pdf:
        return renderPdf(path, pageUnits, error);
    case CoverLetterheadType::Svg:
        return renderSvg(path, pageUnits, error);
    case CoverLetterheadType::None:
        break;
    }
    *error = QStringLiteral("not a PDF or SVG file");
    return {};
}
