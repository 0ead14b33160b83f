// Damaged and hostile files: every reader refuses them with a reason and never reads
// outside the data (the sanitizer build checks the latter).
#include "image_support.h"
#include "kit/imaging/SECImage.h"

#include <QFileInfo>

namespace {

const char* const kFixtures[] = {
    "rgb_lzw.tif",
    "palette_packbits.tif",
    "grey_deflate.tif",
    "mono_g4.tif",
    "rgb_tiled_planar.tif",
    "blocks.jpg",
    "blocks_progressive.jpg",
    "blocks_cmyk.jpg",
    "mono.bmp",
    "palette4.bmp",
    "palette8_rle.bmp",
    "rgb24.bmp",
    "bitfields32.bmp",
    "mono.pcx",
    "palette8.pcx",
    "rgb24.pcx",
    "palette8.tga",
    "grey8_rle.tga",
    "rgb24.tga",
    "rgba32_rle.tga",
    "rgb16.tga",
};

std::unique_ptr<SECImage> readerFor(const char* name) {
    return SECImage::forExtension(QFileInfo(QString::fromLatin1(name)).suffix());
}

// A failure leaves no image and says why; a success leaves an image.
testing::AssertionResult consistent(const SECImage& reader, bool loaded) {
    if (loaded != !reader.image().isNull())
        return testing::AssertionFailure() << "result and image disagree";
    if (!loaded && reader.errorText().isEmpty())
        return testing::AssertionFailure() << "failure without a reason";
    return testing::AssertionSuccess();
}

TEST(ImageDamaged, TruncatedFilesAreRefused) {
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        const QByteArray whole = imageFixtureBytes(name);
        ASSERT_FALSE(whole.isEmpty());
        auto reader = readerFor(name);
        // Every cut is survived; cutting away the second half is always noticed.
        for (qsizetype length = 0; length < whole.size(); ++length) {
            const bool loaded = reader->loadFromData(whole.left(length));
            ASSERT_TRUE(consistent(*reader, loaded)) << "cut at " << length;
            if (length <= whole.size() / 2) {
                EXPECT_FALSE(loaded) << "cut at " << length;
            }
        }
    }
}

TEST(ImageDamaged, CorruptedBytesNeverCrash) {
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        const QByteArray whole = imageFixtureBytes(name);
        auto reader = readerFor(name);
        for (qsizetype at = 0; at < whole.size(); ++at)
            for (char value : {char(0x00), char(0x7f), char(0xff)}) {
                QByteArray bytes = whole;
                bytes[at] = value;
                const bool loaded = reader->loadFromData(bytes);
                ASSERT_TRUE(consistent(*reader, loaded)) << "byte " << at;
            }
    }
}

// Headers that promise far more than the file holds, for each format.
TEST(ImageDamaged, HeadersClaimingHugeOrImpossibleSizesAreRefused) {
    struct Case {
        const char* file;
        qsizetype at;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"rgb24.bmp", 18, QByteArray::fromHex("ffff0000")},    // width 65535, bits short
        {"rgb24.bmp", 18, QByteArray::fromHex("00000080")},    // negative width
        {"rgb24.bmp", 10, QByteArray::fromHex("ffffff7f")},    // bits offset past the end
        {"palette8.bmp", 46, QByteArray::fromHex("00100000")}, // 4096 colours for 8 bits
        {"palette8_rle.bmp", 18, QByteArray::fromHex("ffff0000ffff0000")}, // 65535 x 65535
        {"rgb24.pcx", 8, QByteArray::fromHex("ffff")},                     // lines too short
        {"rgb24.pcx", 66, QByteArray::fromHex("ffff")},                    // data runs out
        {"palette8.tga", 5, QByteArray::fromHex("ffff")},    // colour map past the end
        {"rgb24.tga", 12, QByteArray::fromHex("ffffffff")},  // 65535 x 65535
        {"rgba32_rle.tga", 14, QByteArray::fromHex("ff00")}, // more rows than packets
        {"rgb_lzw.tif", 4, QByteArray::fromHex("ffffff7f")}, // directory past the end
        {"blocks.jpg", 0, QByteArray::fromHex("0000")},      // no start of image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " at " << c.at);
        QByteArray bytes = imageFixtureBytes(c.file);
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        auto reader = readerFor(c.file);
        EXPECT_FALSE(reader->loadFromData(bytes));
        EXPECT_TRUE(consistent(*reader, false));
    }
}

} // namespace
