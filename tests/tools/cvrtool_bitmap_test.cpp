// cvrtool bitmap from the outside: a picture read by its content, made black and white by
// the designer's rule or the options, written as the bilevel TIFF at its physical size,
// with the size printed; unreadable files (cut-off ones among them) named with the reason
// and exit status 1.
#include "kit/image_support.h"
#include "kit/imaging/MonoBitmap.h"
#include "kit/imaging/SECTiff.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct ToolRun {
    int status;
    QString errors;
    QString output;
};

ToolRun cvrtool(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(QUILLARD_BINARY_DIR "/tools/cvrtool"),
                  QStringList{QStringLiteral("bitmap")} + args);
    if (!process.waitForFinished(30000))
        return {-1, QStringLiteral("did not finish"), QString()};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError()),
            QString::fromLocal8Bit(process.readAllStandardOutput())};
}

CMonoBitmap readBack(const QString& path) {
    SECTiff tiff;
    return tiff.load(path) ? CMonoBitmap::fromImage(tiff.image()) : CMonoBitmap();
}

// A copy of a BMP fixture without its resolution (Pillow writes 96 dpi), so that it is
// written one pixel per pixel.
QString withoutResolution(const QTemporaryDir& dir, const char* file) {
    QByteArray bytes = imageFixtureBytes(file);
    bytes.replace(38, 8, QByteArray(8, '\0'));
    const QString path = dir.filePath(QStringLiteral("plain_") + QString::fromLatin1(file));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return QString();
    return path;
}

TEST(CvrtoolBitmap, WhitensEveryPictureDeeperThanOneBit) {
    const QImage source(imageFixture("colour.png"));
    QTemporaryDir dir;
    // Palette pictures follow the same rule as true-colour ones; a PNG is read too.
    for (const QString& in : {withoutResolution(dir, "rgb24.bmp"), imageFixture("rgb_lzw.tif"),
                              withoutResolution(dir, "palette8.bmp"), imageFixture("palette8.tga"),
                              imageFixture("colour.png")}) {
        SCOPED_TRACE(qPrintable(in));
        const QString out = dir.filePath(QFileInfo(in).fileName() + QStringLiteral(".tif"));
        const ToolRun run = cvrtool({in, out});
        ASSERT_EQ(run.status, 0) << qPrintable(run.errors);
        const CMonoBitmap bitmap = readBack(out);
        ASSERT_EQ(bitmap.size(), source.size());
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const QRgb p = source.pixel(x, y);
                const bool white = qRed(p) > 128 && qGreen(p) > 128 && qBlue(p) > 128;
                ASSERT_EQ(bitmap.isBlack(x, y), !white) << x << "," << y;
            }
    }
}

TEST(CvrtoolBitmap, DitherShadesAGreyAsADensityOfDots) {
    // A mid grey: the threshold makes it solid black, the dither about half black.
    QImage grey(64, 32, QImage::Format_RGB32);
    // 128 is the highest grey that still turns black, because white needs more than 128 in each
    // channel.
    grey.fill(qRgb(128, 128, 128));
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("grey.bmp"));
    ASSERT_TRUE(grey.save(in, "BMP"));
    const QString plain = dir.filePath(QStringLiteral("plain.tif"));
    const QString dithered = dir.filePath(QStringLiteral("dithered.tif"));
    ASSERT_EQ(cvrtool({in, plain}).status, 0);
    const ToolRun run = cvrtool({QStringLiteral("--dither"), in, dithered});
    ASSERT_EQ(run.status, 0) << qPrintable(run.errors);
    // Of the 2048 pixels, the tolerance of 0.05 accepts 922 to 1126 black ones.
    const auto blackShare = [](const CMonoBitmap& bitmap) {
        int black = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                black += bitmap.isBlack(x, y) ? 1 : 0;
        return double(black) / (bitmap.width() * bitmap.height());
    };
    EXPECT_EQ(blackShare(readBack(plain)), 1.0);
    EXPECT_NEAR(blackShare(readBack(dithered)), 0.5, 0.05);
    EXPECT_EQ(cvrtool({QStringLiteral("--dither"), in}).status, 2);
}

