// Bilevel TIFFs of every layout a writer may choose read back to the same pixels: both
// photometric senses, both bit orders, odd widths, compressed strips, and orientations the
// row-by-row reading leaves to libtiff's general rendering; and the row-by-row reading
// against libtiff's general rendering on the fixtures and on random pages.
#include "image_support.h"
#include "kit/imaging/MonoBitmap.h"
#include "kit/imaging/SECTiff.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <tiffio.h>
#include <vector>

namespace {

// Two kinds of check meet here. The first writes a fixed 13 by 7 pattern through writeTiff in one
// layout after another, loads it with SECTiff and compares it with blackAt, which is both the
// source and the expectation. The others have no pattern to compare with: generalRendering decodes
// the same file through libtiff's RGBA path, readBack decodes it through SECTiff, and sameBits
// compares the two bitmaps. A file has to be closed by its writer before either reader opens it.
constexpr int kWidth = 13;
constexpr int kHeight = 7;

// Black falls where x and y leave the same remainder by 4, so each row is the one above moved
// right by one: row 0 has x = 0, 4, 8 and row 1 has 1, 5, 9. The last column is black throughout
// but the first is not, so a mirrored or rotated reading cannot pass, and the edge beside the
// padding bits is tested in each row.
bool blackAt(int x, int y) {
    return (x * 3 + y * 5) % 4 == 0 || x == kWidth - 1;
}

struct Layout {
    const char* name;
    uint16_t photometric;
    uint16_t fillOrder;
    uint16_t compression;
    uint16_t orientation;
};

bool writeTiff(const QString& path, const Layout& layout) {
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.photometric);
    TIFFSetField(tiff, TIFFTAG_FILLORDER, layout.fillOrder);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, layout.orientation);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // Seven rows in strips of three give strips of 3, 3 and 1 rows, so the reader also meets a
    // short last strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 3);
    // The rows as stored: for a bottom-right orientation the first stored row is the
    // picture's last, read right to left.
    const bool flipped = layout.orientation == ORIENTATION_BOTRIGHT;
    bool ok = true;
    for (int row = 0; row < kHeight; ++row) {
        // Thirteen pixels take two bytes. The three padding bits stay 0, which in a min-is-black
        // file is the value of black, so a reader that copies or inverts whole bytes has to mask
        // them.
        std::vector<uint8_t> bits((kWidth + 7) / 8, 0);
        for (int column = 0; column < kWidth; ++column) {
            // With the flip, stored row 0, column 0 holds picture pixel (12, 6).
            const int x = flipped ? kWidth - 1 - column : column;
            const int y = flipped ? kHeight - 1 - row : row;
            // A set bit means black in a min-is-white file and white in a min-is-black one. A
            // black pixel therefore gives true == true, a 1, in the former and true == false, a 0,
            // in the latter.
            const bool one = blackAt(x, y) == (layout.photometric == PHOTOMETRIC_MINISWHITE);
            if (one)
                bits[column / 8] |= uint8_t(0x80 >> (column % 8));
        }
        // libtiff itself reverses each byte of an LSB-first file on its way to disk.
        ok = ok && TIFFWriteScanline(tiff, bits.data(), uint32_t(row), 0) >= 0;
    }
    // Closing writes out what libtiff still buffers and the directory, so the file is complete
    // only from here on. It is reached after a failed row too, which releases the handle.
    TIFFClose(tiff);
    return ok;
}

TEST(TiffBilevel, EveryLayoutReadsBackTheSamePixels) {
    const Layout layouts[] = {
        {"min-is-black", PHOTOMETRIC_MINISBLACK, FILLORDER_MSB2LSB, COMPRESSION_NONE,
         ORIENTATION_TOPLEFT},
        {"min-is-white", PHOTOMETRIC_MINISWHITE, FILLORDER_MSB2LSB, COMPRESSION_NONE,
         ORIENTATION_TOPLEFT},
        {"least significant bit first", PHOTOMETRIC_MINISWHITE, FILLORDER_LSB2MSB, COMPRESSION_NONE,
         ORIENTATION_TOPLEFT},
        {"packbits", PHOTOMETRIC_MINISBLACK, FILLORDER_MSB2LSB, COMPRESSION_PACKBITS,
         ORIENTATION_TOPLEFT},
        {"fax group 4", PHOTOMETRIC_MINISWHITE, FILLORDER_MSB2LSB, COMPRESSION_CCITTFAX4,
         ORIENTATION_TOPLEFT},
        {"bottom right", PHOTOMETRIC_MINISWHITE, FILLORDER_MSB2LSB, COMPRESSION_NONE,
         ORIENTATION_BOTRIGHT},
    };
    QTemporaryDir scratch;
    for (const Layout& layout : layouts) {
        // The layout's name is also its file name, so two layouts must not share one.
        const QString path = scratch.filePath(QString::fromLatin1(layout.name) + ".tif");
        ASSERT_TRUE(writeTiff(path, layout)) << layout.name;
        SECTiff reader;
        ASSERT_TRUE(reader.load(path)) << layout.name << ": " << qPrintable(reader.errorText());
        EXPECT_EQ(reader.image().format(), QImage::Format_Mono) << layout.name;
        const CMonoBitmap bitmap = CMonoBitmap::fromImage(reader.image());
        // Fatal, unlike the format check, because the loops below address pixels by the expected
        // size.
        ASSERT_EQ(bitmap.size(), QSize(kWidth, kHeight)) << layout.name;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                EXPECT_EQ(bitmap.isBlack(x, y), blackAt(x, y))
                    << layout.name << " " << x << "," << y;
        // The bits past the width are white, as the kit's operations expect.
        CMonoBitmap stamped(16, kHeight);
        // isBlack cannot be asked about columns outside a 13 pixel bitmap, so the bitmap is
        // stamped onto one 16 wide. Columns 13 to 15 share the second byte with pixels 8 to 12,
        // and padding left black would show up there.
        stamped.andStamp(bitmap, QPoint(0, 0));
        for (int y = 0; y < kHeight; ++y)
            for (int x = kWidth; x < 16; ++x)
                EXPECT_FALSE(stamped.isBlack(x, y)) << layout.name << " " << x << "," << y;
    }
}

