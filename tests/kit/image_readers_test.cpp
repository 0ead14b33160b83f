// The readers against files written by other encoders: every pixel compared with the
// source picture, and the depth each kind of file comes back with.
#include "image_support.h"
#include "kit/imaging/SECContent.h"
#include "kit/imaging/SECDib.h"
#include "kit/imaging/SECExif.h"
#include "kit/imaging/SECImage.h"
#include "kit/imaging/SECQtImage.h"
#include "support/LibjpegFiles.h"

#include <QFileInfo>
#include <QtEndian>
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
    {"rgb565.bmp", "colour.png", QImage::Format_RGB32, 8},
    {"rgb555.bmp", "colour.png", QImage::Format_RGB32, 8},
    // Through Qt's readers.
    {"colour.gif", "colour.png", QImage::Format_RGB32, 0},
    {"colour.webp", "colour.png", QImage::Format_RGB32, 0},
    {"colour.ppm", "colour.png", QImage::Format_RGB32, 0},
    {"grey.pgm", "grey.png", QImage::Format_Grayscale8, 0},
    {"mono.pbm", "mono.png", QImage::Format_Mono, 0},
    {"blocks.png", "blocks.png", QImage::Format_RGB32, 0},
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

TEST(ImageReaders, ExtensionChoosesTheReaderWithoutRegardToCase) {
    for (const char* ext : {"tif", "TIFF", "pcx", "jpg", "Jpeg", "jpe", "tga", "bmp", "png", "GIF",
                            "webp", "pbm", "pgm", "ppm", "pnm"})
        EXPECT_NE(SECImage::forExtension(QString::fromLatin1(ext)), nullptr) << ext;
    for (const char* ext : {"emf", "pdf", "svg", "txt", ""})
        EXPECT_EQ(SECImage::forExtension(QString::fromLatin1(ext)), nullptr) << ext;
}

// The first bytes choose the reader whatever the name says; Targa, which has no magic
// number, is known by its name; what is no picture is told apart and named.
TEST(ImageReaders, ContentChoosesTheReader) {
    const struct {
        const char* file;
        SECContentKind kind;
    } files[] = {
        {"png_named.tif", SECContentKind::Png}, {"rgb_lzw.tif", SECContentKind::Tiff},
        {"blocks.jpg", SECContentKind::Jpeg},   {"rgb24.bmp", SECContentKind::Bmp},
        {"palette8.pcx", SECContentKind::Pcx},  {"palette8.tga", SECContentKind::Targa},
        {"colour.gif", SECContentKind::Gif},    {"colour.webp", SECContentKind::WebP},
        {"mono.pbm", SECContentKind::Pnm},      {"narrow_text.emf", SECContentKind::Metafile},
        {"colour.ppm", SECContentKind::Pnm},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        EXPECT_EQ(SECContent::identifyFile(imageFixture(f.file)).kind(), f.kind);
    }
    const QByteArray bytes = imageFixtureBytes("png_named.tif");
    auto reader = SECImage::forContent(bytes, QStringLiteral("tif"));
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(reader->loadFromData(bytes)) << qPrintable(reader->errorText());
    EXPECT_TRUE(samePixels(reader->image(), QImage(imageFixture("colour.png"))));

    const struct {
        QByteArray head;
        const char* extension;
        const char* description;
    } others[] = {
        {"%PDF-1.4\n", "tif", "a PDF document"},
        {"<?xml version='1.0'?>\n<!-- logo -->\n<svg xmlns='http://www.w3.org/2000/svg'/>", "png",
         "an SVG drawing"},
        {QByteArray("PK\x03\x04\x14\x00", 6), "jpg", "a ZIP archive"},
        {"Dear customer,\n", "bmp", "a text file"},
        {QByteArray("\x00\x01\x02\x03", 4), "tif", "data of a kind no picture reader knows"},
        {QByteArray(), "png", "an empty file"},
    };
    for (const auto& o : others) {
        SCOPED_TRACE(o.description);
        const SECContent content = SECContent::identify(o.head, QString::fromLatin1(o.extension));
        EXPECT_FALSE(content.isRaster());
        EXPECT_EQ(content.description(), QString::fromLatin1(o.description));
        EXPECT_EQ(SECImage::forContent(o.head, QString::fromLatin1(o.extension)), nullptr);
    }
}

