// The 1-bit bitmap: layout, AND stamping and stretching (checked against a pixel-by-pixel
// model on many shapes and offsets), the monochrome conversion and the display image.
#include "kit/imaging/MonoBitmap.h"

#include <QPainter>
#include <QTransform>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace {

// Makes about one pixel in three black, drawing one number per pixel row by row. The generator is
// passed by reference, so each bitmap moves it on and changes what later draws give.
CMonoBitmap randomBitmap(std::mt19937& random, int width, int height) {
    CMonoBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setBlack(x, y, random() % 3 == 0);
    return bitmap;
}

// Pixel-by-pixel AND of the nearest source pixels; for shrinking, any black pixel of
// the covered block wins. Written for clarity, not speed.
void modelStretchAnd(CMonoBitmap& dest, const CMonoBitmap& source, const QRect& target,
                     const QRect& clip) {
    // Walks the destination rather than the target, so a target that hangs over an edge never
    // leads to a write outside.
    for (int y = 0; y < dest.height(); ++y)
        for (int x = 0; x < dest.width(); ++x) {
            if (!target.contains(x, y) || !clip.contains(x, y))
                continue;
            const int tx = x - target.left(), ty = y - target.top();
            // Target column tx covers the source columns from tx * sw / tw up to, but not
            // including, (tx + 1) * sw / tw, rounded down. Shrinking 100 to 10, column 5 covers 50
            // to 59. As tx is below the target's width, the block stays inside the source. The
            // products are taken in 64 bits so that they cannot overflow.
            const int sx0 = int(qint64(tx) * source.width() / target.width());
            // Enlarging can make both ends equal: from 2 to 8 pixels, column 1 gives 0 and 0. The
            // maximum keeps one source pixel in the block, otherwise the column would stay white.
            const int sx1 =
                std::max<int>(sx0 + 1, int(qint64(tx + 1) * source.width() / target.width()));
            const int sy0 = int(qint64(ty) * source.height() / target.height());
            const int sy1 =
                std::max<int>(sy0 + 1, int(qint64(ty + 1) * source.height() / target.height()));
            bool black = false;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx)
                    black = black || source.isBlack(sx, sy);
            // White source pixels change nothing, which is what AND does when black is the zero
            // bit.
            if (black)
                dest.setBlack(x, y, true);
        }
}

TEST(MonoBitmap, RowsArePaddedTo32BitsAndStartWhite) {
    // Rows take whole 32-bit words: 33 pixels need two words, 8 bytes, and 1700 pixels need 54
    // words, 216 bytes.
    for (auto [width, bytes] : {std::pair{1, 4}, {32, 4}, {33, 8}, {1700, 216}}) {
        CMonoBitmap bitmap(width, 3);
        EXPECT_EQ(bitmap.bytesPerLine(), bytes) << width;
        EXPECT_FALSE(bitmap.isBlack(width - 1, 2));
    }
    EXPECT_TRUE(CMonoBitmap(0, 5).isNull());
    EXPECT_TRUE(CMonoBitmap(-1, 5).isNull());
    // This size has 2^32 pixels, more than a 32-bit int can count, and must give a null bitmap
    // rather than a wrapped size.
    EXPECT_TRUE(CMonoBitmap(65536, 65536).isNull());
}

TEST(MonoBitmap, ZeroBitsAreBlackAndOutsideIsWhite) {
    CMonoBitmap bitmap(10, 2);
    bitmap.setBlack(0, 0, true);
    bitmap.setBlack(9, 1, true);
    // The leftmost pixel is the top bit of its byte, so 0x7f means that pixel 0 alone is black
    // among the first eight.
    EXPECT_EQ(bitmap.scanLine(0)[0], 0x7f);
    // Pixel 9 lies in byte 9 >> 3 = 1 under the mask 0x80 >> (9 & 7) = 0x40.
    EXPECT_EQ(bitmap.scanLine(1)[1] & 0x40, 0);
    bitmap.setBlack(-1, 0, true);
    // Column 10 falls in the padding of the 4-byte row, so the bound is the width and not the
    // memory the row takes.
    bitmap.setBlack(10, 1, true);
    EXPECT_FALSE(bitmap.isBlack(-1, 0));
    EXPECT_FALSE(bitmap.isBlack(10, 1));
}

