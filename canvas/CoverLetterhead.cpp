/*
 * Draws the first page of a PDF, or an SVG drawing, onto a white image of the page's size,
 * choosing the path by file extension. The PDF path works out a resolution that fits the page,
 * while a watch object passed to poppler can end the drawing on cancellation, time or memory. The
 * SVG path first rewrites the document without elements whose href leads outside it and gives the
 * renderer the rewritten text. A failure returns a null image; success leaves error untouched, so
 * callers must test the image, not the text.
 */
#include "canvas/CoverLetterhead.h"

#include "canvas/CoverSvgPlacement.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <poppler-qt6.h>
#include <unistd.h>

namespace {

// The largest rectangle of the drawing's proportions inside the page, at its top left.
QRectF fittedRect(QSizeF drawing, QSize page) {
    // An empty size has no proportions to keep, so the whole page is taken. Otherwise the tighter
    // side decides: a landscape 792 by 612 drawing on a 1700 by 2200 page becomes 1700 wide and
    // about 1314 high.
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

// Watches one PDF rendering against its budget; poppler asks it between drawing steps.
class PdfWatch {
public:
    // Takes the clock and memory readings that overBudget() measures against, so the watch must be
    // made right before the rendering it guards. The budget is copied, but its cancel flag is only
    // pointed to and must outlive the watch.
    explicit PdfWatch(const CoverLetterheadBudget& budget)
        : m_budget(budget), m_start(std::chrono::steady_clock::now()),
          m_startResident(residentBytes()), m_startHeld(heldBytes()) {}

    // A plain function pointer carries no object, so the watch travels as a void pointer inside
    // the QVariant. The cast holds only for a pointer stored the way renderPdf() stores it.
    static bool shouldAbort(const QVariant& watch) {
        return static_cast<PdfWatch*>(watch.value<void*>())->overBudget();
    }

    // Why the rendering was stopped: empty when it was not, or when it was cancelled.
    QString reason() const { return m_reason; }
    bool stopped() const { return m_stopped; }

private:
    // The process's resident memory; reading it costs a file read, so only every so often.
    static std::size_t residentBytes() {
        std::ifstream statm("/proc/self/statm");
        std::size_t total = 0, resident = 0;
        statm >> total >> resident;
        // statm counts in pages, total size first and resident second, hence the factor: 1000
        // pages of 4096 bytes are 4096000 bytes.
        return resident * std::size_t(sysconf(_SC_PAGESIZE));
    }
    // What the allocator has handed out and not been given back. Memory an earlier
    // drawing freed stays resident with the allocator, so a drawing that reuses it does
    // not make the process grow; it shows here. What a library maps for itself shows only
    // in the resident memory.
    static std::size_t heldBytes() {
        const struct mallinfo2 heap = mallinfo2();
        return heap.uordblks + heap.hblkhd;
    }
    static std::size_t growth(std::size_t from, std::size_t to) {
        // The values are unsigned, so memory that shrank would otherwise wrap round to an enormous
        // growth.
        return to > from ? to - from : 0;
    }

    bool overBudget() {
        if (m_stopped)
            return true;
        const auto now = std::chrono::steady_clock::now();
        // Cancellation is tested first and sets no reason, so a cancelled drawing stays silent
        // even when its time has run out as well.
        if (m_budget.cancel && m_budget.cancel->load()) {
            m_stopped = true;
        } else if (now - m_start > m_budget.time) {
            m_stopped = true;
            m_reason = QCoreApplication::translate("CoverLetterhead",
                                                   "drawing it takes longer than %1 seconds")
                           .arg(double(m_budget.time.count()) / 1000.0);
        } else if (now - m_lastMemoryCheck > std::chrono::milliseconds(50)) {
            m_lastMemoryCheck = now;
            const std::size_t grown = std::max(growth(m_startResident, residentBytes()),
                                               growth(m_startHeld, heldBytes()));
            if (grown > m_budget.memoryBytes) {
                m_stopped = true;
                m_reason = QCoreApplication::translate(
                               "CoverLetterhead", "drawing it needs more than %1 MiB of memory")
                               .arg(double(m_budget.memoryBytes) / double(1 << 20));
            }
        }
        return m_stopped;
    }

    CoverLetterheadBudget m_budget;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastMemoryCheck{};
    std::size_t m_startResident;
    std::size_t m_startHeld;
    bool m_stopped = false;
    QString m_reason;
};

QImage renderPdf(const QString& path, QSize pageUnits, QString* error,
                 const CoverLetterheadBudget& budget) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked()) {
        *error = document
                     ? QCoreApplication::translate("CoverLetterhead",
                                                   "the PDF is protected by a password")
                     : QCoreApplication::translate("CoverLetterhead", "not a readable PDF file");
        return {};
    }
    const std::unique_ptr<Poppler::Page> first =
        document->numPages() > 0 ? document->page(0) : std::unique_ptr<Poppler::Page>();
    if (!first) {
        *error = QCoreApplication::translate("CoverLetterhead", "the PDF has no page");
        return {};
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    // Points are 1/72 inch: the resolution that makes the page fit the cover page.
    const QSizeF points = first->pageSizeF();
    const QRectF target = fittedRect(points, pageUnits);
    // A 612 by 792 point page on 1700 by 2200 units gives 72 * 1700 / 612 = 200 dpi; a landscape
    // 792 by 612 one gives about 155. The fallback keeps a page without width from dividing by
    // zero.
    const double dpi = points.width() > 0 ? 72.0 * target.width() / points.width() : 200.0;
    PdfWatch watch(budget);
    const QImage drawn = first->renderToImage(dpi, dpi, -1, -1, -1, -1, Poppler::Page::Rotate0,
                                              nullptr, nullptr, &PdfWatch::shouldAbort,
                                              QVariant::fromValue(static_cast<void*>(&watch)));
    // Asked before the image is looked at, so a stopped drawing reports its own reason, or the
    // empty text when cancelled, instead of the general failure below.
    if (watch.stopped()) {
        *error = watch.reason();
        return {};
    }
    QImage page = whitePage(pageUnits);
    if (drawn.isNull() || page.isNull()) {
        *error = QCoreApplication::translate("CoverLetterhead", "the PDF page could not be drawn");
        return {};
    }
    QPainter painter(&page);
    painter.drawImage(QPointF(), drawn);
    return page;
}

// The address an element draws from outside the document, or an empty text.
QString outsideReference(const QXmlStreamReader& reader) {
    if (reader.name() == QLatin1String("a"))
        return {};
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        // name() leaves out the prefix, so xlink:href counts like href. An element may carry both,
        // and the loop goes on after an inner address such as #logo to look at the other.
        if (attribute.name() != QLatin1String("href"))
            continue;
        const QString address = attribute.value().trimmed().toString();
        // An empty address comes back as a pair of quotes, because the caller takes empty text to
        // mean that nothing leads outside.
        if (!address.startsWith(QLatin1Char('#')) &&
            !address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
            return address.isEmpty() ? QStringLiteral("\"\"") : address;
    }
    return {};
}

void copyStartElement(const QXmlStreamReader& reader, QXmlStreamWriter& writer) {
    writer.writeStartElement(reader.qualifiedName().toString());
    // The reader keeps namespace declarations apart from the attributes, so they are written back
    // separately; without xmlns:xlink, for instance, a copied xlink:href would have an unbound
    // prefix.
    for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations()) {
        const QString prefix = declaration.prefix().toString();
        writer.writeAttribute(prefix.isEmpty() ? QStringLiteral("xmlns")
                                               : QStringLiteral("xmlns:") + prefix,
                              declaration.namespaceUri().toString());
    }
    for (const QXmlStreamAttribute& attribute : reader.attributes())
        writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
}