// Alpha in every format is laid on white: the first four columns are wholly transparent,
// the next two half, the rest opaque. GIF's transparent index 0 is the source's black.
TEST(ImageReaders, TransparencyIsLaidOnWhiteInEveryFormat) {
    const QImage source(imageFixture("colour.png"));
    for (const char* file :
         {"rgba_transparent.png", "rgba_transparent.bmp", "rgba_transparent.tga"}) {
        SCOPED_TRACE(file);
        const QByteArray bytes = imageFixtureBytes(file);
        auto reader = SECImage::forContent(bytes, QFileInfo(QString::fromLatin1(file)).suffix());
        ASSERT_NE(reader, nullptr);
        ASSERT_TRUE(reader->loadFromData(bytes)) << qPrintable(reader->errorText());
        const QImage& image = reader->image();
        EXPECT_FALSE(image.hasAlphaChannel());
        ASSERT_EQ(image.size(), source.size());
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const QRgb s = source.pixel(x, y), p = image.pixel(x, y);
                const auto expected = [x](int value) {
                    return x < 4 ? 255 : x < 6 ? value * 128 / 255 + 127 : value;
                };
                ASSERT_NEAR(qRed(p), expected(qRed(s)), 2) << x << "," << y;
                ASSERT_NEAR(qGreen(p), expected(qGreen(s)), 2) << x << "," << y;
                ASSERT_NEAR(qBlue(p), expected(qBlue(s)), 2) << x << "," << y;
            }
    }
    SECQtImage gif;
    ASSERT_TRUE(gif.load(imageFixture("transparent.gif"))) << qPrintable(gif.errorText());
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            ASSERT_EQ(gif.image().pixel(x, y), source.pixel(x, y) == qRgb(0, 0, 0)
                                                   ? qRgb(255, 255, 255)
                                                   : source.pixel(x, y))
                << x << "," << y;
}

// A 32-bit BMP whose fourth bytes are all 0 is opaque, as writers that leave them so mean.
TEST(ImageReaders, ThirtyTwoBitBitmapWithoutAlphaIsOpaque) {
    auto reader = SECImage::forExtension(QStringLiteral("bmp"));
    ASSERT_TRUE(reader->load(imageFixture("rgba32.bmp")));
    QByteArray bytes = imageFixtureBytes("rgba32.bmp");
    const quint32 offBits = qFromLittleEndian<quint32>(bytes.constData() + 10);
    for (qsizetype at = offBits + 3; at < bytes.size(); at += 4)
        bytes[at] = 0;
    ASSERT_TRUE(reader->loadFromData(bytes)) << qPrintable(reader->errorText());
    EXPECT_TRUE(samePixels(reader->image(), QImage(imageFixture("colour.png"))));
}

// 16 bits without bit fields are 5 bits each of red, green and blue.
TEST(ImageReaders, SixteenBitBitmapWithoutBitFieldsIsFiveFiveFive) {
    QByteArray bytes = imageFixtureBytes("rgb555.bmp");
    ASSERT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 30), 3u); // bit fields
    qToLittleEndian<quint32>(0, bytes.data() + 30);
    auto reader = SECImage::forExtension(QStringLiteral("bmp"));
    ASSERT_TRUE(reader->loadFromData(bytes)) << qPrintable(reader->errorText());
    EXPECT_TRUE(samePixels(reader->image(), QImage(imageFixture("colour.png")), 8));
}

// Phone photographs stored turned, with the orientation tag a viewer follows.
TEST(ImageReaders, JpegOrientationTurnsThePhotographUpright) {
    const QImage upright(imageFixture("upright.png"));
    for (const char* file : {"orientation3.jpg", "orientation6.jpg", "orientation8.jpg"}) {
        SCOPED_TRACE(file);
        auto reader = SECImage::forExtension(QStringLiteral("jpg"));
        ASSERT_TRUE(reader->load(imageFixture(file))) << qPrintable(reader->errorText());
        EXPECT_TRUE(samePixels(reader->image(), upright, 6));
    }
}