TEST(MonoBitmap, FillCopyAndStampMatchThePixelModel) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Narrow rows go byte by byte, wide ones sixteen bytes at a time.
        const int widest = round % 2 ? 70 : 400;
        const int w = 1 + int(random() % widest), h = 1 + int(random() % 6);
        CMonoBitmap dest = randomBitmap(random, w, h);
        const CMonoBitmap source =
            randomBitmap(random, 1 + int(random() % widest), 1 + int(random() % 6));
        const QPoint at(int(random() % (widest + 20)) - 30, int(random() % 8) - 3);
        CMonoBitmap expected = dest;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                if (source.isBlack(x, y))
                    expected.setBlack(x + at.x(), y + at.y(), true);
        dest.andStamp(source, at);
        ASSERT_EQ(dest, expected) << "stamp at " << at.x() << "," << at.y();

        const QRect area(int(random() % 80) - 10, int(random() % 8) - 2, int(random() % 60),
                         int(random() % 5) + 1);
        CMonoBitmap copied = dest.copy(area);
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                ASSERT_EQ(copied.isBlack(x, y), dest.isBlack(x + area.left(), y + area.top()));

        const bool black = random() % 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (area.contains(x, y))
                    expected.setBlack(x, y, black);
        dest.fillRect(area, black);
        ASSERT_EQ(dest, expected) << "fill";
    }
}

// Grey pictures, half white or nearly all white (long white runs are passed over whole),
// with grey levels near white (254 must darken) and dark pixels, stamped by whole bytes
// and bit by bit at every alignment.
TEST(MonoBitmap, GreyStampMatchesThePixelModel) {
    std::mt19937 random(11);
    const uchar levels[] = {255, 255, 255, 254, 128, 0};
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        CMonoBitmap dest = randomBitmap(random, 1 + int(random() % 90), 1 + int(random() % 6));
        QImage grey(1 + int(random() % 90), 1 + int(random() % 6), QImage::Format_Grayscale8);
        const bool sparse = round % 2;
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x)
                grey.scanLine(y)[x] = sparse && random() % 40 && x != grey.width() - 1
                                          ? 255
                                          : levels[random() % std::size(levels)];
        const QRect area(int(random() % 20) - 5, int(random() % 4) - 1, int(random() % 90),
                         int(random() % 6) + 1);
        const QPoint at(int(random() % 100) - 20, int(random() % 8) - 3);
        CMonoBitmap expected = dest;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (grey.rect().contains(x, y) && grey.scanLine(y)[x] != 255)
                    expected.setBlack(x - area.left() + at.x(), y - area.top() + at.y(), true);
        dest.andStampGrey(grey, area, at);
        ASSERT_EQ(dest, expected) << "area " << area.x() << "," << area.y() << " at " << at.x()
                                  << "," << at.y();
    }
}

TEST(MonoBitmap, StretchAndMatchesThePixelModel) {
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        CMonoBitmap dest = randomBitmap(random, 40, 30);
        // Three in four pixels are reset, which leaves about 1/3 * 1/4 = 1/12 of them black.
        for (int y = 0; y < 30; ++y) // mostly white, so that AND shows
            for (int x = 0; x < 40; ++x)
                if (random() % 4)
                    dest.setBlack(x, y, false);
        const CMonoBitmap source =
            randomBitmap(random, 1 + int(random() % 50), 1 + int(random() % 40));
        // Sides up to 60 by 50 against sources up to 50 by 40 give enlarging and shrinking, often
        // one on each axis, with targets that start up to 10 pixels outside.
        QRect target(int(random() % 50) - 10, int(random() % 40) - 10, 1 + int(random() % 60),
                     1 + int(random() % 50));
        if (round % 4 == 0) // one to one, as when a moved image's old place is repainted
            target.setSize(source.size());
        // Two rounds in three use the whole destination; the others draw a clip that may be empty
        // or run over the edge. Rounds divisible by 12 combine such a clip with the one-to-one
        // size.
        const QRect clip = round % 3 ? dest.rect()
                                     : QRect(int(random() % 40), int(random() % 30),
                                             int(random() % 30), int(random() % 20));
        CMonoBitmap expected = dest;
        modelStretchAnd(expected, source, target, clip);
        dest.stretchAnd(source, target, clip);
        ASSERT_EQ(dest, expected);
    }
}

