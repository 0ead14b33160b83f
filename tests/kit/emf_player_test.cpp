// The EMF player: header and frame, where shapes land under each mapping, objects,
// bitmaps and text, and hostile records that must draw nothing and crash nothing.
#include "emf_writer.h"
#include "image_support.h"
#include "kit/imaging/EmfPlayer.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Record types and values used below, as the metafile format numbers them.
enum : uint32_t {
    kPolygon = 3,
    kPolyPolygon = 8,
    kSetWindowExt = 9,
    kSetWindowOrg = 10,
    kSetViewportExt = 11,
    kSetMapMode = 17,
    kSetTextAlign = 22,
    kExcludeClipRect = 29,
    kIntersectClipRect = 30,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSetWorldTransform = 35,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrush = 39,
    kEllipse = 42,
    kRectangle = 43,
    kPie = 47,
    kStretchDiBits = 81,
    kCreateFont = 82,
    kExtTextOutW = 84,
    kPolyline16 = 87,
};
// The high bit marks a stock object, which is selected without a create record before it. The
// values do not fit a signed 32-bit integer, hence int64_t, the type in which the tests pass
// record fields.
constexpr int64_t kNullPen = 0x80000008, kNullBrush = 0x80000005;

uint32_t floatBits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// One inch square frame on a 100 dpi reference device: device pixel = 0.254 mm, and the
// 200 x 200 target shows each device pixel as 2 x 2.
EmfWriter inchSquare() {
    // The frame is given in hundredths of a millimetre, so 2540 is 25.4 mm.
    return EmfWriter(0, 0, 2540, 2540);
}

// Takes object handle 1, so a test that adds objects after it uses other numbers. Without a pen a
// shape has no outline to widen it, and the pixel checks depend on the fill alone.
EmfWriter& blackBrushNoPen(EmfWriter& w) {
    return w.record(kCreateBrush, {1, 0, 0x000000, 0})
        .record(kSelectObject, {1})
        .record(kSelectObject, {kNullPen});
}

// Fonts need the test program's QGuiApplication (qt_environment.cpp).
QImage play(const QByteArray& emf) {
    CEmfPlayer player;
    // An ASSERT cannot be used in a function that returns a value, so a failed load is recorded
    // and playing goes on.
    EXPECT_TRUE(player.load(emf)) << qPrintable(player.errorText());
    QImage image(200, 200, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels; without the fill the checks for white would mean
    // nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    player.play(painter, QRectF(0, 0, 200, 200));
    painter.end();
    return image;
}

// Greys from smoothed edges do not count as black, so test points should lie well inside or well
// outside a shape.
bool isBlack(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 64;
}

// Black at every point of `black`, not black at every point of `white`.
testing::AssertionResult pixelsAre(const QImage& image, std::initializer_list<QPoint> black,
                                   std::initializer_list<QPoint> white) {
    for (QPoint p : black)
        if (!isBlack(image, p.x(), p.y()))
            return testing::AssertionFailure() << "not black at " << p.x() << "," << p.y();
    for (QPoint p : white)
        if (isBlack(image, p.x(), p.y()))
            return testing::AssertionFailure() << "black at " << p.x() << "," << p.y();
    return testing::AssertionSuccess();
}

// The limit is looser than in isBlack, because thin glyph strokes may come out grey. QRect's
// bottom() and right() are the last row and column inside, hence the <= in both loops.
int darkPixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 160;
    return n;
}

TEST(EmfPlayer, HeaderGivesFrameAndBounds) {
    CEmfPlayer player;
    ASSERT_TRUE(player.load(EmfWriter(100, 200, 2640, 5280).finish()));
    // The writer takes left, top, right and bottom, while this QRect is given as position and
    // size: 2640 - 100 = 2540 and 5280 - 200 = 5080.
    EXPECT_EQ(player.frame(), QRect(100, 200, 2540, 5080));
    EXPECT_DOUBLE_EQ(player.frameSizeMm().width(), 25.4);
    EXPECT_DOUBLE_EQ(player.frameSizeMm().height(), 50.8);
    EXPECT_EQ(player.bounds(), QRect(QPoint(0, 0), QPoint(1000, 1000)));
    EXPECT_FALSE(player.isNull());
}

