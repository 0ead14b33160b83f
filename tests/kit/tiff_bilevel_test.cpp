// Bilevel TIFFs of every layout a writer may choose read back to the same pixels: both
// photometric senses, both bit orders, odd widths, compressed strips, and orientations the
// row-by-row reading leaves to libtiff's general rendering.
#include "kit/MonoBitmap.h"
#include "kit/SECTiff.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tiffio.h>
#include <vector>

namespace {

constexpr int kWidth = 13;
constexpr int kHeight = 7;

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
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 3);
    // The rows as stored: for a bottom-right orientation the first stored row is the
    // picture's last, read right to left.
    const bool flipped = layout.orientation == ORIENTATION_BOTRIGHT;
    bool ok = true;
    for (int row = 0; row < kHeight; ++row) {
        std::vector<uint8_t> bits((kWidth + 7) / 8, 0);
        for (int column = 0; column < kWidth; ++column) {
            const int x = flipped ? kWidth - 1 - column : column;
            const int y = flipped ? kHeight - 1 - row : row;
            const bool one = blackAt(x, y) == (layout.photometric == PHOTOMETRIC_MINISWHITE);
            if (one)
                bits[column / 8] |= uint8_t(0x80 >> (column % 8));
        }
        // libtiff itself reverses each byte of an LSB-first file on its way to disk.
        ok = ok && TIFFWriteScanline(tiff, bits.data(), uint32_t(row), 0) >= 0;
    }
    TIFFClose(tiff);
    return ok;
}

TEST(TiffBilevel, EveryLayoutReadsBackTheSamePixels) {
    const Layout layouts[] = {
        {"min-is-black", PHOTOMETRIC_MINISBLACK, FILLORDER_MSB2LSB, COMPRESSION_NONE,
         ORIENTATION_TOPLEFT},
        {"min-is-white", PHOTOMETRIC_MINISWHITE, FILLORDER_MSB2LSB, COMPRESSION_NONE,
         ORIENTATION_TOPLEFT},
        {"least significant bit first", PHOTOMETRIC_MINISWHITE, FILLORDER_LSB2MSB,
         COMPRESSION_NONE, ORIENTATION_TOPLEFT},
        {"packbits", PHOTOMETRIC_MINISBLACK, FILLORDER_MSB2LSB, COMPRESSION_PACKBITS,
         ORIENTATION_TOPLEFT},
        {"fax group 4", PHOTOMETRIC_MINISWHITE, FILLORDER_MSB2LSB, COMPRESSION_CCITTFAX4,
         ORIENTATION_TOPLEFT},
        {"bottom right", PHOTOMETRIC_MINISWHITE, FILLORDER_MSB2LSB, COMPRESSION_NONE,
         ORIENTATION_BOTRIGHT},
    };
    QTemporaryDir scratch;
    for (const Layout& layout : layouts) {
        const QString path = scratch.filePath(QString::fromLatin1(layout.name) + ".tif");
        ASSERT_TRUE(writeTiff(path, layout)) << layout.name;
        SECTiff reader;
        ASSERT_TRUE(reader.load(path)) << layout.name << ": " << qPrintable(reader.errorText());
        EXPECT_EQ(reader.image().format(), QImage::Format_Mono) << layout.name;
        const CMonoBitmap bitmap = CMonoBitmap::fromImage(reader.image());
        ASSERT_EQ(bitmap.size(), QSize(kWidth, kHeight)) << layout.name;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                EXPECT_EQ(bitmap.isBlack(x, y), blackAt(x, y)) << layout.name << " " << x << "," << y;
        // The bits past the width are white, as the kit's operations expect.
        CMonoBitmap stamped(16, kHeight);
        stamped.andStamp(bitmap, QPoint(0, 0));
        for (int y = 0; y < kHeight; ++y)
            for (int x = kWidth; x < 16; ++x)
                EXPECT_FALSE(stamped.isBlack(x, y)) << layout.name << " " << x << "," << y;
    }
}

} // namespace