// Wide rows, where whole bytes of the source and the destination meet at every bit
// offset: the scales of a page (a background doubled, a 1704-pixel file onto 1700, odd
// ratios both ways, one axis up and the other down), near one to one both ways, exact
// enlargements of 1× to 9×
// and one-to-one stamps at every bit offset, then random wide shapes and clips; each
// source also scaled to its target's size.
TEST(MonoBitmap, StretchAndOfWideRowsMatchesThePixelModel) {
    struct Case {
        QSize source;
        QRect target;
        QRect clip;
    };
    const QRect all(-100000, -100000, 200000, 200000);
    std::vector<Case> cases = {
        {{850, 6}, {0, 0, 1700, 12}, all},
        {{1704, 5}, {0, 0, 1700, 5}, all},
        {{1000, 4}, {3, 0, 1697, 7}, all},
        {{1700, 9}, {-5, -2, 1213, 4}, all},
        {{37, 3}, {11, 1, 1650, 2}, all},
        {{3000, 3}, {2, 0, 41, 5}, all},
        {{850, 8}, {0, 0, 1700, 16}, {333, 3, 901, 9}},
        {{1704, 4}, {-900, 0, 2600, 4}, {7, 0, 1500, 4}},
        // Exact enlargements, byte-aligned and not, clipped, partly outside.
        {{850, 6}, {-3, 1, 1700, 12}, {5, 2, 1689, 7}},
        {{567, 4}, {5, 0, 1701, 8}, all},
        {{567, 3}, {-700, -1, 1701, 9}, {13, 0, 977, 12}},
        {{425, 3}, {0, 0, 1700, 12}, all},
        {{425, 5}, {-13, -2, 1700, 20}, {100, 2, 1207, 5}},
        {{213, 2}, {1, 0, 1704, 4}, all},
        {{1700, 6}, {0, 0, 1700, 12}, {9, 1, 1600, 11}},
        // Near one to one, each way: files a few pixels wider than their place, and back.
        {{304, 3}, {3, 0, 300, 3}, all},
        {{1704, 3}, {-6, 1, 1700, 4}, {9, 0, 1400, 3}},
        {{1650, 4}, {7, 0, 1700, 9}, all},
        {{300, 5}, {1, 0, 304, 5}, all},
        {{1700, 2}, {-3, 0, 1745, 2}, {0, 0, 1601, 2}},
        // One to one, stamped at every bit offset.
        {{1693, 5}, {3, 1, 1693, 5}, all},
        {{1704, 4}, {-5, -1, 1704, 4}, {6, 0, 1601, 12}},
    };
    std::mt19937 random(23);
    for (int round = 0; round < 60; ++round) {
        const QSize source(1 + int(random() % 700), 1 + int(random() % 5));
        const QRect target(int(random() % 200) - 100, int(random() % 6) - 2,
                           1 + int(random() % 900), 1 + int(random() % 9));
        const QRect clip = round % 2 ? all
                                     : QRect(int(random() % 800), int(random() % 6),
                                             int(random() % 800), int(random() % 8));
        cases.push_back({source, target, clip});
    }
    for (int round = 0; round < 60; ++round) { // random exact enlargements, 1× to 9×
        const QSize source(1 + int(random() % 400), 1 + int(random() % 5));
        const int times = 1 + int(random() % 9);
        const QRect target(int(random() % 200) - 100, int(random() % 6) - 2, source.width() * times,
                           1 + int(random() % 12));
        const QRect clip = round % 2 ? all
                                     : QRect(int(random() % 800), int(random() % 6),
                                             int(random() % 900), int(random() % 8));
        cases.push_back({source, target, clip});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.source.width() << "x" << c.source.height() << " to " << c.target.x()
                     << "," << c.target.y() << " " << c.target.width() << "x" << c.target.height());
        CMonoBitmap source = randomBitmap(random, c.source.width(), c.source.height());
        for (int y = 0; y < source.height(); ++y) // row padding is no part of the picture
            for (int x = source.width(); x < source.bytesPerLine() * 8; ++x)
                source.scanLine(y)[x >> 3] &= uchar(~(0x80 >> (x & 7)));
        CMonoBitmap dest = randomBitmap(random, 1700, 12);
        for (int y = 0; y < dest.height(); ++y) // mostly white, so that AND shows
            for (int x = 0; x < dest.width(); ++x)
                if (random() % 4)
                    dest.setBlack(x, y, false);
        CMonoBitmap expected = dest;
        modelStretchAnd(expected, source, c.target, c.clip);
        dest.stretchAnd(source, c.target, c.clip);
        ASSERT_EQ(dest, expected);

        CMonoBitmap expectedScaled(c.target.size());
        modelStretchAnd(expectedScaled, source, expectedScaled.rect(), all);
        ASSERT_EQ(source.scaled(c.target.width(), c.target.height()), expectedScaled);
        // Stretched over a buffer of that size holding other pixels, and over one that a
        // copy shares (which keeps its pixels).
        CMonoBitmap reused = randomBitmap(random, c.target.width(), c.target.height());
        const CMonoBitmap before = reused;
        const CMonoBitmap pixelsBefore = before.copy(before.rect());
        reused.assignScaled(source);
        ASSERT_EQ(reused, expectedScaled) << "over a shared buffer";
        ASSERT_EQ(before, pixelsBefore);
        CMonoBitmap own = before;
        own.scanLine(0); // its own buffer now
        own.assignScaled(source);
        ASSERT_EQ(own, expectedScaled) << "over its own buffer";
    }
}

