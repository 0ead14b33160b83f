/*
 * Checks how pictures become black and white cover page bitmaps, and how those bitmaps travel
 * through TIFF files and the component stream. Pictures brought in pass through
 * coverBitmapFromPicture or coverMetafileBackground, where a pixel turns white only if red, green
 * and blue are all above 128; files read back through coverReadImageFile skip that rule. The file
 * tests work in a temporary directory of their own, and one of them also reads the raw tags
 * through libtiff, so that the writer is not judged by its own reader alone. No test needs the
 * files of another.
 */
#include "kit/ODSerializer.h"
#include "kit/emf_writer.h"
#include "kit/imaging/EmfPlayer.h"
#include "kit/imaging/SECTiff.h"
#include "model/RasterImage.h"
#include "model/render/CoverImages.h"

#include <QDataStream>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <tiffio.h>

namespace {

// The lowest of the three values decides. The second pixel fails on its green of 128 alone; a
// weighted grey would give it about 171 and wrongly make it white.
TEST(CoverImages, WhiteningLeavesOnlyDarkPixelsBlack) {
    QImage photo(4, 1, QImage::Format_RGB32);
    photo.setPixel(0, 0, qRgb(129, 129, 129)); // light in all three: white
    photo.setPixel(1, 0, qRgb(200, 128, 250)); // one value at 128: stays, turns black
    photo.setPixel(2, 0, qRgb(10, 20, 30));
    photo.setPixel(3, 0, qRgb(255, 255, 255));
    const CMonoBitmap bitmap = coverBitmapFromPicture(photo);
    EXPECT_FALSE(bitmap.isBlack(0, 0));
    EXPECT_TRUE(bitmap.isBlack(1, 0));
    EXPECT_TRUE(bitmap.isBlack(2, 0));
    EXPECT_FALSE(bitmap.isBlack(3, 0));

    // Every depth follows the same rule: grey, palette and 1-bit palette pictures too (a
    // light grey and a dark blue as the two colours of a 1-bit logo).
    QImage grey(2, 1, QImage::Format_Grayscale8);
    // 200 is above the threshold and 128 is not, so 128 itself counts as dark.
    grey.setPixel(0, 0, qRgb(200, 200, 200));
    grey.setPixel(1, 0, qRgb(128, 128, 128));
    QImage palette(2, 1, QImage::Format_Indexed8);
    // The rule applies to the colour looked up, not to the index: index 0 has 129 as its lowest
    // value and turns white, index 1 has 128 and turns black in spite of its bright blue.
    palette.setColorTable({qRgb(200, 129, 129), qRgb(200, 128, 255)});
    palette.setPixel(0, 0, 0);
    palette.setPixel(1, 0, 1);
    QImage mono(2, 1, QImage::Format_Mono);
    mono.setColorTable({qRgb(230, 230, 230), qRgb(0, 0, 96)});
    mono.setPixel(0, 0, 0);
    mono.setPixel(1, 0, 1);
    // Each picture holds its light pixel at x = 0 and its dark one at x = 1, so one pair of checks
    // serves all three.
    for (const QImage& picture : {grey, palette, mono}) {
        SCOPED_TRACE(picture.format());
        const CMonoBitmap result = coverBitmapFromPicture(picture);
        EXPECT_FALSE(result.isBlack(0, 0));
        EXPECT_TRUE(result.isBlack(1, 0));
    }
}

// The rule on 32-bit and grey rows as composing each pixel on white and taking it white
// when all three values exceed 128, on values on both sides of 128, in widths that end
// inside a byte.
TEST(CoverImages, OnePassThresholdMatchesTheRuleOnEveryPixel) {
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(3);
    // About half the values span 0 to 255 and the rest fall in 126 to 130, which puts many pixels
    // close to the threshold, where a wrong comparison would show.
    const auto value = [&random] {
        return random() % 2 ? int(random() % 256) : 126 + int(random() % 5);
    };
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Grayscale8}) {
        // Widths 8 and 64 end on a byte; 1, 7, 13 and 101 do not, as 101 is twelve bytes and five
        // pixels.
        for (const int width : {1, 7, 8, 13, 64, 101}) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", width " << width);
            QImage picture(width, 5, format);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < width; ++x) {
                    if (format == QImage::Format_Grayscale8)
                        picture.scanLine(y)[x] = uchar(value());
                    else
                        reinterpret_cast<QRgb*>(picture.scanLine(y))[x] =
                            qRgba(value(), value(), value(),
                                  format == QImage::Format_RGB32 ? 255 : int(random() % 256));
                }
            // The reference result: Qt composes the picture on white, so a half transparent pixel
            // grows lighter before it is judged. The unnamed painter ends with its statement, so
            // the paper is complete when it is read.
            QImage paper(picture.size(), QImage::Format_RGB32);
            paper.fill(Qt::white);
            QPainter(&paper).drawImage(0, 0, picture);
            CMonoBitmap expected(picture.size());
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < width; ++x) {
                    const QRgb p = paper.pixel(x, y);
                    // Composing rounds a little differently from ours: pixels within one
                    // step of the threshold are left out of the comparison.
                    const int darkest = std::min({qRed(p), qGreen(p), qBlue(p)});
                    // Leaves out 127, 128 and 129; 126 and 130 are still compared.
                    if (std::abs(darkest - 128) <= 1)
                        continue;
                    expected.setBlack(x, y, darkest <= 128);
                }
            const CMonoBitmap actual = coverBitmapFromPicture(picture);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < width; ++x) {
                    const QRgb p = paper.pixel(x, y);
                    // The condition must match the one above, because expected was not set for the
                    // pixels skipped there.
                    if (std::abs(std::min({qRed(p), qGreen(p), qBlue(p)}) - 128) > 1) {
                        ASSERT_EQ(actual.isBlack(x, y), expected.isBlack(x, y)) << x << "," << y;
                    }
                }
        }
    }
}

