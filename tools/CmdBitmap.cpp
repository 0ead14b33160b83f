// cvrtool bitmap: the preparation the designer gives a placed image, for scripts. The
// picture is read by its content as Insert Image reads it (turned upright, transparent
// parts on white, at its physical size in 200 dpi when it declares a resolution), made
// black and white by the designer's threshold or the options the Prepare Picture dialog
// offers, and written as the bilevel PackBits TIFF a cover page stores, to a file or to
// standard output. The size written is reported.
#include "kit/imaging/SECTiff.h"
#include "model/CoverPictureFile.h"
#include "model/render/CoverPaper.h"
#include "model/render/PicturePreparation.h"
#include "tools/ToolArguments.h"
#include "tools/ToolCommand.h"
#include "tools/ToolOutput.h"
#include "tools/ToolReport.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kUsage = "bitmap [--threshold N] [--dither] [--invert] IN OUT.tif|-";

// N of --threshold: a whole number from 1 to 254.
std::optional<int> thresholdOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() ||
        value < CoverPreparation::kMinThreshold || value > CoverPreparation::kMaxThreshold)
        return std::nullopt;
    return value;
}

int runBitmap(std::span<char*> args) {
    const ToolArguments parsed =
        toolParseArguments(args, {"--threshold"}, {"--dither", "--invert"});
    if (parsed.problem == ToolArguments::Problem::MissingValue)
        return toolUsage(kUsage, parsed.problemOption + " takes a number from 1 to 254");
    if (parsed.problem != ToolArguments::Problem::None)
        return toolUsage(kUsage, "unknown option " + parsed.problemOption);
    if (parsed.positional.size() != 2)
        return toolUsage(kUsage);
    CoverPreparation preparation;
    if (parsed.flag("--dither"))
        preparation.conversion = CoverConversion::Dither;
    preparation.invert = parsed.flag("--invert");
    if (const std::string* text = parsed.value("--threshold")) {
        const std::optional<int> threshold = thresholdOf(*text);
        if (!threshold)
            return toolUsage(kUsage, "--threshold takes a number from 1 to 254");
        preparation.threshold = *threshold;
    }
    const QString in = QString::fromLocal8Bit(parsed.positional[0].c_str());
    const QString out = QString::fromLocal8Bit(parsed.positional[1].c_str());
    if (coverPictureType(in) != CoverPictureType::Raster)
        return toolFailure(in, coverPictureContent(in) +
                                   QStringLiteral(", not a picture (TIFF, JPEG, PNG, GIF, WebP, "
                                                  "BMP, PCX, Targa or PNM)"));
    QString error;
    const CCoverPictureSource source = coverReadPictureSource(in, &error);
    if (source.image.isNull())
        return toolFailure(in, error);
    const CMonoBitmap bitmap = coverPreparePicture(source.image, preparation, source.Units());
    if (bitmap.isNull())
        return toolFailure(in, QStringLiteral("image too large for a bitmap"));
    SECTiff tiff;
    const bool toStandardOutput = toolIsStandardOutput(out);
    if (toStandardOutput) {
        QByteArray bytes;
        if (!tiff.saveBilevelToData(bitmap, bytes))
            return toolFailure(out, tiff.errorText());
        if (!toolWriteStandardOutput(bytes))
            return toolFailure(out, QStringLiteral("cannot be written"));
    } else if (!tiff.saveBilevel(bitmap, out)) {
        return toolFailure(out, tiff.errorText());
    }
    // With the picture on standard output, its size goes to the error stream.
    std::fprintf(toStandardOutput ? stderr : stdout,
                 "%s: %d x %d pixels, %.2f x %.2f inches at %d dpi\n", parsed.positional[1].c_str(),
                 bitmap.width(), bitmap.height(), double(bitmap.width()) / kCoverUnitsPerInch,
                 double(bitmap.height()) / kCoverUnitsPerInch, SECTiff::kBilevelDotsPerInch);
    return 0;
}

} // namespace

extern const ToolCommand cmdBitmap{
    "bitmap",
    kUsage,
    "read a picture (TIFF, JPEG, PNG, GIF, WebP, BMP, PCX, Targa or PNM, known by its content), "
    "make it black and white as Insert Image does and write it as the bilevel PackBits TIFF a "
    "cover page stores (OUT '-': standard output), at its physical size in 200 dpi when it "
    "declares a resolution, and print the size written. --threshold N (1-254, default 128): "
    "the lightness from which a pixel is white; --dither shades it by error diffusion "
    "instead, for photographs; --invert exchanges light and dark first, for a negative",
    runBitmap,
};
