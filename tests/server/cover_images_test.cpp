// The images tarn-faxd stores with a cover page, and the thumbnails it draws from them
// when the page is stored and serves from the page folder afterwards.
#include "client/obj_ptr.h"
#include "faxd_client.h"
#include "kit/imaging/MonoBitmap.h"
#include "kit/imaging/SECTiff.h"
#include "server/Thumbnail.h"
#include "support/QtTestEnvironment.h"

#include <QGuiApplication>
#include <fstream>
#include <gtest/gtest.h>
#include <tiffio.h>

QUILLARD_QT_TEST_ENVIRONMENT(QGuiApplication, "server_tests")

using namespace faxdtest;

namespace {

// An uncompressed TIFF of width × height pixels of the given kind, all samples zero.
void writeTiff(const std::string& path, uint32_t width, uint32_t height, uint16_t bitsPerSample,
               uint16_t samplesPerPixel, uint16_t photometric) {
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    // A failed ASSERT leaves this helper but not the test that called it, which goes on without
    // the file.
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bitsPerSample);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samplesPerPixel);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // Puts the whole image into one strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    // Bytes per row, rounded up to whole bytes: 3401 one-bit pixels take 426, and 200 RGB pixels
    // of 8 bits take 600.
    std::vector<uint8_t> row((width * bitsPerSample * samplesPerPixel + 7) / 8);
    for (uint32_t y = 0; y < height; ++y)
        TIFFWriteScanline(tiff, row.data(), y, 0);
    TIFFClose(tiff);
}

// Gives each test its own server process with a fresh store and a client already logged in. The
// source images lie in a folder apart from the page store, so spoiling a stored copy leaves the
// original intact for comparison.
class CoverImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on a
        // live server and a logged-in client.
        ASSERT_TRUE(server.start()) << server.log();
        imageDir = server.scratchRoot() + "/images";
        fs::create_directories(imageDir);
        client = std::make_unique<Client>(server, server.scratchRoot() + "/client");
        ASSERT_EQ(client->login("demo", "demo"), 0) << client->error();
    }

    // A page named name with one tag box and the image at imagePath over its top half.
    static obj_t* makeCover(const std::string& name, const std::string& imagePath) {
        // The caller owns the returned object; the tests hand it to an obj_ptr at once.
        obj_t* cover = obj_create("obj-cvrinfo");
        obj_set_str(cover, "cvrname", name.c_str());
        obj_set_str(cover, "pglength", "letter");
        obj_t* tag = obj_create("obj-cvrtag");
        obj_set_str(tag, "tagname", "tnm");
        obj_set_word(tag, "left", 100);
        obj_set_word(tag, "top", 700);
        obj_set_word(tag, "width", 300);
        obj_set_word(tag, "height", 25);
        obj_set_ref(cover, "cvrtags", lst_node(tag));
        obj_t* bitmap = obj_create("obj-bitmap");
        obj_set_str(bitmap, "pathname", imagePath.c_str());
        obj_set_word(bitmap, "width", 850);
        obj_set_word(bitmap, "height", 550);
        obj_set_ref(cover, "bitmaps", lst_node(bitmap));
        return cover;
    }

    // The path holds the user name, so it must match the login in SetUp.
    std::string pageDir(const std::string& name) const {
        return server.dataDir() + "/covers/users/demo/" + name;
    }

    // The thumbnail bytes cmd-cvrinfo answers for the page, empty when it fails.
    std::string servedThumbnail(const std::string& name) const {
        obj_ptr info(req_cvrinfo(client->conn(), name.c_str()));
        const obj_t* thumb = info ? obj_get_ref(info.get(), "thumbnail") : nullptr;
        const void* bits = thumb ? obj_get_data(thumb, "thumb") : nullptr;
        // Copies a fixed number of bytes, because the bitmap may contain zeros that would end a C
        // string. The copy is made before info releases the answer.
        return bits ? std::string(static_cast<const char*>(bits), sizeof(ThumbnailBits)) : "";
    }

    // What the page's thumbnail must be: the page drawn from its own images.
    static std::string drawnThumbnail(const std::string& name, const std::string& imagePath) {
        obj_ptr cover(makeCover(name, imagePath));
        // Drawn in the test process, with the image's own folder as the place to look for it.
        // Comparing with this shows that the server's bytes are the current drawing of the page,
        // not that the drawing looks right.
        ThumbnailBits bits = renderThumbnail(cover.get(), fs::path(imagePath).parent_path());
        return {reinterpret_cast<const char*>(bits.data()), bits.size()};
    }

    std::string bilevelImage(const std::string& file, int width, int height) const {
        CMonoBitmap bitmap(width, height);
        // Fills the upper left quarter, 200 x 100 pixels of a 400 x 200 image, so that the image
        // is neither blank nor symmetrical.
        bitmap.fillRect(QRect(0, 0, width / 2, height / 2), true);
        std::string path = imageDir + "/" + file;
        // EXPECT instead of ASSERT, since ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(SECTiff().saveBilevel(bitmap, QString::fromStdString(path)));
        return path;
    }

    // Declared before client, so it is destroyed after it: the connection goes before the server
    // does. The account given here is the one SetUp logs in with.
    FaxdProcess server{{{"demo", "demo"}}};
    std::unique_ptr<Client> client;
    std::string imageDir;
};