TEST(ImageReaders, ExifBlocksInBothByteOrders) {
    // IFD0 with orientation 6, resolution 300/1 and 150/1 per centimetre... and a damaged
    // one whose rational lies past the block.
    const auto block = [](bool big, quint32 rationalAt) {
        QByteArray b = QByteArray("Exif\0\0", 6);
        const auto u16 = [&](quint16 v) {
            big ? (b.append(char(v >> 8)), b.append(char(v)))
                : (b.append(char(v)), b.append(char(v >> 8)));
        };
        const auto u32 = [&](quint32 v) {
            for (int i = 0; i < 4; ++i)
                b.append(char(v >> (big ? 24 - 8 * i : 8 * i)));
        };
        b += big ? "MM" : "II";
        u16(42), u32(8);
        u16(4);
        u16(0x0112), u16(3), u32(1), u16(6), u16(0);
        u16(0x011a), u16(5), u32(1), u32(rationalAt);
        u16(0x011b), u16(5), u32(1), u32(rationalAt + 8);
        u16(0x0128), u16(3), u32(1), u16(3), u16(0);
        u32(0);
        u32(300), u32(1), u32(150), u32(1);
        return b;
    };
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big);
        const SECExif exif = SECExif::parse(block(big, 62));
        EXPECT_EQ(exif.orientation, 6);
        EXPECT_EQ(exif.resolution, QSizeF(300 * 2.54, 150 * 2.54));
        const SECExif damaged = SECExif::parse(block(big, 4000));
        EXPECT_EQ(damaged.orientation, 6);
        EXPECT_TRUE(damaged.resolution.isEmpty());
    }
    EXPECT_EQ(SECExif::parse(QByteArrayView("Exif\0\0MM", 8)).orientation, 1);
}

// The resolution a file declares, for the picture to be placed at its physical size.
TEST(ImageReaders, ResolutionAsTheFileDeclaresIt) {
    const struct {
        const char* file;
        QSizeF dotsPerInch; // empty: none declared
    } files[] = {
        {"fax_204x98.tif", {204, 98}},
        {"scan_300dpi.png", {300, 300}},
        {"rgb24.bmp", {96, 96}}, // Pillow's default
        {"rgb_lzw.tif", {}},     // resolution 1 with no unit
        {"colour.png", {}},
        {"blocks.jpg", {}},
        {"palette8.tga", {}},
        {"orientation6.jpg", {}}, // an EXIF block without resolution tags
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const QByteArray bytes = imageFixtureBytes(f.file);
        auto reader = SECImage::forContent(bytes, QFileInfo(QString::fromLatin1(f.file)).suffix());
        ASSERT_TRUE(reader->loadFromData(bytes)) << qPrintable(reader->errorText());
        // Per metre in PNG and BMP: 3780 is 96.01 per inch.
        EXPECT_NEAR(reader->resolution().width(), f.dotsPerInch.width(), 0.05);
        EXPECT_NEAR(reader->resolution().height(), f.dotsPerInch.height(), 0.05);
    }
}

// A PNG that declares more pixels than the kit takes is refused from its header.
TEST(ImageReaders, HugePngIsRefusedBeforeDecoding) {
    QByteArray png = imageFixtureBytes("blocks.png");
    qToBigEndian<quint32>(60000, png.data() + 16);
    qToBigEndian<quint32>(60000, png.data() + 20);
    // The header chunk's CRC over its type and data, made again for the new size.
    quint32 crc = 0xffffffffu;
    for (int i = 12; i < 12 + 4 + 13; ++i) {
        crc ^= uchar(png[i]);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
    }
    qToBigEndian<quint32>(~crc, png.data() + 29);
    SECQtImage reader;
    EXPECT_FALSE(reader.loadFromData(png));
    EXPECT_TRUE(reader.errorText().contains(QLatin1String("too large")))
        << qPrintable(reader.errorText());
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

// Four colours in two bits of one plane, and eight in one bit of three planes, from the
// header's palette: one line of 4 pixels with indices 0 to 3, and 1, 2, 4, 7.
TEST(ImageReaders, FourAndEightColourPcxFromTheFormatDescription) {
    const struct {
        int bits, planes;
        QByteArray line;
        int indices[4];
    } cases[] = {
        {2, 1, QByteArray::fromHex("1b00"), {0, 1, 2, 3}},
        {1,
         3,
         QByteArray::fromHex("9000"
                             "5000"
                             "3000"),
         {1, 2, 4, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planes);
        QByteArray file(128, '\0');
        file[0] = 0x0a, file[1] = 5, file[2] = 1, file[3] = char(c.bits);
        file[8] = 3;
        for (int i = 0; i < 16; ++i)
            file[16 + 3 * i] = char(i * 16), file[18 + 3 * i] = char(255 - i * 16);
        file[65] = char(c.planes), file[66] = 2;
        file += c.line;
        auto reader = SECImage::forContent(file, QString());
        ASSERT_NE(reader, nullptr);
        ASSERT_TRUE(reader->loadFromData(file)) << qPrintable(reader->errorText());
        ASSERT_EQ(reader->image().size(), QSize(4, 1));
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(reader->image().pixel(x, 0),
                      qRgb(c.indices[x] * 16, 0, 255 - c.indices[x] * 16))
                << x;
    }
}

} // namespace