// The options of the Prepare Picture dialog, the size at the declared resolution, and
// the size printed.
TEST(CvrtoolBitmap, OptionsAndPhysicalSize) {
    QTemporaryDir dir;
    // Four greys and a 1-bit logo whose light colour is not pure white.
    QImage greys(4, 1, QImage::Format_RGB32);
    const int values[] = {60, 100, 150, 230};
    for (int x = 0; x < 4; ++x)
        greys.setPixel(x, 0, qRgb(values[x], values[x], values[x]));
    greys.setDotsPerMeterX(7874), greys.setDotsPerMeterY(7874); // 200 dpi
    const QString greysPath = dir.filePath(QStringLiteral("greys.png"));
    ASSERT_TRUE(greys.save(greysPath));
    QImage logo(2, 1, QImage::Format_Mono);
    logo.setColorTable({qRgb(230, 230, 230), qRgb(0, 0, 96)});
    logo.setPixel(0, 0, 0);
    logo.setPixel(1, 0, 1);
    logo.setDotsPerMeterX(7874), logo.setDotsPerMeterY(7874);
    const QString logoPath = dir.filePath(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(logo.save(logoPath, "BMP"));
    const QString out = dir.filePath(QStringLiteral("out.tif"));
    const struct {
        QStringList options;
        QString in;
        std::vector<bool> black;
    } cases[] = {
        {{}, greysPath, {true, true, false, false}},
        {{QStringLiteral("--threshold"), QStringLiteral("200")},
         greysPath,
         {true, true, true, false}},
        {{QStringLiteral("--invert")}, greysPath, {false, false, true, true}},
        {{}, logoPath, {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.options.join(QLatin1Char(' ')) + QLatin1Char(' ') + c.in));
        const ToolRun run = cvrtool(c.options + QStringList{c.in, out});
        ASSERT_EQ(run.status, 0) << qPrintable(run.errors);
        const CMonoBitmap bitmap = readBack(out);
        ASSERT_EQ(bitmap.width(), int(c.black.size()));
        for (int x = 0; x < bitmap.width(); ++x)
            EXPECT_EQ(bitmap.isBlack(x, 0), c.black[x]) << x;
    }
    // A fax page at 204 × 98 dpi, one inch square, becomes 200 × 200 pixels.
    const ToolRun fax = cvrtool({imageFixture("fax_204x98.tif"), out});
    ASSERT_EQ(fax.status, 0) << qPrintable(fax.errors);
    EXPECT_EQ(readBack(out).size(), QSize(200, 200));
    EXPECT_EQ(fax.output,
              out + QStringLiteral(": 200 x 200 pixels, 1.00 x 1.00 inches at 200 dpi\n"));
    for (const QStringList& wrong :
         {QStringList{QStringLiteral("--threshold"), QStringLiteral("0"), greysPath, out},
          QStringList{QStringLiteral("--threshold"), QStringLiteral("255"), greysPath, out},
          QStringList{QStringLiteral("--threshold"), QStringLiteral("12x"), greysPath, out},
          QStringList{greysPath, out, QStringLiteral("--threshold")}}) {
        SCOPED_TRACE(qPrintable(wrong.join(QLatin1Char(' '))));
        const ToolRun run = cvrtool(wrong);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.errors.contains(QLatin1String("--threshold takes a number from 1 to 254")))
            << qPrintable(run.errors);
    }
}

TEST(CvrtoolBitmap, UnreadableInputIsNamedWithTheReason) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // The G4 strip's byte count (tag 279, one long: 44) cut to 20: the coded rows end
    // before the last row, inside a file whose structure is whole.
    QByteArray g4 = imageFixtureBytes("mono_g4.tif");
    const QByteArray stripBytes("\x17\x01\x04\x00\x01\x00\x00\x00\x2c\x00\x00\x00", 12);
    const qsizetype at = g4.indexOf(stripBytes);
    ASSERT_GE(at, 0);
    g4[at + 8] = 20;
    const QByteArray jpeg = imageFixtureBytes("blocks.jpg");
    const QString out = dir.filePath(QStringLiteral("out.tif"));
    for (const QString& in :
         {write("cut.bmp", imageFixtureBytes("rgb24.bmp").left(60)),
          write("cut.jpg", jpeg.left(jpeg.size() * 3 / 4)), write("short_g4.tif", g4),
          dir.filePath(QStringLiteral("missing.tga")), write("notes.png", "no picture\n")}) {
        SCOPED_TRACE(qPrintable(in));
        const ToolRun run = cvrtool({in, out});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.errors.startsWith(QStringLiteral("cvrtool: ") + in + QStringLiteral(": ")))
            << qPrintable(run.errors);
        EXPECT_GT(run.errors.size(), in.size() + 12) << "no reason given";
        EXPECT_FALSE(QFile::exists(out));
    }
    EXPECT_EQ(cvrtool({imageFixture("rgb24.bmp")}).status, 2);
}

} // namespace
