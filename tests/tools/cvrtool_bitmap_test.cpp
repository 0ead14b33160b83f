// cvrtool bitmap from the outside: a picture read by its extension, whitened on 32 bits,
// written as the bilevel TIFF; unreadable files (cut-off ones among them) named with the
// reason and exit status 1.
#include "kit/MonoBitmap.h"
#include "kit/SECTiff.h"
#include "kit/image_support.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct ToolRun {
    int status;
    QString errors;
};

ToolRun cvrtool(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(QUILLARD_BINARY_DIR "/tools/cvrtool"),
                  QStringList{QStringLiteral("bitmap")} + args);
    if (!process.waitForFinished(30000))
        return {-1, QStringLiteral("did not finish")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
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
    grey.fill(qRgb(128, 128, 128));
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("grey.bmp"));
    ASSERT_TRUE(grey.save(in, "BMP"));
    const QString plain = dir.filePath(QStringLiteral("plain.tif"));
    const QString dithered = dir.filePath(QStringLiteral("dithered.tif"));
    ASSERT_EQ(cvrtool({in, plain}).status, 0);
    const ToolRun run = cvrtool({QStringLiteral("--dither"), in, dithered});
    ASSERT_EQ(run.status, 0) << qPrintable(run.errors);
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