TEST(MonoBitmap, WhiteNeverCoversAndShrinkingKeepsThinLines) {
    CMonoBitmap page(20, 20);
    // Covers columns and rows 5 to 14, so the two pixels checked below are opposite corners of the
    // square.
    page.fillRect(QRect(5, 5, 10, 10), true);
    page.stretchAnd(CMonoBitmap(3, 3), page.rect()); // all white, stretched everywhere
    EXPECT_TRUE(page.isBlack(5, 5));
    EXPECT_TRUE(page.isBlack(14, 14));

    CMonoBitmap line(100, 100);
    line.fillRect(QRect(57, 0, 1, 100), true); // a one-pixel vertical line
    // Each small pixel covers a 10 by 10 block, and column 57 lies in block 5, columns 50 to 59.
    // Taking just the first pixel of a block would look at column 50 and lose the line.
    const CMonoBitmap small = line.scaled(10, 10);
    for (int y = 0; y < 10; ++y)
        EXPECT_TRUE(small.isBlack(5, y)) << y;
    EXPECT_FALSE(small.isBlack(4, 0));
}

TEST(MonoBitmap, ScaledToFileWidthRepeatsPixels) {
    CMonoBitmap source(2, 1);
    source.setBlack(1, 0, true);
    // Column x takes source column x * 2 / 8, so 0 to 3 repeat the white pixel and 4 to 7 the
    // black one; both rows come from the single source row.
    const CMonoBitmap wide = source.scaled(8, 2);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(wide.isBlack(x, 0), x >= 4) << x;
        EXPECT_EQ(wide.isBlack(x, 1), x >= 4) << x;
    }
}