TEST_F(CoverImagesTest, PutStoresOnlyBilevelImagesUpToLegalAt400Dpi) {
    // Legal is 8.5 x 14 inches, at 400 dpi 3400 x 5600 pixels. "Wide" and "Tall" exceed one side
    // by a single pixel and "Legal" meets the limit exactly. "Tall" is refused for its size alone,
    // so one-bit images with either meaning of zero pass the bilevel check.
    struct Case {
        const char* name;
        uint32_t width, height;
        uint16_t bits, samples, photometric;
        const char* refusal; // empty when the page is stored
    } cases[] = {
        {"Colour", 200, 100, 8, 3, PHOTOMETRIC_RGB,
         "image Colour.tif is not a black and white (bilevel) TIFF image"},
        {"Grey", 200, 100, 8, 1, PHOTOMETRIC_MINISBLACK,
         "image Grey.tif is not a black and white (bilevel) TIFF image"},
        {"Wide", 3401, 10, 1, 1, PHOTOMETRIC_MINISWHITE,
         "image Wide.tif is 3401 x 10 pixels, larger than a Legal page at 400 dpi (3400 x 5600)"},
        {"Tall", 10, 5601, 1, 1, PHOTOMETRIC_MINISBLACK,
         "image Tall.tif is 10 x 5601 pixels, larger than a Legal page at 400 dpi (3400 x 5600)"},
        {"Legal", 3400, 5600, 1, 1, PHOTOMETRIC_MINISWHITE, ""},
    };
    for (const Case& c : cases) {
        std::string image = imageDir + "/" + c.name + ".tif";
        writeTiff(image, c.width, c.height, c.bits, c.samples, c.photometric);
        obj_ptr cover(makeCover(c.name, image));
        // An empty refusal text marks the case that must succeed, where the client's error text
        // must be empty too.
        bool stored = *c.refusal == 0;
        EXPECT_EQ(req_putcvr(client->conn(), cover.get()), stored ? 0 : -1) << c.name;
        EXPECT_EQ(client->result(), stored ? 0 : 14) << c.name;
        EXPECT_EQ(client->error(), c.refusal) << c.name;
        // A refused page must leave no folder behind, not even a partly written one.
        EXPECT_EQ(fs::exists(pageDir(c.name)), stored) << c.name;
    }

    // A file that is no TIFF at all is refused as well.
    std::string text = imageDir + "/Text.tif";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // page is sent.
    std::ofstream(text) << "not a picture";
    obj_ptr cover(makeCover("Text", text));
    EXPECT_EQ(req_putcvr(client->conn(), cover.get()), -1);
    EXPECT_EQ(client->error(), "image Text.tif is not a TIFF file");
}

TEST_F(CoverImagesTest, ThumbnailIsDrawnAtPutAndServedWithoutDecoding) {
    std::string image = bilevelImage("Memo.tif", 400, 200);
    obj_ptr cover(makeCover("Memo", image));
    ASSERT_EQ(req_putcvr(client->conn(), cover.get()), 0) << client->error();
    const std::string thumbnail = pageDir("Memo") + "/Memo.thumb";
    const std::string expected = drawnThumbnail("Memo", image);
    // Checked before the first request for the page, so the file can only have been made when the
    // page was stored.
    EXPECT_EQ(readFile(thumbnail), expected);
    EXPECT_EQ(servedThumbnail("Memo"), expected);

    // The stored image spoiled: the answer is still the thumbnail file's, so nothing was
    // decoded to make it.
    std::ofstream(pageDir("Memo") + "/Memo.tif", std::ios::trunc) << "spoiled";
    EXPECT_EQ(servedThumbnail("Memo"), expected);
}

TEST_F(CoverImagesTest, PageStoredWithoutThumbnailGetsItOnFirstRequest) {
    std::string image = bilevelImage("Old.tif", 300, 300);
    obj_ptr cover(makeCover("Old", image));
    ASSERT_EQ(req_putcvr(client->conn(), cover.get()), 0) << client->error();
    const std::string thumbnail = pageDir("Old") + "/Old.thumb";
    // Brings about the state of a page stored without a thumbnail; the ASSERT also makes sure
    // there was a file to remove.
    ASSERT_TRUE(fs::remove(thumbnail));

    const std::string expected = drawnThumbnail("Old", image);
    // The missing file must not show in the answer: the server draws the thumbnail from the stored
    // image during the request.
    EXPECT_EQ(servedThumbnail("Old"), expected);
    EXPECT_EQ(readFile(thumbnail), expected); // kept for the next request
    // A damaged thumbnail file is drawn again.
    std::ofstream(thumbnail, std::ios::trunc) << "short";
    EXPECT_EQ(servedThumbnail("Old"), expected);
    // The new drawing must also replace the damaged file, or each later request would have to draw
    // again.
    EXPECT_EQ(readFile(thumbnail), expected);
}

TEST_F(CoverImagesTest, ImagesMayNotTakeThePagesOwnFileNames) {
    for (const char* file : {"Own.cvr", "Own.thumb"}) {
        obj_ptr cover(makeCover("Own", bilevelImage(file, 16, 16)));
        EXPECT_EQ(req_putcvr(client->conn(), cover.get()), -1) << file;
        EXPECT_EQ(client->error(),
                  std::string("image ") + file + " has the name of a file of the page itself");
    }
}

// A file a put names but did not bring (one "on the server") is refused, called a file
// and not an image.
TEST_F(CoverImagesTest, FilesNotBroughtWithThePageAreRefusedByTheirKind) {
    obj_ptr cover(makeCover("Kinds", bilevelImage("Kinds.tif", 16, 16)));
    obj_t* overlay = obj_create("obj-file");
    obj_set_str(overlay, "pathname", (server.dataDir() + "/users").c_str());
    obj_set_bool(overlay, "filesrv", 1);
    obj_set_ref(cover.get(), "bitmaps",
                lst_append(obj_get_ref(cover.get(), "bitmaps"), lst_node(overlay)));
    EXPECT_EQ(req_putcvr(client->conn(), cover.get()), -1);
    EXPECT_EQ(client->error(), "file users was not received with the cover page");
}

} // namespace