// A metafile two inches by one: black on its left half, a light grey on its right. As a
// background it keeps its proportions from the top-left corner, and only what the rule
// calls dark is black.
TEST(CoverImages, MetafileBackgroundKeepsItsProportionsAndTheRule) {
    constexpr int64_t kCreateBrush = 39, kSelectObject = 37, kRectangle = 43;
    constexpr int64_t kNullPen = 0x80000008;
    // The frame is in hundredths of a millimetre, so 5080 by 2540 is 50.8 by 25.4 mm. The null pen
    // is selected before the rectangles so that no black outline is drawn around the grey one.
    const QByteArray emf = EmfWriter(0, 0, 5080, 2540)
                               .record(kCreateBrush, {1, 0, 0x000000, 0})
                               .record(kCreateBrush, {2, 0, 0xc8c8c8, 0})
                               .record(kSelectObject, {kNullPen})
                               .record(kSelectObject, {1})
                               .record(kRectangle, {0, 0, 100, 100})
                               .record(kSelectObject, {2})
                               .record(kRectangle, {100, 0, 200, 100})
                               .finish();
    CEmfPlayer player;
    ASSERT_TRUE(player.load(emf)) << qPrintable(player.errorText());
    // The two rectangles cover 200 by 100 units. Fitted to a width of 1700 they grow by 8.5, so
    // black meets grey at x = 850 and the picture ends at y = 850. The checks at 840, 900 and 870
    // lie near those edges.
    const CMonoBitmap page = coverMetafileBackground(player, QSize(1700, 2200));
    ASSERT_EQ(page.size(), QSize(1700, 2200));
    // Two inches by one fill the width: 1700 × 850.
    EXPECT_TRUE(page.isBlack(10, 10));
    EXPECT_TRUE(page.isBlack(840, 840));
    EXPECT_FALSE(page.isBlack(900, 10)) << "light grey is white by the rule";
    EXPECT_FALSE(page.isBlack(10, 870)) << "stretched below its own height";
}

TEST(CoverImages, WhiteningRunsOverEveryRowOfATallPicture) {
    // Taller than one band of the conversion, with the light pixel in the last row.
    QImage tall(3, 200, QImage::Format_Indexed8);
    tall.setColorTable({qRgb(0, 0, 0), qRgb(129, 129, 129)});
    tall.fill(0);
    // The only light pixel, 129 in all three values. A conversion that stopped before the last row
    // would miss it.
    tall.setPixel(2, 199, 1);
    const CMonoBitmap bitmap = coverBitmapFromPicture(tall);
    ASSERT_EQ(bitmap.size(), QSize(3, 200));
    EXPECT_TRUE(bitmap.isBlack(1, 199));
    EXPECT_FALSE(bitmap.isBlack(2, 199));
    EXPECT_TRUE(bitmap.isBlack(2, 0));
}

TEST(CoverImages, ImagesReadBackAreNotWhitened) {
    // A cover page's image file in a palette with a light grey: read back strictly.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Image1.tif"));
    QFile::copy(QStringLiteral(QUILLARD_TEST_DATA "/images/palette_packbits.tif"), path);
    SECTiff tiff;
    ASSERT_TRUE(tiff.load(path));
    const CBitmapRef back = coverReadImageFile(path);
    ASSERT_NE(back, nullptr);
    // The file must match the plain conversion of the decoded image. The check after it proves
    // that the two conversions differ on this fixture, without which the first would show nothing.
    EXPECT_TRUE(*back == CMonoBitmap::fromImage(tiff.image()));
    EXPECT_FALSE(*back == coverBitmapFromPicture(tiff.image())) << "the fixture has light colours";
}

// A zero means the tag was not read, since TIFFGetField leaves its target alone when a tag is
// absent. hasResolution starts as true, so a file that cannot be opened shows in the zero sizes
// and not here.
struct TiffTags {
    uint32_t width = 0, length = 0, rowsPerStrip = 0;
    uint16_t compression = 0, planar = 0, samples = 0, orientation = 0, bits = 0, photometric = 0;
    bool hasResolution = true;
};

