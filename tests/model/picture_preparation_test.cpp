// Turning pictures into 1 bit: error diffusion keeps a ramp's grey in every stretch of it
// (the threshold cannot), transparent parts stay paper, and a 1-bit picture is untouched.
#include "model/render/PicturePreparation.h"

#include <gtest/gtest.h>

namespace {

CMonoBitmap dithered(const QImage& picture) {
    return coverPreparePicture(picture, {CoverConversion::Dither});
}

// A horizontal ramp from black (left) to white (right), 8 bits deep.
QImage greyRamp(int width, int height) {
    QImage ramp(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ramp.scanLine(y)[x] = uchar(x * 255 / (width - 1));
    return ramp;
}

// The share of white pixels in columns [from, to) and the ramp's mean grey there, 0 to 1.
double whiteShare(const CMonoBitmap& bitmap, int from, int to) {
    int white = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = from; x < to; ++x)
            white += bitmap.isBlack(x, y) ? 0 : 1;
    return double(white) / (double(to - from) * bitmap.height());
}

TEST(PicturePreparation, DitheringKeepsTheMeanGreyOfARamp) {
    constexpr int kWidth = 512, kStretches = 8, kStretch = kWidth / kStretches;
    const QImage ramp = greyRamp(kWidth, 96);
    const CMonoBitmap dithered = coverPreparePicture(ramp, {CoverConversion::Dither});
    const CMonoBitmap threshold = coverPreparePicture(ramp, {});
    ASSERT_EQ(dithered.size(), ramp.size());
    EXPECT_NEAR(whiteShare(dithered, 0, kWidth), 0.5, 0.05);
    bool thresholdKeepsEveryStretch = true;
    for (int k = 0; k < kStretches; ++k) {
        SCOPED_TRACE(k);
        double grey = 0;
        for (int x = k * kStretch; x < (k + 1) * kStretch; ++x) {
            const int level = x * 255 / (kWidth - 1); // whole grey levels, as the picture has
            grey += level / 255.0;
        }
        grey /= kStretch;
        EXPECT_NEAR(whiteShare(dithered, k * kStretch, (k + 1) * kStretch), grey, 0.05);
        if (std::abs(whiteShare(threshold, k * kStretch, (k + 1) * kStretch) - grey) > 0.05)
            thresholdKeepsEveryStretch = false;
    }
    EXPECT_FALSE(thresholdKeepsEveryStretch) << "the ramp does not tell the two apart";
}

TEST(PicturePreparation, TransparencyIsPaperAndOneBitStaysAsItIs) {
    QImage clear(16, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const CMonoBitmap fromClear = dithered(clear);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_FALSE(fromClear.isBlack(x, y)) << x << "," << y;

    QImage mono(16, 4, QImage::Format_Mono);
    mono.fill(1);
    mono.setPixel(3, 2, 0);
    EXPECT_EQ(dithered(mono).isBlack(3, 2), CMonoBitmap::fromImage(mono).isBlack(3, 2));
    EXPECT_TRUE(dithered(QImage()).isNull());
}

// The threshold the user moves, and inversion for a negative, on the designer's rule:
// white where all three colour values exceed the threshold.
TEST(PicturePreparation, ThresholdAndInversionFollowTheRule) {
    QImage picture(4, 1, QImage::Format_RGB32);
    const QRgb pixels[] = {qRgb(60, 60, 60), qRgb(100, 200, 200), qRgb(150, 150, 150),
                           qRgb(230, 230, 230)};
    for (int x = 0; x < 4; ++x)
        picture.setPixel(x, 0, pixels[x]);
    const struct {
        int threshold;
        bool invert;
        bool black[4];
    } cases[] = {
        {128, false, {true, true, false, false}},
        {50, false, {false, false, false, false}},
        {99, false, {true, false, false, false}},
        {200, false, {true, true, true, false}},
        // Inverted, the values are 195, (155, 55, 55), 105 and 25.
        {128, true, {false, true, true, true}},
        {20, true, {false, false, false, false}},
        {254, true, {true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threshold << (c.invert ? " inverted" : ""));
        CoverPreparation preparation;
        preparation.threshold = c.threshold;
        preparation.invert = c.invert;
        const CMonoBitmap bitmap = coverPreparePicture(picture, preparation);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(bitmap.isBlack(x, 0), c.black[x]) << x;
    }
}

// The threshold moves the grey the dots stand for: a mid grey is about half black at 128,
// lighter when the threshold lies below it, darker above.
TEST(PicturePreparation, DitheringFollowsTheThreshold) {
    QImage grey(64, 64, QImage::Format_Grayscale8);
    grey.fill(128);
    const auto share = [&grey](int threshold, bool invert) {
        CoverPreparation preparation{CoverConversion::Dither, threshold, invert};
        return 1.0 - whiteShare(coverPreparePicture(grey, preparation), 0, 64);
    };
    EXPECT_NEAR(share(128, false), 0.5, 0.05);
    EXPECT_LT(share(30, false), 0.35);
    EXPECT_GT(share(230, false), 0.65);
    EXPECT_NEAR(share(128, true), 0.5, 0.05);
}

// Resampled in the same pass: shrinking averages (a 1-bit source keeps its thin lines),
// enlarging repeats pixels.
TEST(PicturePreparation, ResamplingToTheSizeOnThePage) {
    // Columns of 1 black and 2 white pixels: 1/3 dark, shrunk by 3 to light grey.
    QImage stripes(30, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 30; ++x)
            stripes.setPixel(x, y, x % 3 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const CMonoBitmap shrunk = coverPreparePicture(stripes, {}, QSize(10, 2));
    ASSERT_EQ(shrunk.size(), QSize(10, 2));
    EXPECT_EQ(whiteShare(shrunk, 0, 10), 1.0);
    const QImage mono = stripes.convertToFormat(QImage::Format_Mono);
    EXPECT_EQ(whiteShare(coverPreparePicture(mono, {}, QSize(10, 2)), 0, 10), 0.0);

    QImage quarter(2, 2, QImage::Format_Indexed8);
    quarter.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    quarter.fill(1);
    quarter.setPixel(0, 0, 0);
    const CMonoBitmap enlarged = coverPreparePicture(quarter, {}, QSize(5, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(enlarged.isBlack(x, y), x < 2 && y < 2) << x << "," << y;
}

} // namespace
