// cvrtool bitmap: the preparation the designer gives a placed image, for scripts. The
// picture is read by its extension as Insert Image reads it, turned into 1 bit (whitened
// and thresholded as the designer's default does, or with --dither by error diffusion, the
// designer's choice for photographs) and written at its own size as the bilevel PackBits
// TIFF a cover page stores, to a file or to standard output.
#include "kit/SECImage.h"
#include "kit/SECTiff.h"
#include "model/PicturePreparation.h"
#include "tools/ToolArguments.h"
#include "tools/ToolCommand.h"
#include "tools/ToolOutput.h"
#include "tools/ToolReport.h"

#include <QFileInfo>
#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view kUsage = "bitmap [--dither] IN OUT.tif|-";

int runBitmap(std::span<char*> args) {
    const ToolArguments parsed = toolParseArguments(args, {}, {"--dither"});
    if (parsed.problem != ToolArguments::Problem::None)
        return toolUsage(kUsage, "unknown option " + parsed.problemOption);
    if (parsed.positional.size() != 2)
        return toolUsage(kUsage);
    const CoverConversion conversion =
        parsed.flag("--dither") ? CoverConversion::Dither : CoverConversion::Threshold;
    const QString in = QString::fromLocal8Bit(parsed.positional[0].c_str());
    const QString out = QString::fromLocal8Bit(parsed.positional[1].c_str());
    const QString extension = QFileInfo(in).suffix();
    const std::unique_ptr<SECImage> reader = SECImage::forExtension(extension);
    if (!reader)
        return toolFailure(in, QStringLiteral("not a supported image type "
                                              "(tif, bmp, jpg, pcx or tga)"));
    if (!reader->load(in))
        return toolFailure(in, reader->errorText());
    const CMonoBitmap bitmap = coverConvertPicture(reader->image(), conversion);
    if (bitmap.isNull())
        return toolFailure(in, QStringLiteral("image too large for a bitmap"));
    SECTiff tiff;
    if (toolIsStandardOutput(out)) {
        QByteArray bytes;
        if (!tiff.saveBilevelToData(bitmap, bytes))
            return toolFailure(out, tiff.errorText());
        if (!toolWriteStandardOutput(bytes))
            return toolFailure(out, QStringLiteral("cannot be written"));
    } else if (!tiff.saveBilevel(bitmap, out)) {
        return toolFailure(out, tiff.errorText());
    }
    return 0;
}

} // namespace

extern const ToolCommand cmdBitmap{
    "bitmap",
    kUsage,
    "read a picture (by its extension: tif, bmp, jpg, pcx, tga), whiten it, make it black "
    "and white and write it as the bilevel PackBits TIFF a cover page stores (OUT '-': "
    "standard output); --dither "
    "shades it by error diffusion instead, for photographs",
    runBitmap,
};