TEST(MonoBitmap, OnlyPureWhiteBecomesWhite) {
    struct Case {
        QRgb colour;
        bool black;
    };
    // Half-transparent black over white comes to about 127 and so counts as black, while white
    // over white stays 255 at any alpha.
    const Case cases[] = {
        {qRgb(255, 255, 255), false},
        {qRgb(254, 255, 255), true},
        {qRgb(255, 255, 254), true},
        {qRgb(200, 129, 129), true},
        {qRgb(0, 0, 0), true},
        // Pixels with alpha count as composed over white.
        {qRgba(255, 255, 255, 0), false},
        {qRgba(0, 0, 0, 0), false},
        {qRgba(0, 0, 0, 128), true},
        {qRgba(255, 255, 255, 128), false},
    };
    QImage rgb(int(std::size(cases)), 1, QImage::Format_ARGB32);
    for (int i = 0; i < int(std::size(cases)); ++i)
        rgb.setPixel(i, 0, cases[i].colour);
    // The formats store the same pixels differently: premultiplied, white at alpha 128 has colour
    // values of 128, so a test of the stored values alone would call it black.
    for (QImage::Format format :
         {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA8888}) {
        const CMonoBitmap bitmap = CMonoBitmap::fromImage(rgb.convertToFormat(format));
        for (int i = 0; i < int(std::size(cases)); ++i)
            EXPECT_EQ(bitmap.isBlack(i, 0), cases[i].black) << i << " format " << format;
    }

    // Indexed pictures decide by their colour table, whatever the index.
    QImage indexed(3, 1, QImage::Format_Indexed8);
    // Index 1 is a near-white that still has to become black, and white stands at index 0, so
    // neither the index nor rough brightness gives the right answer.
    indexed.setColorTable({qRgb(255, 255, 255), qRgb(250, 250, 250), qRgb(0, 0, 0)});
    for (int i = 0; i < 3; ++i)
        indexed.setPixel(i, 0, uint(i));
    CMonoBitmap fromIndexed = CMonoBitmap::fromImage(indexed);
    EXPECT_FALSE(fromIndexed.isBlack(0, 0));
    EXPECT_TRUE(fromIndexed.isBlack(1, 0));
    EXPECT_TRUE(fromIndexed.isBlack(2, 0));

    // Two pixels each: the first white, the second black.
    QImage inverted(2, 1, QImage::Format_Mono); // index 0 is white in this file
    // This is the reverse of the bitmap's own layout, where a zero bit is black. Taking over the
    // bits without looking at the table would swap the two colours.
    inverted.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    inverted.setPixel(0, 0, 0);
    inverted.setPixel(1, 0, 1);
    QImage opaque(2, 1, QImage::Format_RGB888);
    opaque.setPixel(0, 0, qRgb(255, 255, 255));
    // Green alone is one below full, so all three channels have to be looked at.
    opaque.setPixel(1, 0, qRgb(255, 254, 255));
    QImage grey(2, 1, QImage::Format_Grayscale8);
    grey.setPixel(0, 0, qRgb(255, 255, 255));
    grey.setPixel(1, 0, qRgb(254, 254, 254));
    for (const QImage& image : {inverted, opaque, grey}) {
        const CMonoBitmap bitmap = CMonoBitmap::fromImage(image);
        EXPECT_FALSE(bitmap.isBlack(0, 0)) << "format " << image.format();
        EXPECT_TRUE(bitmap.isBlack(1, 0)) << "format " << image.format();
    }
}

