#include "kit/ODSerializer.h"
#include "kit/SECTiff.h"
#include "model/CoverImages.h"
#include "model/RasterImage.h"

#include <QDataStream>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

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

    // Other depths are not whitened: a light grey stays non-white and so turns black.
    QImage grey(1, 1, QImage::Format_Grayscale8);
    grey.setPixel(0, 0, qRgb(200, 200, 200));
    QImage before = grey;
    coverWhiten(grey);
    EXPECT_EQ(grey, before);
}

struct TiffTags {
    uint32_t width = 0, length = 0, rowsPerStrip = 0;
    uint16_t compression = 0, planar = 0, samples = 0, orientation = 0, bits = 0, photometric = 0;
    bool hasResolution = true;
};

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
    ASSERT_EQ(coverWriteImageFile(bitmap, 1001, 300, path, &error), CoverImageWrite::Written);

    const TiffTags tags = readTags(path);
    EXPECT_EQ(tags.width, 1008u);
    EXPECT_EQ(tags.length, 300u);
    EXPECT_EQ(tags.rowsPerStrip, 300u);
    EXPECT_EQ(tags.compression, 32773);
    EXPECT_EQ(tags.planar, 1);
    EXPECT_EQ(tags.samples, 1);
    EXPECT_EQ(tags.orientation, 1);
    EXPECT_EQ(tags.bits, 1);
    EXPECT_EQ(tags.photometric, 1);
    EXPECT_FALSE(tags.hasResolution);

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
    ASSERT_TRUE(SECTiff().saveBilevel(odd, path));
    const CBitmapRef back = coverReadImageFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, odd);
}

TEST(CoverImages, RasterImagesSurviveTheTransferFormat) {
    coverRegisterImageBitmapProperty();
    CMonoBitmap picture(21, 7);
    picture.fillRect(QRect(3, 1, 10, 4), true);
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
    const QString blocker = dir.path() + QStringLiteral("/file");
    QFile(blocker).open(QIODevice::WriteOnly);
    int error = 0;
    EXPECT_EQ(
        coverWriteImageFile(CMonoBitmap(8, 8), 8, 8, blocker + QStringLiteral("/x/a.tif"), &error),
        CoverImageWrite::DirectoryFailed);
    EXPECT_EQ(error, ENOTDIR);
    EXPECT_EQ(coverReadImageFile(dir.path() + QStringLiteral("/missing.tif")), nullptr);
    EXPECT_EQ(coverReadImageFile(blocker), nullptr);
}

} // namespace
