// Letterheads for the background: the first page of a PDF (through poppler) or an SVG
// drawing (through Qt SVG), rendered at the page's 200 dots per inch into a white picture
// of the page's size. The drawing keeps its proportions and is scaled to fit the page,
// top-left aligned, so a letterhead of the page's own paper fills it exactly. An SVG
// drawing shows only the pictures it carries itself (data: addresses): one that names a
// file or an address elsewhere is left out, so that a drawing cannot put the user's own
// files (or whatever a link leads to) on the page.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cstddef>

enum class CoverLetterheadType { None, Pdf, Svg };

// What one rendering may cost: a PDF can pack work and data many thousand times its size
// (a page of a million filled rectangles, a stream that inflates to gigabytes). A PDF is
// stopped within moments once it has run for `time`, once drawing it has taken
// `memoryBytes` more of the process's memory (freed memory it reuses counts), or once
// `cancel` (set from another thread) is true; an SVG drawing is checked only before it
// is drawn.
struct CoverLetterheadBudget {
    std::chrono::milliseconds time{20000};
    std::size_t memoryBytes = std::size_t(512) << 20;
    const std::atomic<bool>* cancel = nullptr;
};

// By the file's extension ("pdf", "svg"), without regard to case.
CoverLetterheadType coverLetterheadType(const QString& path);

// The rendered page (pageUnits in the canvas's 200-per-inch units), or a null image with
// the reason in error (empty when cancelled). leftOut gets the addresses of the pictures
// left out. Safe to call on any thread.
QImage coverRenderLetterhead(const QString& path, QSize pageUnits, QString* error,
                             QStringList* leftOut, const CoverLetterheadBudget& budget = {});

// The SVG document with every element that draws from outside it (an href that is neither
// a data: address nor a "#" reference within the document) removed, those addresses in
// leftOut; links (the a element) stay. Empty when the document is not well formed.
QByteArray coverSvgWithoutOutsideReferences(const QByteArray& svg, QStringList* leftOut);
