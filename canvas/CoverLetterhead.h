// Letterheads for the background: the first page of a PDF (through poppler) or an SVG
// drawing (through Qt SVG), rendered at the page's 200 dots per inch into a white picture
// of the page's size. The drawing keeps its proportions and is scaled to fit the page,
// top-left aligned, so a letterhead of the page's own paper fills it exactly.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

enum class CoverLetterheadType { None, Pdf, Svg };

// By the file's extension ("pdf", "svg"), without regard to case.
CoverLetterheadType coverLetterheadType(const QString& path);

// The rendered page (pageUnits in the canvas's 200-per-inch units), or a null image with
// the reason in error.
QImage coverRenderLetterhead(const QString& path, QSize pageUnits, QString* error);