TEST(EmfPlayer, HeaderCoordinatesBeyondAnyPageAreRefused) {
    // The frame's width once overflowed: right minus left of the extreme values.
    const int32_t extreme = std::numeric_limits<int32_t>::max();
    CEmfPlayer player;
    EXPECT_FALSE(player.load(EmfWriter(-extreme, 0, extreme, 100).finish()));
    // The frame follows the type, the size and the 16 bytes of bounds, so its left edge, the first
    // value out of range, stands at byte 24.
    EXPECT_EQ(player.errorText(), "header coordinate out of range at offset 24");
    // The largest magnitude tried that must still load: the width is 2^29, which fits 32 bits.
    EXPECT_TRUE(player.load(EmfWriter(-(1 << 28), 0, 1 << 28, 100).finish()));
}

TEST(EmfPlayer, ShapesLandWhereEachMappingPutsThem) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, std::vector<int64_t>>> mapping;
        QRect shape; // logical left, top, right, bottom given as a QRect of corners
        QPoint inside, outside;
    };
    // Each case fills a box from the image's corner region, and the outside point lies just beyond
    // it. Text mode: 10 to 50 doubles to 20 to 100. Anisotropic: 500 to 1000 less the origin 500,
    // times 100/1000, is 0 to 50, shown as 0 to 100. Low metric: 39.4 device pixels show as about
    // 79.
    const Case cases[] = {
        {"text mode", {}, QRect(QPoint(10, 10), QPoint(50, 30)), {40, 40}, {120, 40}},
        {"anisotropic",
         {{kSetMapMode, {8}},
          {kSetWindowExt, {1000, 1000}},
          {kSetViewportExt, {100, 100}},
          {kSetWindowOrg, {500, 0}}},
         QRect(QPoint(500, 0), QPoint(1000, 500)),
         {90, 90},
         {110, 50}},
        // Tenths of a millimetre with y upwards: 10 mm is 39.4 device pixels.
        {"low metric",
         {{kSetMapMode, {2}}},
         QRect(QPoint(0, 0), QPoint(100, -100)),
         {70, 70},
         {90, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter w = inchSquare();
        // Records take effect in order, so the mapping has to be written before the shape it
        // applies to.
        for (const auto& [type, fields] : c.mapping)
            w.record(type, fields);
        blackBrushNoPen(w).record(
            kRectangle, {c.shape.left(), c.shape.top(), c.shape.right(), c.shape.bottom()});
        const QImage image = play(w.finish());
        EXPECT_TRUE(isBlack(image, c.inside.x(), c.inside.y()));
        EXPECT_FALSE(isBlack(image, c.outside.x(), c.outside.y()));
    }
}

TEST(EmfPlayer, RestoreDcUndoesTheWorldTransform) {
    EmfWriter w = inchSquare();
    // The brush and pen are selected before SaveDc, so RestoreDc brings them back together with
    // the old transform. The zeros in the matrix need no conversion, since 0.0f has all bits
    // clear.
    blackBrushNoPen(w)
        .record(kSaveDc, {})
        .record(kSetWorldTransform, {floatBits(1), 0, 0, floatBits(1), floatBits(50), 0})
        .record(kRectangle, {0, 50, 10, 60}) // moved right by 50
        .record(kRestoreDc, {-1})
        .record(kRectangle, {0, 0, 10, 10});
    const QImage image = play(w.finish());
    // The first rectangle moves to x 50 to 60 and shows at 100 to 120. Black at (10, 110) would
    // mean the transform was ignored, black at (110, 10) that it outlived RestoreDc.
    EXPECT_TRUE(pixelsAre(image, {{10, 10}, {110, 110}}, {{110, 10}, {10, 110}}));
}

TEST(EmfPlayer, ClipRectanglesNarrowUntilRestored) {
    EmfWriter w = inchSquare();
    // Both clip records work on the current clip, so the second cuts a corner out of what the
    // first left. The brush was selected before SaveDc and survives the restore.
    blackBrushNoPen(w)
        .record(kSaveDc, {})
        .record(kIntersectClipRect, {0, 0, 50, 50})
        .record(kExcludeClipRect, {0, 0, 20, 20})
        .record(kRectangle, {0, 0, 100, 50}) // the top half, clipped to [20..50) x [0..50)
        .record(kRestoreDc, {-1})
        .record(kRectangle, {0, 60, 100, 100}); // no clip any more
    const QImage image = play(w.finish());
    EXPECT_FALSE(isBlack(image, 10, 10)); // excluded
    EXPECT_TRUE(isBlack(image, 60, 10));  // inside the clip, outside the exclusion
    EXPECT_TRUE(isBlack(image, 10, 60));
    EXPECT_FALSE(isBlack(image, 150, 50)); // outside the clip
    EXPECT_TRUE(isBlack(image, 150, 150)); // after RestoreDC
}

TEST(EmfPlayer, EllipsePenAndNullBrush) {
    EmfWriter w = inchSquare();
    blackBrushNoPen(w).record(kEllipse, {0, 0, 50, 50});
    // Handle 2 leaves the brush in handle 1 alone. The pen is 4 units wide, so the outline at x 60
    // covers about 116 to 124 in the image.
    w.record(kCreatePen, {2, 0, 4, 0, 0x000000})
        .record(kSelectObject, {2})
        .record(kSelectObject, {kNullBrush})
        .record(kRectangle, {60, 60, 95, 95});
    QByteArray line;
    for (int v : {0, 0, 0, 0}) // bounds
        EmfWriter::append(line, uint32_t(v));
    // The point count is a 32-bit value, but the points after it are 16-bit pairs, here (10, 75)
    // and (50, 75).
    EmfWriter::append(line, 2);
    for (int v : {10, 75, 50, 75})
        EmfWriter::appendShort(line, uint16_t(v));
    w.raw(kPolyline16, line);
    const QImage image = play(w.finish());
    EXPECT_TRUE(isBlack(image, 50, 50));    // ellipse centre
    EXPECT_FALSE(isBlack(image, 4, 4));     // outside the ellipse, inside its box
    EXPECT_TRUE(isBlack(image, 120, 155));  // rectangle outline (x 60 device)
    EXPECT_FALSE(isBlack(image, 155, 155)); // not filled
    EXPECT_TRUE(isBlack(image, 60, 150));   // the polyline, 4 units wide
    EXPECT_FALSE(isBlack(image, 60, 140));
}

TEST(EmfPlayer, PieRunsCounterClockwiseFromStartToEnd) {
    EmfWriter w = inchSquare();
    // From the east point (100, 50) counter-clockwise to the north point (50, 0) is the upper
    // right quarter. Run the other way round, the pie would fill the other three.
    blackBrushNoPen(w).record(kPie, {0, 0, 100, 100, 100, 50, 50, 0}); // east round to north
    const QImage image = play(w.finish());
    EXPECT_TRUE(pixelsAre(image, {{150, 50}}, {{50, 50}, {50, 150}, {150, 150}}));
}

TEST(EmfPlayer, StretchedDibKeepsItsRowOrder) {
    // 2 x 2, 24 bit, bottom-up: bottom row red, green; top row blue, white.
    QByteArray info, bits;
    // Size of the info header, width and height. A positive height means the rows are stored from
    // the bottom up.
    for (uint32_t v : {40u, 2u, 2u})
        EmfWriter::append(info, v);
    EmfWriter::appendShort(info, 1), EmfWriter::appendShort(info, 24);
    // The six remaining fields stay zero and bring the header to its 40 bytes: 12 + 4 + 24.
    for (int i = 0; i < 6; ++i)
        EmfWriter::append(info, 0);
    // Pixels are stored blue, green, red, so 0000ff is red. A row of two takes 6 bytes and is
    // padded to a multiple of 4, hence the two zero bytes after each pair.
    bits = QByteArray::fromHex("0000ff"
                               "00ff00"
                               "0000"
                               "ff0000"
                               "ffffff"
                               "0000");
    QByteArray body;
    // Offsets count from the start of the record, including its 8 bytes of type and size: 8 plus
    // 18 fields of 4 bytes is 80. The bits follow the 40-byte header, at 120.
    const uint32_t infoAt = 80, bitsAt = infoAt + uint32_t(info.size());
    for (int64_t v :
         std::initializer_list<int64_t>{0, 0, 0, 0,       // bounds
                                        0, 0, 0, 0, 2, 2, // dest x, y; source x, y, width, height
                                        infoAt, info.size(), bitsAt, bits.size(), 0, 0x00CC0020,
                                        100, 100}) // usage, SRCCOPY, dest width, height
        EmfWriter::append(body, uint32_t(v));
    body += info + bits;
    EmfWriter w = inchSquare();
    w.raw(kStretchDiBits, body);
    const QImage image = play(w.finish());
    // Each source pixel covers 100 x 100 image pixels and is read at its centre, where smoothing
    // between neighbours does not reach, so exact colours can be asked for. Rows taken in the
    // wrong order would put red here.
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(150, 50), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(50, 150), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(150, 150), qRgb(0, 255, 0));
}