// libtiff stores through untyped pointers, so each field must have the type it expects for the
// tag: 32 bits for the sizes and rows per strip, 16 bits for the other integers, float for the
// resolution.
TiffTags readTags(const QString& path) {
    TiffTags tags;
    TIFF* tif = TIFFOpen(path.toLocal8Bit().constData(), "r");
    if (tif == nullptr)
        return tags;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &tags.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &tags.length);
    TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &tags.rowsPerStrip);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &tags.compression);
    TIFFGetField(tif, TIFFTAG_PLANARCONFIG, &tags.planar);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &tags.samples);
    TIFFGetField(tif, TIFFTAG_ORIENTATION, &tags.orientation);
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &tags.bits);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &tags.photometric);
    float resolution = 0;
    tags.hasResolution = TIFFGetField(tif, TIFFTAG_XRESOLUTION, &resolution) == 1;
    TIFFClose(tif);
    return tags;
}

TEST(CoverImages, ImageFileIsBilevelPackBitsWithWidthRoundedUp) {
    QTemporaryDir dir;
    CMonoBitmap bitmap(10, 10);
    bitmap.fillRect(QRect(0, 0, 5, 10), true);
    const QString path = dir.path() + QStringLiteral("/sub/Image1.tif");
    int error = 0;
    // The writer creates the absent sub directory and stretches the bitmap to the size asked for.
    // The width goes up to whole bytes: 1001 pixels need 126 bytes, which makes 1008.
    ASSERT_EQ(coverWriteImageFile(bitmap, 1001, 300, path, &error), CoverImageWrite::Written);

    const TiffTags tags = readTags(path);
    EXPECT_EQ(tags.width, 1008u);
    EXPECT_EQ(tags.length, 300u);
    // As many rows per strip as the image has, so it is stored as a single strip.
    EXPECT_EQ(tags.rowsPerStrip, 300u);
    EXPECT_EQ(tags.compression, 32773);
    EXPECT_EQ(tags.planar, 1);
    EXPECT_EQ(tags.samples, 1);
    EXPECT_EQ(tags.orientation, 1);
    EXPECT_EQ(tags.bits, 1);
    EXPECT_EQ(tags.photometric, 1);
    EXPECT_TRUE(tags.hasResolution); // the page's 200 dpi

    const CBitmapRef back = coverReadImageFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->size(), QSize(1008, 300));
    EXPECT_TRUE(back->isBlack(10, 10));
    EXPECT_FALSE(back->isBlack(900, 10));
}

TEST(CoverImages, AnyBilevelTiffReadsBackAsItWasWritten) {
    QTemporaryDir dir;
    CMonoBitmap odd(13, 3); // rows that end inside a byte
    odd.setBlack(12, 0, true);
    odd.setBlack(0, 2, true);
    const QString path = dir.path() + QStringLiteral("/odd.tif");
    // Saved through SECTiff directly, because coverWriteImageFile would widen 13 pixels to 16.
    ASSERT_TRUE(SECTiff().saveBilevel(odd, path));
    const CBitmapRef back = coverReadImageFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, odd);
}

TEST(CoverImages, RasterImagesSurviveTheTransferFormat) {
    coverRegisterImageBitmapProperty();
    CMonoBitmap picture(21, 7);
    picture.fillRect(QRect(3, 1, 10, 4), true);
    // The bounds are twice the bitmap's size, so the last comparison also shows that the 21 by 7
    // pixels travel unscaled.
    const auto image =
        coverNewRasterImage(std::make_shared<const CMonoBitmap>(picture), QRect(10, 20, 42, 14));
    image->setStringValue(kPropImageName, QStringLiteral("Logo"));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        CODSerializer::writeComponent(out, *image);
    }
    QDataStream in(bytes);
    const std::unique_ptr<CODComponent> back = CODSerializer::readComponent(in);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(coverIsRasterImage(*back));
    EXPECT_EQ(back->bounds(), QRect(10, 20, 42, 14));
    EXPECT_EQ(back->stringValue(kPropImageName), QStringLiteral("Logo"));
    EXPECT_EQ(*coverComponentBitmap(*back), picture);

    // A damaged stream gives no component rather than a wrong picture.
    QByteArray cut = bytes.left(bytes.size() - 3);
    QDataStream damaged(cut);
    EXPECT_EQ(CODSerializer::readComponent(damaged), nullptr);
}

TEST(CoverImages, FailuresAreReported) {
    QTemporaryDir dir;
    // A plain file where a directory is needed makes creating the path fail with ENOTDIR whatever
    // rights the user has.
    const QString blocker = dir.path() + QStringLiteral("/file");
    QFile(blocker).open(QIODevice::WriteOnly);
    int error = 0;
    EXPECT_EQ(
        coverWriteImageFile(CMonoBitmap(8, 8), 8, 8, blocker + QStringLiteral("/x/a.tif"), &error),
        CoverImageWrite::DirectoryFailed);
    EXPECT_EQ(error, ENOTDIR);
    EXPECT_EQ(coverReadImageFile(dir.path() + QStringLiteral("/missing.tif")), nullptr);
    // The blocker exists but is empty, so it is no TIFF; it reads as null just like the absent
    // file.
    EXPECT_EQ(coverReadImageFile(blocker), nullptr);
}

} // namespace
