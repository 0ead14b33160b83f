// cvrtool bitmap: the preparation the designer gives a placed image, for scripts. The
// picture is read by its extension as Insert Image reads it, turned into 1 bit (whitened
// and thresholded as the designer's default does, or with --dither by error diffusion, the
// designer's choice for photographs) and written at its own size as the bilevel PackBits
// TIFF a cover page stores.
#include "kit/SECImage.h"
#include "kit/SECTiff.h"
#include "model/PicturePreparation.h"
#include "tools/ToolCommand.h"
#include "tools/ToolReport.h"

#include <QFileInfo>
#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view kUsage = "bitmap [--dither] IN OUT.tif";

int runBitmap(std::span<char*> args) {
    CoverConversion conversion = CoverConversion::Threshold;
    if (!args.empty() && std::string_view(args[0]) == "--dither") {
        conversion = CoverConversion::Dither;
        args = args.subspan(1);
    }
    if (args.size() != 2)
        return toolUsage(kUsage);
    const QString in = QString::fromLocal8Bit(args[0]);
    const QString out = QString::fromLocal8Bit(args[1]);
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
    if (!tiff.saveBilevel(bitmap, out))
        return toolFailure(out, tiff.errorText());
    return 0;
}

} // namespace

extern const ToolCommand cmdBitmap{
    "bitmap",
    kUsage,
    "read a picture (by its extension: tif, bmp, jpg, pcx, tga), whiten it, make it black "
    "and white and write it as the bilevel PackBits TIFF a cover page stores; --dither "
    "shades it by error diffusion instead, for photographs",
    runBitmap,
};
