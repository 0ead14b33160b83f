// Icons drawn from SVG files when first shown: which file draws which size, and the
// styled looks of the other modes.
#include "canvas/SvgFileIcon.h"
#include "support/ScratchFolder.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// The square is a single flat colour, so a pixel of the drawn icon tells which file it came from.
// The QFile closes when the function returns, which writes the data out before the path is used.
// The open is checked with EXPECT because gtest's ASSERT macros need a void function.
QString SquareFile(const ScratchFolder& folder, const char* name, const char* colour) {
    const QString path = QString::fromStdString(folder.file(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                          "<rect width='10' height='10' fill='") +
               colour + "'/></svg>");
    return path;
}

QRgb Centre(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

// The large file is listed first, so the pick has to follow the sizes and not the order of the
// list. Size 24 is too big for the 16-pixel file and takes the 32-pixel one, in blue; 64 is above
// both and falls back to the largest.
TEST(SvgFileIcon, EachSizeIsDrawnFromTheNearestFileAtOrAboveIt) {
    const ScratchFolder folder;
    const QIcon icon = svgFileIcon({{SquareFile(folder, "large.svg", "#0000ff"), QSize(32, 32)},
                                    {SquareFile(folder, "small.svg", "#ff0000"), QSize(16, 16)}});
    const struct {
        int size;
        QRgb colour;
    } cases[] = {{16, qRgb(255, 0, 0)},
                 {12, qRgb(255, 0, 0)},
                 {24, qRgb(0, 0, 255)},
                 {32, qRgb(0, 0, 255)},
                 {64, qRgb(0, 0, 255)}};
    for (const auto& c : cases) {
        const QPixmap pixmap = icon.pixmap(QSize(c.size, c.size));
        EXPECT_EQ(pixmap.size(), QSize(c.size, c.size)) << c.size;
        EXPECT_EQ(Centre(pixmap), c.colour) << c.size;
    }
    // Twice the density: twice the pixels, from the file for the pixels drawn.
    const QPixmap dense = icon.pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(dense.size(), QSize(32, 32));
    EXPECT_EQ(Centre(dense), qRgb(0, 0, 255));
}

TEST(SvgFileIcon, DisabledLookIsTheStylesAndAMissingFileDrawsNothing) {
    const ScratchFolder folder;
    // An empty QSize gives the file no size of its own; it still has to serve a request for 24
    // pixels.
    const QIcon icon = svgFileIcon({{SquareFile(folder, "any.svg", "#0000ff"), QSize()}});
    // The disabled colour depends on the style, so the test asks just that it is not the file's
    // plain blue.
    EXPECT_NE(Centre(icon.pixmap(QSize(24, 24), QIcon::Disabled)), qRgb(0, 0, 255));
    EXPECT_EQ(Centre(icon.pixmap(QSize(24, 24))), qRgb(0, 0, 255));

    const QIcon missing = svgFileIcon({{QString::fromStdString(folder.file("none.svg")), QSize()}});
    EXPECT_EQ(qAlpha(Centre(missing.pixmap(QSize(24, 24)))), 0);
}

} // namespace