// Builds the body of a text record without type and size, which raw() is given separately. The
// hostile test also takes this body and damages it.
QByteArray textRecord(const QString& text, int x, int y) {
    QByteArray body;
    for (int v : {0, 0, 0, 0, 1, 0, 0}) // bounds, graphics mode, scales
        EmfWriter::append(body, uint32_t(v));
    // The string starts right after the fixed part: 8 bytes of type and size, 7 fields above and
    // 10 below, of 4 bytes each, make 76.
    const uint32_t stringAt = 76;
    for (int64_t v : std::initializer_list<int64_t>{x, y, text.size(), stringAt, 0, 0, 0, 0, 0, 0})
        EmfWriter::append(body, uint32_t(v));
    for (QChar c : text)
        EmfWriter::appendShort(body, c.unicode());
    return body;
}

TEST(EmfPlayer, TextIsDrawnAtItsReferencePoint) {
    QByteArray font;
    EmfWriter::append(font, 1);
    // Height, width, escapement, orientation and weight. A negative height asks for the character
    // height without internal leading, so 20 units show as about 40 pixels.
    for (int v : {-20, 0, 0, 0, 700})
        EmfWriter::append(font, uint32_t(v));
    // The 8 single-byte font settings and the face name of 32 UTF-16 units.
    font += QByteArray(8 + 64, '\0');
    EmfWriter w = inchSquare();
    w.raw(kCreateFont, font).record(kSelectObject, {1}).record(kSetTextAlign, {0});
    w.raw(kExtTextOutW, textRecord(QStringLiteral("HHHH"), 10, 10));
    const QImage image = play(w.finish());
    // With alignment 0 the reference point is the text's top left corner, so (10, 10) shows at
    // (20, 20) and the glyphs fall in this area. The band below must stay empty, which catches
    // text drawn too low or too large.
    EXPECT_GT(darkPixels(image, QRect(20, 20, 100, 40)), 50);
    EXPECT_EQ(darkPixels(image, QRect(0, 70, 200, 130)), 0);
}

