// The readers against files written by other encoders: every pixel compared with the
// source picture, and the depth each kind of file comes back with.
#include "image_support.h"
#include "kit/SECDib.h"
#include "kit/SECImage.h"
#include "support/LibjpegFiles.h"

#include <QFileInfo>
#include <jpeglib.h>
#include <vector>

namespace {

struct ReaderCase {
    const char* file;
    const char* source;
    QImage::Format format;
    int tolerance;
};

const ReaderCase kCases[] = {
    {"rgb_lzw.tif", "colour.png", QImage::Format_RGB32, 0},
    {"palette_packbits.tif", "colour.png", QImage::Format_Indexed8, 0},
    {"grey_deflate.tif", "grey.png", QImage::Format_Grayscale8, 0},
    {"mono_g4.tif", "mono.png", QImage::Format_Mono, 0},
    {"mono_minisblack_g3.tif", "mono.png", QImage::Format_Mono, 0},
    {"rgb_tiled_planar.tif", "colour.png", QImage::Format_RGB32, 0},
    {"rgb16.tif", "colour.png", QImage::Format_RGB32, 0},
    {"blocks.jpg", "blocks.png", QImage::Format_RGB32, 4},
    {"blocks_grey.jpg", "blocks_grey.png", QImage::Format_Grayscale8, 4},
    {"blocks_progressive.jpg", "blocks.png", QImage::Format_RGB32, 4},
    {"blocks_cmyk.jpg", "blocks.png", QImage::Format_RGB32, 6},
    {"mono.bmp", "mono.png", QImage::Format_Mono, 0},
    {"palette4.bmp", "colour.png", QImage::Format_Indexed8, 1}, // see the fixtures' README
    {"palette8.bmp", "colour.png", QImage::Format_Indexed8, 0},
    {"palette8_rle.bmp", "colour.png", QImage::Format_Indexed8, 1},
    {"rgb24.bmp", "colour.png", QImage::Format_RGB32, 0},
    {"rgba32.bmp", "colour.png", QImage::Format_RGB32, 0},
    {"bitfields32.bmp", "colour.png", QImage::Format_RGB32, 0},
    {"mono.pcx", "mono.png", QImage::Format_Mono, 0},
    {"palette8.pcx", "colour.png", QImage::Format_Indexed8, 0},
    {"rgb24.pcx", "colour.png", QImage::Format_RGB32, 0},
    {"palette8.tga", "colour.png", QImage::Format_Indexed8, 0},
    {"grey8_rle.tga", "grey.png", QImage::Format_Grayscale8, 0},
    {"rgb24.tga", "colour.png", QImage::Format_RGB32, 0},
    {"rgb24_topleft.tga", "colour.png", QImage::Format_RGB32, 0},
    {"rgba32_rle.tga", "colour.png", QImage::Format_RGB32, 0},
    // 5 bits per channel, rounded by ImageMagick its own way (off by up to 14).
    {"rgb16.tga", "colour.png", QImage::Format_RGB555, 16},
};

TEST(ImageReaders, DecodeFixturesOfOtherEncodersExactly) {
    for (const ReaderCase& c : kCases) {
        SCOPED_TRACE(c.file);
        auto reader = SECImage::forExtension(QFileInfo(QString::fromLatin1(c.file)).suffix());
        ASSERT_NE(reader, nullptr);
        ASSERT_TRUE(reader->load(imageFixture(c.file))) << qPrintable(reader->errorText());
        EXPECT_EQ(reader->image().format(), c.format);
        const QImage source(imageFixture(c.source));
        ASSERT_FALSE(source.isNull());
        EXPECT_TRUE(samePixels(reader->image(), source, c.tolerance));
    }
}

// libjpeg's own decode of a JPEG, every pixel an opaque QRgb.
std::vector<QRgb> libjpegPixels(const QByteArray& data, QSize* size) {
    std::vector<QRgb> pixels;
    jpeg_decompress_struct info;
    libjpegDecode(data, info, [&](const JSAMPLE* row, int) {
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            const JSAMPLE* p = row + size_t(x) * info.output_components;
            pixels.push_back(info.output_components == 1 ? qRgb(p[0], p[0], p[0])
                                                         : qRgb(p[0], p[1], p[2]));
        }
    });
    *size = QSize(int(info.output_width), int(info.output_height));
    return pixels;
}

