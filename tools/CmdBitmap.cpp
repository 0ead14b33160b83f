// cvrtool bitmap: the preparation the designer gives a placed image, for scripts. The
// picture is read by its extension as Insert Image reads it, whitened, turned into 1 bit
// and written at its own size as the bilevel PackBits TIFF a cover page stores.
#include "kit/SECImage.h"
#include "kit/SECTiff.h"
#include "model/CoverImages.h"
#include "tools/ToolCommand.h"
#include "tools/ToolReport.h"

#include <QFileInfo>
#include <cstdio>

namespace {

constexpr std::string_view kUsage = "bitmap IN OUT.tif";

int runBitmap(std::span<char*> args) {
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
    const CMonoBitmap bitmap = coverBitmapFromPicture(reader->image());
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
    "and white and write it as the bilevel PackBits TIFF a cover page stores",
    runBitmap,
};