TEST(MonoBitmap, DisplayImageIsMonoWithBlackAtIndexZero) {
    // At 37 pixels a row runs into a second 32-bit word, and the black pixel is the last of the
    // last row, where a wrong row length would show.
    CMonoBitmap bitmap(37, 2);
    bitmap.setBlack(36, 1, true);
    const QImage image = bitmap.toImage();
    ASSERT_EQ(image.format(), QImage::Format_Mono);
    EXPECT_EQ(image.pixel(36, 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(35, 1), qRgb(255, 255, 255));
    EXPECT_EQ(CMonoBitmap::fromImage(image), bitmap);
    EXPECT_TRUE(CMonoBitmap().toImage().isNull());
}

TEST(MonoBitmap, CopiesShareUntilWritten) {
    CMonoBitmap a(16, 16);
    CMonoBitmap b = a;
    // The write has to give b its own pixels first; otherwise the change would show through a.
    b.setBlack(3, 3, true);
    EXPECT_FALSE(a.isBlack(3, 3));
    EXPECT_TRUE(b.isBlack(3, 3));
    EXPECT_FALSE(a == b);
}

// A picture in the bitmap's layout is shared, not copied: writing either side leaves
// the other as it was. One with black bits past the width is copied, the bits whitened.
TEST(MonoBitmap, PicturesInItsLayoutShareUntilWritten) {
    QImage picture(37, 2, QImage::Format_Mono);
    picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // An index of 1 is white in this table. The padding has to be white as well, or the picture
    // would not qualify for sharing.
    std::memset(picture.bits(), 0xff, size_t(picture.sizeInBytes())); // padding bytes too
    CMonoBitmap bitmap = CMonoBitmap::fromImage(picture);
    // Equal addresses prove that nothing was copied. constBits is needed on the picture, because
    // the non-const bits would detach it from the shared data.
    EXPECT_EQ(bitmap.bits(), picture.constBits());
    bitmap.setBlack(3, 1, true);
    EXPECT_EQ(picture.pixelIndex(3, 1), 1);
    const QImage shown = bitmap.toImage();
    // The image was taken after pixel 3 turned black and before pixel 4 did, so it must keep the
    // first change and not see the second.
    bitmap.setBlack(4, 1, true);
    EXPECT_EQ(shown.pixelIndex(3, 1), 0);
    EXPECT_EQ(shown.pixelIndex(4, 1), 1);

    picture.scanLine(1)[4] = 0; // bits 32..39: pixels 32..36 and three past the width
    const CMonoBitmap repaired = CMonoBitmap::fromImage(picture);
    EXPECT_NE(repaired.bits(), picture.constBits());
    EXPECT_TRUE(repaired.isBlack(36, 1));
    // Pixels 32 to 36 are the top five bits and stay black; the three padding bits below them are
    // set to white, which gives 0x07.
    EXPECT_EQ(repaired.scanLine(1)[4], 0x07);
    EXPECT_EQ(repaired.scanLine(1)[5], 0xff);
}

// Shown on screen at a zoom: the pixels QPainter gives drawing the display image over the
// blank, for shrinking, one to one and enlarging, at whole and quarter-pixel offsets, over
// a part of the picture, the bitmap's edge or past the picture's. Outside the area the
// picture stays as it was. (Where a pixel's centre falls exactly between two bitmap
// pixels, QPainter's choice depends on where its row's span starts; the cases avoid it.)
TEST(MonoBitmap, ScaledDrawingMatchesThePainter) {
    struct Case {
        const char* name;
        qreal scale;
        QPointF offset;
        QRect area;
    };
    const Case cases[] = {
        {"200 % on a 96-dpi screen", 0.96, {0, 0}, {0, 0, 200, 160}},
        {"56 %", 0.2688, {3, 2}, {0, 0, 200, 160}},
        {"100 %, quarter offsets, a part", 0.48, {37.25, 12.75}, {13, 7, 61, 45}},
        {"one to one, three quarters off", 1.0, {0.75, 0.25}, {0, 0, 200, 160}},
        {"400 %, the bitmap's right edge", 1.92, {5.25, 4.75}, {60, 30, 90, 70}},
        {"three times, partly left and above the picture",
         3.0,
         {-20.25, -10.75},
         {-5, -5, 300, 300}},
    };
    std::mt19937 random(7);
    const CMonoBitmap bitmap = randomBitmap(random, 53, 41);
    const QRgb junk = qRgb(10, 200, 30);
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QRgb blank = format == QImage::Format_RGB32 ? qRgb(255, 255, 255) : qRgba(0, 0, 0, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (format == QImage::Format_RGB32 ? ", opaque" : ""));
            const QTransform toPicture = QTransform::fromScale(c.scale, c.scale) *
                                         QTransform::fromTranslate(c.offset.x(), c.offset.y());
            QImage expected(200, 160, format);
            expected.fill(junk);
            {
                QPainter painter(&expected);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.fillRect(c.area, QColor::fromRgba(blank));
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                painter.setClipRect(c.area);
                painter.setTransform(toPicture);
                painter.drawImage(QPointF(0, 0), bitmap.toImage());
            }
            QImage drawn(200, 160, format);
            drawn.fill(junk);
            ASSERT_TRUE(bitmap.drawScaled(drawn, c.area, toPicture, blank));
            for (int y = 0; y < expected.height(); ++y)
                ASSERT_EQ(0, std::memcmp(drawn.constScanLine(y), expected.constScanLine(y),
                                         size_t(expected.bytesPerLine())))
                    << "row " << y;
        }
    }

    // A null bitmap leaves the blank; another format or a turn draws nothing.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(junk);
    ASSERT_TRUE(
        CMonoBitmap().drawScaled(picture, QRect(2, 2, 5, 5), QTransform(), qRgb(255, 255, 255)));
    EXPECT_EQ(picture.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(8, 3), junk);
    QImage other(20, 10, QImage::Format_RGB16);
    EXPECT_FALSE(bitmap.drawScaled(other, other.rect(), QTransform(), qRgb(255, 255, 255)));
    picture.fill(junk);
    EXPECT_FALSE(
        bitmap.drawScaled(picture, picture.rect(), QTransform().rotate(30), qRgb(255, 255, 255)));
    EXPECT_EQ(picture.pixel(3, 3), junk);
}

} // namespace