// Inputs the fuzzer found: text whose glyphs come out a thousand times wider than tall,
// on which Qt's glyph cache crashes; the player must draw them some other way.
TEST(EmfPlayer, StretchedTextFromTheFuzzerPlays) {
    for (const char* name : {"narrow_text.emf", "stretched_text.emf"}) {
        CEmfPlayer player;
        ASSERT_TRUE(player.loadFile(imageFixture(name))) << name;
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Declared after the image and so destroyed before it, as a painter must be gone before
        // its device. No pixels are checked: the test passes if playing returns.
        QPainter painter(&image);
        player.play(painter, QRectF(0, 0, 64, 64));
    }
}

TEST(EmfPlayer, DamagedRecordChainsAreRefused) {
    const QByteArray good = inchSquare().finish();
    QByteArray shortHeader = good;
    // Byte 4 is the low byte of the header's size field; byte 40 below begins the signature.
    shortHeader[4] = 40;
    QByteArray noSignature = good;
    noSignature[40] = 'X';
    // The last argument replaces the size that would be written for the record. A size of 0 would
    // never move on to the next record, and 4 is less than the 8 bytes of type and size every
    // record has.
    const QByteArray zeroSize = inchSquare().raw(kRectangle, QByteArray(16, 0), 0).finish();
    const QByteArray pastEnd = inchSquare().raw(kRectangle, QByteArray(16, 0), 4000).finish();
    const QByteArray smallSize = inchSquare().raw(kRectangle, QByteArray(16, 0), 4).finish();
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", {}},
        {"truncated header", good.left(60)},
        {"header size below 88", shortHeader},
        {"no signature", noSignature},
        {"record of size 0", zeroSize},
        {"record past the end", pastEnd},
        {"record of size 4", smallSize},
        {"cut mid-record", good.left(good.size() - 6)},
    };
    for (const auto& [name, bytes] : cases) {
        CEmfPlayer player;
        EXPECT_FALSE(player.load(bytes)) << name;
        EXPECT_FALSE(player.errorText().isEmpty()) << name;
        // A failed load leaves the player empty, with a text saying why.
        EXPECT_TRUE(player.isNull()) << name;
    }
}