QImage renderSvg(const QString& path, QSize pageUnits, QString* error, QStringList* leftOut) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    const QByteArray drawing = coverSvgWithoutOutsideReferences(file.readAll(), leftOut);
    QSvgRenderer renderer(drawing);
    if (drawing.isEmpty() || !renderer.isValid()) {
        *error = QCoreApplication::translate("CoverLetterhead", "not a readable SVG file");
        return {};
    }
    QImage page = whitePage(pageUnits);
    if (page.isNull()) {
        *error = QCoreApplication::translate("CoverLetterhead", "out of memory");
        return {};
    }
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    const CoverSvgPlacement placement = coverSvgPlacement(path, renderer, pageUnits);
    // The image has one pixel per page unit, so the placement's rectangles serve as painter
    // coordinates unchanged. The clip must be set before rendering, or a sliced drawing would
    // spill over its viewport.
    if (placement.clip)
        painter.setClipRect(placement.viewport);
    renderer.render(&painter, placement.viewBox);
    return page;
}

} // namespace

QByteArray coverSvgWithoutOutsideReferences(const QByteArray& svg, QStringList* leftOut) {
    QXmlStreamReader reader(svg);
    QByteArray kept;
    QXmlStreamWriter writer(&kept);
    // The document type goes: the reader has expanded its entities already, and the
    // renderer needs nothing else of it.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            break;
        case QXmlStreamReader::StartElement:
            if (const QString address = outsideReference(reader); !address.isEmpty()) {
                leftOut->append(address);
                // Reads on to the matching end tag, so the writer gets neither the element's
                // content nor an end tag without its start. Addresses inside the dropped content
                // are not reported.
                reader.skipCurrentElement();
            } else {
                copyStartElement(reader, writer);
            }
            break;
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                writer.writeCDATA(reader.text().toString());
            else
                writer.writeCharacters(reader.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            writer.writeProcessingInstruction(reader.processingInstructionTarget().toString(),
                                              reader.processingInstructionData().toString());
            break;
        default:
            break;
        }
    }
    // The loop also ends on an error, and kept then holds only the part copied so far, so it is
    // thrown away. leftOut keeps the addresses gathered up to that point.
    if (reader.hasError())
        return {};
    writer.writeEndDocument();
    return kept;
}

CoverLetterheadType coverLetterheadType(const QString& path) {
    // Only the part after the last dot counts: head.v2.PDF is a PDF, head.pdf.bak is neither type.
    // The content is not looked at here.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("pdf"))
        return CoverLetterheadType::Pdf;
    if (extension == QLatin1String("svg"))
        return CoverLetterheadType::Svg;
    return CoverLetterheadType::None;
}

QImage coverRenderLetterhead(const QString& path, QSize pageUnits, QString* error,
                             QStringList* leftOut, const CoverLetterheadBudget& budget) {
    if (budget.cancel && budget.cancel->load()) {
        error->clear();
        return {};
    }
    switch (coverLetterheadType(path)) {
    case CoverLetterheadType::Pdf:
        return renderPdf(path, pageUnits, error, budget);
    case CoverLetterheadType::Svg:
        return renderSvg(path, pageUnits, error, leftOut);
    case CoverLetterheadType::None:
        break;
    }
    *error = QCoreApplication::translate("CoverLetterhead", "not a PDF or SVG file");
    return {};
}