// Colour rows decoded straight into the picture's pixel order give libjpeg's own colours,
// in every chroma sampling, progressive and grey files, and in a picture large enough
// for a buffer of its own.
TEST(ImageReaders, JpegPixelsAreLibjpegsOwn) {
    struct Case {
        const char* name;
        QByteArray data;
    };
    const Case cases[] = {
        {"blocks.jpg", imageFixtureBytes("blocks.jpg")},
        {"blocks_progressive.jpg", imageFixtureBytes("blocks_progressive.jpg")},
        {"blocks_grey.jpg", imageFixtureBytes("blocks_grey.jpg")},
        {"4:2:0, odd size", photographJpeg(37, 23, 2, 2)},
        {"4:2:2", photographJpeg(64, 9, 2, 1)},
        {"4:4:4", photographJpeg(15, 16, 1, 1)},
        {"1300 x 900, 4.5 MB decoded", photographJpeg(1300, 900, 2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.data.isEmpty());
        auto reader = SECImage::forExtension(QStringLiteral("jpg"));
        ASSERT_TRUE(reader->loadFromData(c.data)) << qPrintable(reader->errorText());
        const QImage& image = reader->image();
        QSize size;
        const std::vector<QRgb> expected = libjpegPixels(c.data, &size);
        ASSERT_EQ(image.size(), size);
        // A 32-bit pixel is read as stored, so that its top byte must be 0xff as well.
        const bool rgb32 = image.format() == QImage::Format_RGB32;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                ASSERT_EQ(rgb32 ? reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]
                                : image.pixel(x, y),
                          expected[size_t(y) * size.width() + x])
                    << x << "," << y;
    }
}

TEST(ImageReaders, TransparentTiffAreasComeOutWhite) {
    auto reader = SECImage::forExtension(QStringLiteral("tif"));
    ASSERT_TRUE(reader->load(imageFixture("rgba_transparent.tif")))
        << qPrintable(reader->errorText());
    const QImage source(imageFixture("colour.png"));
    ASSERT_EQ(reader->image().size(), source.size());
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            ASSERT_EQ(reader->image().pixel(x, y) & 0xffffff,
                      x < 4 ? 0xffffffu : source.pixel(x, y) & 0xffffff)
                << x << "," << y;
}

TEST(ImageReaders, ExtensionChoosesTheReaderLikeInsertImage) {
    for (const char* ext : {"tif", "TIF", "pcx", "jpg", "Jpg", "tga", "bmp"})
        EXPECT_NE(SECImage::forExtension(QString::fromLatin1(ext)), nullptr) << ext;
    for (const char* ext : {"tiff", "jpeg", "gif", "emf", "png", ""})
        EXPECT_EQ(SECImage::forExtension(QString::fromLatin1(ext)), nullptr) << ext;
}

TEST(ImageReaders, MissingFileNamesTheReason) {
    auto reader = SECImage::forExtension(QStringLiteral("bmp"));
    EXPECT_FALSE(reader->load(imageFixture("no-such-file.bmp")));
    EXPECT_TRUE(reader->image().isNull());
    EXPECT_FALSE(reader->errorText().isEmpty());
}

// RLE4 has no encoder among the fixture tools; this 4 x 2 bitmap is coded by hand.
TEST(ImageReaders, Rle4BitmapFromTheFormatDescription) {
    QByteArray info;
    auto u32 = [&info](quint32 v) {
        for (int i = 0; i < 4; ++i)
            info.append(char(v >> (8 * i)));
    };
    auto u16 = [&info](quint16 v) { info.append(char(v)), info.append(char(v >> 8)); };
    u32(40), u32(4), u32(2), u16(1), u16(4), u32(2), u32(0), u32(0), u32(0), u32(3), u32(0);
    u32(0x000000), u32(0xff0000), u32(0x0000ff); // black, red, blue (as 0x00RRGGBB in BGRx)
    // Bottom row first: a run of 1 (index 1), an absolute run of 3 (2, 2, 1), end of line;
    // then the top row: a delta of 2 to the right, a run of 2 (2, 0), end of bitmap.
    const QByteArray bits = QByteArray::fromHex("0110"
                                                "00032210"
                                                "0000"
                                                "00020200"
                                                "0220"
                                                "0001");
    SECDib dib;
    ASSERT_TRUE(dib.loadFromDib(info, bits)) << qPrintable(dib.errorText());
    const QImage& image = dib.image();
    ASSERT_EQ(image.size(), QSize(4, 2));
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), black = qRgb(0, 0, 0);
    const QRgb bottom[] = {red, blue, blue, red}, top[] = {black, black, blue, black};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(image.pixel(x, 1), bottom[x]) << x;
        EXPECT_EQ(image.pixel(x, 0), top[x]) << x;
    }
}