TEST(EmfPlayer, HostileRecordsDrawNothing) {
    EmfWriter w = inchSquare();
    // With a black brush selected, a shape that was drawn in spite of its damage would show as
    // dark pixels.
    blackBrushNoPen(w);
    // The first 16 bytes are the bounds; the point count comes after them.
    QByteArray polygon(16, '\0');
    EmfWriter::append(polygon, 0x7fffffff); // points promised, none given
    w.raw(kPolygon, polygon);
    QByteArray polyPolygon(16, '\0');
    for (uint32_t v : {1u, 3u, 1000u}) // one polygon of 1000 points out of 3
        EmfWriter::append(polyPolygon, v);
    // Three points of two coordinates, as the total promises; following the polygon's own count
    // would read far beyond them.
    for (int i = 0; i < 6; ++i)
        EmfWriter::append(polyPolygon, 10);
    w.raw(kPolyPolygon, polyPolygon);
    // The indexes below are offsets from the start of the record, less the 8 bytes of type and
    // size that the body does not contain.
    QByteArray dib(80 - 8, '\0');
    dib[48 - 8] = char(0xf0); // info block far past the record
    dib[52 - 8] = 40;
    w.raw(kStretchDiBits, dib);
    QByteArray text = textRecord(QStringLiteral("X"), 0, 0);
    text[44 - 8] = char(0xff), text[45 - 8] = char(0xff); // 65535 characters in a 1-char record
    w.raw(kExtTextOutW, text);
    QByteArray hugeFont;
    EmfWriter::append(hugeFont, 3);
    // The lowest height whose sign can still be turned in 32 bits, which makes the font as large
    // as it can be.
    EmfWriter::append(hugeFont, uint32_t(std::numeric_limits<int32_t>::min() + 1));
    hugeFont += QByteArray(88, '\0');
    w.raw(kCreateFont, hugeFont).record(kSelectObject, {3});
    w.raw(kExtTextOutW, textRecord(QStringLiteral("X"), 0, 0));
    // A handle that was never created, and restores without any SaveDc before them.
    w.record(kSelectObject, {0xffff}).record(kRestoreDc, {1000}).record(kRestoreDc, {-5});
    const uint32_t nan = std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN());
    w.record(kSetWorldTransform, {nan, 0, 0, nan, 0, 0});
    // An extent of zero would be a divisor in the mapping, and 99 is no mapping mode.
    w.record(kSetWindowExt, {0, 0}).record(kSetMapMode, {99});
    // Handles at both ends of the range: the highest possible one, and 0, which stands for the
    // metafile itself. The second brush also names a hatch that does not exist.
    w.record(kCreateBrush, {0xffffffff, 0, 0, 0}).record(kCreateBrush, {0, 2, 0, 99});
    // play() expects the load to succeed: the record sizes form a sound chain, so each of these
    // contents has to be refused while playing.
    const QImage image = play(w.finish());
    EXPECT_EQ(darkPixels(image, image.rect()), 0);
}

TEST(EmfPlayer, NothingLoadedPlaysNothing) {
    CEmfPlayer player;
    EXPECT_FALSE(player.loadFile(QStringLiteral("/nonexistent/picture.emf")));
    EXPECT_FALSE(player.errorText().isEmpty());
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Playing without a picture must return quietly and leave the image white.
    player.play(painter, QRectF(0, 0, 10, 10));
    painter.end();
    EXPECT_EQ(darkPixels(image, image.rect()), 0);
}

} // namespace
