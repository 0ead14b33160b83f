// cvrtool render: a cover page drawn as the fax server images it, at 200 dpi, with its
// images and a value in every field: the preview's sample values, the tag=value lines
// of a file, or the longest values the fields usually take. Writes a bilevel TIFF, a 1-bit
// PNG, or a PDF on the page type's paper with its texts as text, as the designer prints it,
// to a file or to standard output.
// The page is read in the line or the XML form; images it carries inline go to a work
// folder removed at the end.
#include "kit/imaging/SECTiff.h"
#include "model/CoverWorstValues.h"
#include "model/render/CoverPaper.h"
#include "model/render/CoverRecord.h"
#include "model/render/CoverRenderer.h"
#include "model/render/CoverSampleValues.h"
#include "tools/ToolArguments.h"
#include "tools/ToolCommand.h"
#include "tools/ToolGuiApplication.h"
#include "tools/ToolObjectFile.h"
#include "tools/ToolOutput.h"
#include "tools/ToolReport.h"
#include "tools/ToolScratchDir.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr std::string_view kUsage =
    "render FILE --out OUT.tif|.png|.pdf|- [--format tif|png|pdf] [--values FILE|worst]";

struct RenderArgs {
    QString file;
    QString out;
    QString format; // tif, png or pdf
    QString values;
};

std::optional<RenderArgs> parseArgs(std::span<char*> args) {
    const ToolArguments parsed = toolParseArguments(args, {"--out", "--format", "--values"});
    const std::string* out = parsed.value("--out");
    if (parsed.problem != ToolArguments::Problem::None || parsed.positional.size() != 1 || !out ||
        out->empty())
        return std::nullopt;
    const std::string* values = parsed.value("--values");
    const std::string* format = parsed.value("--format");
    RenderArgs render{QString::fromLocal8Bit(parsed.positional[0].c_str()),
                      QString::fromLocal8Bit(out->c_str()),
                      {},
                      values ? QString::fromLocal8Bit(values->c_str()) : QString()};
    // Standard output has no suffix to tell the format by: a fax page unless --format says.
    if (format)
        render.format = QString::fromLocal8Bit(format->c_str()).toLower();
    else
        render.format = toolIsStandardOutput(render.out) ? QStringLiteral("tif")
                                                         : QFileInfo(render.out).suffix().toLower();
    return render;
}

// Text stays text and the images one 1-bit picture, on the paper of the page type, as the
// designer prints the page.
bool writePdf(CCoverRenderer& renderer, const obj_t* record, QIODevice* device) {
    QPdfWriter pdf(device);
    pdf.setResolution(kCoverUnitsPerInch);
    pdf.setPageSize(coverPrinterPageSize(coverRecordPageType(record)));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    return renderer.Paint(painter, record) && painter.end();
}

int runRender(std::span<char*> args) {
    const std::optional<RenderArgs> parsed = parseArgs(args);
    if (!parsed)
        return toolUsage(kUsage);
    const QString& format = parsed->format;
    if (format != QLatin1String("tif") && format != QLatin1String("png") &&
        format != QLatin1String("pdf"))
        return toolFailure(parsed->out,
                           QStringLiteral("the output must end in .tif, .png or .pdf, or "
                                          "--format must name one of them"));

    QHash<QString, QString> values = coverPreviewSampleValues();
    const bool worst = parsed->values == QLatin1String("worst");
    if (worst) {
        values = coverWorstCaseValues();
    } else if (!parsed->values.isEmpty()) {
        QFile file(parsed->values);
        if (!file.open(QIODevice::ReadOnly))
            return toolFailure(parsed->values, file.errorString());
        values.clear();
        int badLine = 0;
        if (!coverParseSampleValues(QString::fromUtf8(file.readAll()), values, &badLine))
            return toolFailure(parsed->values + QLatin1Char(':') + QString::number(badLine),
                               QStringLiteral("expected tag=value"));
    }

    ToolScratchDir received;
    std::string why;
    if (!received.make(&why))
        return toolFailure(why);
    const ToolObjectFile file = toolReadObjectFile(QFile::encodeName(parsed->file).toStdString(),
                                                   ObjectForm::Unknown, received.path());
    if (!file.object)
        return toolFailure(file.error);
    const obj_t* record = file.object.get();
    if (!obj_is_type(record, "obj-cvrinfo"))
        return toolFailure(parsed->file, QStringLiteral("not a cover page"));

    const std::unique_ptr<QGuiApplication> app = toolEnsureGuiApplication();
    CCoverRenderer renderer;
    renderer.SetValues(values);
    renderer.SetOutlineOverflows(worst);
    renderer.SetImageDirectory(QFileInfo(parsed->file).path());
    // Standard output gets the whole file at once: a TIFF is written with seeks.
    const bool toStandardOutput = toolIsStandardOutput(parsed->out);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QFile outFile(parsed->out);
    QIODevice* device = toStandardOutput ? static_cast<QIODevice*>(&buffer) : &outFile;
    bool drawn = true;
    bool written = false;
    if (format == QLatin1String("pdf")) {
        written = device->open(QIODevice::WriteOnly) && writePdf(renderer, record, device);
        device->close();
    } else {
        const CMonoBitmap page = renderer.Render(record);
        drawn = !page.isNull();
        if (drawn && format == QLatin1String("png"))
            written = page.toImage().save(device, "PNG");
        else if (drawn && toStandardOutput)
            written = SECTiff().saveBilevelToData(page, bytes);
        else if (drawn)
            written = SECTiff().saveBilevel(page, parsed->out);
    }
    if (written && toStandardOutput)
        written = toolWriteStandardOutput(bytes);
    for (const QString& problem : renderer.Problems())
        std::fprintf(stderr, "cvrtool: %s: %s\n", qPrintable(parsed->file), qPrintable(problem));
    for (const QString& field : renderer.Overflows())
        std::fprintf(stderr, "cvrtool: %s: the value of %s does not fit its box\n",
                     qPrintable(parsed->file), qPrintable(field));
    if (!drawn)
        return toolFailure(parsed->file, QStringLiteral("the page cannot be allocated"));
    if (!written)
        return toolFailure(parsed->out, QStringLiteral("cannot be written"));
    return 0;
}

} // namespace

extern const ToolCommand cmdRender{
    "render",
    kUsage,
    "draw a cover page (line or XML form) at 200 dpi with its images and a value in every "
    "field (the preview's sample values, or the tag=value lines of --values) as a bilevel "
    "TIFF, a 1-bit PNG or a PDF of the page's size (by the suffix of OUT, or --format; "
    "OUT '-' is standard output, a TIFF unless --format says); --values worst fills every "
    "field with the longest value its kind usually takes and outlines the fields it overflows",
    runRender,
};
