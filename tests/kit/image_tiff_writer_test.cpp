// The bilevel TIFF a cover page stores, read back by libtiff itself: the exact tag set
// and values, one PackBits strip, 0 = black, and the pixels.
#include "kit/imaging/MonoBitmap.h"
#include "kit/imaging/SECTiff.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <tiffio.h>

namespace {

// Row y has black pixels where x and y leave the same remainder by 5, because 7x + 3y is then a
// multiple of 5: row 0 at x = 0, 5, 10, row 1 at x = 1, 6, 11. Swapped or shifted rows therefore
// show up. The last column is black too, so the final used bit of a row is checked even when the
// width is no multiple of 8.
CMonoBitmap pattern(int width, int height) {
    CMonoBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setBlack(x, y, (x * 7 + y * 3) % 5 == 0 || x == width - 1);
    return bitmap;
}

// The tag numbers of the first directory, straight from the file's bytes.
std::set<int> directoryTags(const QByteArray& file) {
    // The uchar casts keep bytes above 127 from being sign-extended into the higher bits.
    auto u16 = [&file](qsizetype at) {
        return int(uchar(file[at])) | int(uchar(file[at + 1])) << 8;
    };
    // The upper half is widened to qint64 before the shift, so a value of 0x8000 or more does not
    // overflow an int.
    auto u32 = [&u16](qsizetype at) { return u16(at) | qint64(u16(at + 2)) << 16; };
    std::set<int> tags;
    // The length 4 is given explicitly because the signature ends in a zero byte. A short file or
    // a big-endian one yields an empty set, which then fails the comparison in the test.
    if (file.size() < 8 || file.left(4) != QByteArray("II*\0", 4))
        return tags;
    // Bytes 4 to 7 hold the directory's offset. The directory starts with a two-byte entry count,
    // followed by 12-byte entries that each begin with their tag number.
    const qint64 ifd = u32(4);
    const int count = u16(ifd);
    for (int i = 0; i < count; ++i)
        tags.insert(u16(ifd + 2 + 12 * i));
    return tags;
}

TEST(TiffWriter, WritesTheCoverPageTagsAndPixels) {
    // A row of 21 pixels ends with three padding bits, one of 1008 fills exactly 126 bytes, and
    // 1x1 is the smallest bitmap.
    for (QSize size : {QSize(21, 5), QSize(1008, 3), QSize(1, 1)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const CMonoBitmap bitmap = pattern(size.width(), size.height());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Image1.tif"));
        SECTiff writer;
        ASSERT_TRUE(writer.saveBilevel(bitmap, path)) << qPrintable(writer.errorText());

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The sets must be equal, so an extra tag fails the test just as a missing one does.
        const std::set<int> expectedTags = {256, 257, 258, 259, 262, 273, 274,
                                            277, 278, 279, 282, 283, 284, 296};
        EXPECT_EQ(directoryTags(file.readAll()), expectedTags);

        TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "r");
        ASSERT_NE(tiff, nullptr);
        // TIFFGetField stores through untyped variadic pointers, so each variable must have the
        // exact width libtiff uses for its tag. The zero start values make a tag that was not
        // stored fail its check below.
        uint32_t width = 0, height = 0, rowsPerStrip = 0;
        uint16_t bits = 0, compression = 0, photometric = 0, orientation = 0, samples = 0,
                 planar = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
        TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
        TIFFGetField(tiff, TIFFTAG_ORIENTATION, &orientation);
        TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        TIFFGetField(tiff, TIFFTAG_PLANARCONFIG, &planar);
        float xResolution = 0, yResolution = 0;
        uint16_t resolutionUnit = 0;
        TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &xResolution);
        TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &yResolution);
        TIFFGetField(tiff, TIFFTAG_RESOLUTIONUNIT, &resolutionUnit);
        EXPECT_EQ(xResolution, 200.0f);
        EXPECT_EQ(yResolution, 200.0f);
        EXPECT_EQ(resolutionUnit, RESUNIT_INCH);
        EXPECT_EQ(width, uint32_t(size.width()));
        EXPECT_EQ(height, uint32_t(size.height()));
        EXPECT_EQ(bits, 1);
        EXPECT_EQ(compression, 32773);
        EXPECT_EQ(photometric, 1);
        EXPECT_EQ(orientation, 1);
        EXPECT_EQ(samples, 1);
        EXPECT_EQ(rowsPerStrip, height);
        EXPECT_EQ(planar, 1);
        EXPECT_EQ(TIFFNumberOfStrips(tiff), 1u);
        std::vector<uchar> row(TIFFScanlineSize(tiff));
        for (uint32_t y = 0; y < height; ++y) {
            ASSERT_EQ(TIFFReadScanline(tiff, row.data(), y, 0), 1);
            for (uint32_t x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit, and a clear bit means black: x = 10 is
                // tested in byte 1 with mask 0x20.
                const bool black = !(row[x / 8] & (0x80 >> (x % 8)));
                ASSERT_EQ(black, bitmap.isBlack(int(x), int(y))) << x << "," << y;
            }
        }
        TIFFClose(tiff);

        // And our own reader gives the same bitmap back.
        SECTiff reader;
        ASSERT_TRUE(reader.load(path)) << qPrintable(reader.errorText());
        EXPECT_EQ(CMonoBitmap::fromImage(reader.image()), bitmap);
    }
}

TEST(TiffWriter, RefusesANullBitmapAndAnUnwritablePath) {
    SECTiff writer;
    EXPECT_FALSE(writer.saveBilevel(CMonoBitmap(), QDir::temp().filePath("never.tif")));
    EXPECT_FALSE(writer.errorText().isEmpty());
    // The bitmap is valid here, so only the path can cause the failure.
    EXPECT_FALSE(writer.saveBilevel(CMonoBitmap(8, 8), QStringLiteral("/nonexistent/dir/x.tif")));
    EXPECT_FALSE(writer.errorText().isEmpty());
}

} // namespace