// Hand-coded 8-bit DIBs with a colour table of two entries (black, white) for width x 1.
QByteArray twoColourDibHeader(quint32 width, quint32 compression) {
    QByteArray info;
    auto u32 = [&info](quint32 v) {
        for (int i = 0; i < 4; ++i)
            info.append(char(v >> (8 * i)));
    };
    auto u16 = [&info](quint16 v) { info.append(char(v)), info.append(char(v >> 8)); };
    u32(40), u32(width), u32(1), u16(1), u16(8), u32(compression), u32(0), u32(0), u32(0);
    u32(2), u32(0);
    u32(0x000000), u32(0xffffff);
    return info;
}

// Without a bits offset the bits follow the colour table as stored (two entries here),
// not a table padded out to 256.
TEST(ImageReaders, BitsWithoutAnOffsetFollowAShortColourTable) {
    const QByteArray info = twoColourDibHeader(4, 0) + QByteArray::fromHex("01000100");
    SECDib dib;
    ASSERT_TRUE(dib.loadFromDib(info, QByteArrayView())) << qPrintable(dib.errorText());
    QByteArray file = QByteArray::fromHex("424d") + QByteArray(12, '\0') + info; // offset 0
    auto reader = SECImage::forExtension(QStringLiteral("bmp"));
    ASSERT_TRUE(reader->loadFromData(file)) << qPrintable(reader->errorText());
    for (const QImage& image : {dib.image(), reader->image()})
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.pixel(x, 0), x % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x;
}

// An RLE8 line of runs far longer than the picture (2.3 G pixels in 18 MB): the pixels
// past the width are dropped without visiting each, and the position does not overflow.
TEST(ImageReaders, RleRunsFarPastTheWidthAreDropped) {
    const QByteArray bits = QByteArray::fromHex("0101") +
                            QByteArray::fromHex("ff00").repeated(9'000'000) +
                            QByteArray::fromHex("0001");
    SECDib dib;
    ASSERT_TRUE(dib.loadFromDib(twoColourDibHeader(1, 1), bits)) << qPrintable(dib.errorText());
    EXPECT_EQ(dib.image().pixel(0, 0), qRgb(255, 255, 255));
}

// Nor has a 16-colour planar PCX: one line of 4 pixels whose indices 1, 2, 4, 8 each set
// one plane's bit, stored as literal bytes.
TEST(ImageReaders, PlanarSixteenColourPcxFromTheFormatDescription) {
    QByteArray file(128, '\0');
    file[0] = 0x0a, file[1] = 5, file[2] = 1, file[3] = 1;
    file[8] = 3; // xmax; ymin, ymax and xmin stay 0
    for (int i = 0; i < 16; ++i)
        file[16 + 3 * i] = char(i * 16), file[18 + 3 * i] = char(255 - i * 16);
    file[65] = 4, file[66] = 2;
    file += QByteArray::fromHex("8000"
                                "4000"
                                "2000"
                                "1000");
    auto reader = SECImage::forExtension(QStringLiteral("pcx"));
    ASSERT_TRUE(reader->loadFromData(file)) << qPrintable(reader->errorText());
    ASSERT_EQ(reader->image().size(), QSize(4, 1));
    EXPECT_EQ(reader->image().format(), QImage::Format_Indexed8);
    const int indices[] = {1, 2, 4, 8};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(reader->image().pixel(x, 0), qRgb(indices[x] * 16, 0, 255 - indices[x] * 16))
            << x;
}

} // namespace
