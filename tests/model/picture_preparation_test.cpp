// Turning pictures into 1 bit: error diffusion keeps a ramp's grey in every stretch of it
// (the threshold cannot), transparent parts stay paper, and a 1-bit picture is untouched.
#include "model/PicturePreparation.h"

#include <gtest/gtest.h>

namespace {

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
    const CMonoBitmap dithered = coverConvertPicture(ramp, CoverConversion::Dither);
    const CMonoBitmap threshold = coverConvertPicture(ramp, CoverConversion::Threshold);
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
    const CMonoBitmap fromClear = coverDitheredBitmap(clear);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_FALSE(fromClear.isBlack(x, y)) << x << "," << y;

    QImage mono(16, 4, QImage::Format_Mono);
    mono.fill(1);
    mono.setPixel(3, 2, 0);
    EXPECT_EQ(coverDitheredBitmap(mono).isBlack(3, 2), CMonoBitmap::fromImage(mono).isBlack(3, 2));
    EXPECT_TRUE(coverDitheredBitmap(QImage()).isNull());
}

} // namespace