// What libtiff's general rendering makes of a bilevel file: every pixel rendered to
// RGBA, black where red is below the middle. Null when libtiff cannot render it.
CMonoBitmap generalRendering(const QString& path) {
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "r");
    if (!tiff)
        return {};
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // One 32-bit RGBA value for each pixel. The cast comes before the multiplication so that the
    // product is formed in size_t.
    std::vector<uint32_t> raster(size_t(width) * height);
    // Asking for a top-left origin makes raster row 0 the top of the picture; libtiff's plain RGBA
    // call starts at the bottom. The final 1 stops at the first decoding error, so a damaged file
    // gives a null bitmap and not a partial page.
    const bool ok =
        TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 1) != 0;
    TIFFClose(tiff);
    if (!ok)
        return {};
    // Only black pixels are set below, which relies on a new bitmap starting out white.
    CMonoBitmap bitmap{int(width), int(height)};
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            if (TIFFGetR(raster[size_t(y) * width + x]) < 128)
                bitmap.setBlack(int(x), int(y), true);
    return bitmap;
}

// Compares sizes first, so that no pixel is asked for outside either bitmap, then stops at the
// first difference and reports its position. Two null bitmaps count as equal, which is why callers
// first assert that the expected one is not null.
testing::AssertionResult sameBits(const CMonoBitmap& actual, const CMonoBitmap& expected) {
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << "size differs";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.isBlack(x, y) != expected.isBlack(x, y))
                return testing::AssertionFailure() << "pixel (" << x << "," << y << ") differs";
    return testing::AssertionSuccess();
}

// A failed load comes back as a null bitmap, which sameBits then reports as a size difference. The
// format check does not end the test: it marks the caller as failed and the conversion still goes
// on.
CMonoBitmap readBack(const QString& path) {
    SECTiff reader;
    if (!reader.load(path))
        return {};
    EXPECT_EQ(reader.image().format(), QImage::Format_Mono);
    return CMonoBitmap::fromImage(reader.image());
}

TEST(TiffBilevel, FixturesReadAsTheGeneralRenderingShowsThem) {
    for (const char* name : {"mono_g4.tif", "mono_minisblack_g3.tif"}) {
        const CMonoBitmap expected = generalRendering(imageFixture(name));
        ASSERT_FALSE(expected.isNull()) << name;
        EXPECT_TRUE(sameBits(readBack(imageFixture(name)), expected)) << name;
    }
}

// Random pages of random sizes in every compression a fax or scanner writes: short runs
// and long ones, so that the fax coders meet both, and strips of random height.
TEST(TiffBilevel, RandomPagesReadAsTheGeneralRenderingShowsThem) {
    // The fixed seed gives the same pages on each run, so a page number in a failure message can
    // be reproduced. An added or removed call to random() changes everything drawn after it.
    std::mt19937 random(18);
    const uint16_t compressions[] = {COMPRESSION_NONE, COMPRESSION_PACKBITS, COMPRESSION_CCITTFAX3,
                                     COMPRESSION_CCITTFAX4};
    QTemporaryDir scratch;
    // Compression changes with each page, the photometric sense every 4 pages and the bit order
    // every 8, so the 16 combinations come round three times in 48 pages. Page 13, for example, is
    // packbits (13 % 4 = 1), min-is-black (13 / 4 = 3, odd) and least significant bit first (13 /
    // 8 = 1, odd).
    for (int page = 0; page < 48; ++page) {
        const uint32_t width = 1 + random() % 400, height = 1 + random() % 120;
        const uint16_t compression = compressions[page % 4];
        const uint16_t photometric =
            (page / 4) % 2 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_MINISWHITE;
        const uint16_t fillOrder = (page / 8) % 2 ? FILLORDER_LSB2MSB : FILLORDER_MSB2LSB;
        const QString path = scratch.filePath(QStringLiteral("page%1.tif").arg(page));
        TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
        ASSERT_NE(tiff, nullptr);
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
        TIFFSetField(tiff, TIFFTAG_FILLORDER, fillOrder);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        // Between 1 and height rows, so a page may be anything from one strip per row to a single
        // strip.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1 + random() % height);
        std::vector<uint8_t> row((width + 7) / 8);
        // Kept across rows, so a row may begin with either bit value.
        bool one = false;
        for (uint32_t y = 0; y < height; ++y) {
            std::fill(row.begin(), row.end(), 0);
            for (uint32_t x = 0; x < width; ++x) {
                // Rows 0, 3, 6 and so on switch with a chance of 1 in 3, for runs of about 3
                // pixels; the rows between switch with 1 in 40, for runs of about 40 that often
                // span the row.
                if (random() % (y % 3 ? 40 : 3) == 0)
                    one = !one;
                if (one)
                    row[x / 8] |= uint8_t(0x80 >> (x % 8));
            }
            ASSERT_GE(TIFFWriteScanline(tiff, row.data(), y, 0), 0);
        }
        TIFFClose(tiff);
        const CMonoBitmap expected = generalRendering(path);
        ASSERT_FALSE(expected.isNull()) << page;
        EXPECT_TRUE(sameBits(readBack(path), expected))
            << "page " << page << ", " << width << " x " << height << ", compression "
            << compression << ", photometric " << photometric << ", fill order " << fillOrder;
    }
}

} // namespace
