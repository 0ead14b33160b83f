// tarn-faxd against hostile logged-in clients: pages and previews whose images cost the
// server far more than their size, answers that name the server's folders, and users who
// fill its disk. Each case is one way a logged-in client once took the server down or
// held every other user up.
#include "client/lineform.h"
#include "client/lst.h"
#include "client/obj_ptr.h"
#include "faxd_client.h"
#include "kit/imaging/MonoBitmap.h"
#include "kit/imaging/SECTiff.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace faxdtest;

namespace {

class FaxdPageAttack : public ::testing::Test {
protected:
    void start(const std::vector<std::string>& options = {}) {
        ASSERT_TRUE(server.start(options)) << server.log();
        imageDir = server.scratchRoot() + "/images";
        fs::create_directories(imageDir);
        client = std::make_unique<Client>(server, server.scratchRoot() + "/client");
        ASSERT_EQ(client->login("demo", "demo"), 0) << client->error();
    }

    // A bilevel TIFF of width × height: noise when noisy (it compresses to nothing
    // smaller than its bits), else a black square on white.
    std::string image(const std::string& file, int width, int height, bool noisy = false) {
        CMonoBitmap bitmap(width, height);
        if (noisy) {
            std::mt19937 random(7);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    bitmap.setBlack(x, y, random() & 1);
        } else {
            bitmap.fillRect(QRect(0, 0, width / 2, height / 2), true);
        }
        std::string path = imageDir + "/" + file;
        EXPECT_TRUE(SECTiff().saveBilevel(bitmap, QString::fromStdString(path)));
        return path;
    }

    std::string pageDir(const std::string& name) const {
        return server.dataDir() + "/covers/users/demo/" + name;
    }

    FaxdProcess server;
    std::unique_ptr<Client> client;
    std::string imageDir;
};

// One image named by many bitmaps was decoded for the thumbnail once per name, under a
// lock every user's put waited on, and sent once per name by getcvr (400 names of a 2.4 MB
// image: a 1.4 GB answer). A put naming a file twice is refused; a page stored so earlier
// is refused at get and cvrinfo.
TEST_F(FaxdPageAttack, OneFileNamedTwiceIsRefused) {
    start();
    const std::string one = image("One.tif", 64, 64);
    obj_ptr cover(pageNaming("Many", std::vector<std::string>(400, one)));
    EXPECT_EQ(req_putcvr(client->conn(), cover.get()), -1);
    EXPECT_EQ(client->result(), 14);
    EXPECT_EQ(client->error(), "image One.tif is named more than once");
    EXPECT_FALSE(fs::exists(pageDir("Many")));

    // The same page as an earlier server stored it.
    obj_ptr single(pageNaming("Many", {one}));
    ASSERT_EQ(req_putcvr(client->conn(), single.get()), 0) << client->error();
    obj_ptr stored(pageNaming("Many", std::vector<std::string>(400, "One.tif")));
    ASSERT_EQ(obj_write_file(stored.get(), (pageDir("Many") + "/Many.cvr").c_str()), 0);
    EXPECT_EQ(obj_ptr(req_getcvr(client->conn(), "Many")), nullptr);
    EXPECT_EQ(client->error(), "Image One.tif of cover page Many is named more than once");
    EXPECT_EQ(obj_ptr(req_cvrinfo(client->conn(), "Many")), nullptr);
    EXPECT_EQ(client->error(), "Image One.tif of cover page Many is named more than once");
}

// The images of a page are decoded for its thumbnail whatever their size on the wire: their
// number and their pixels together are bounded (settings).
TEST_F(FaxdPageAttack, APagesImagesAreBoundedInNumberAndPixels) {
    start({"--page-images", "3", "--page-megapixels", "1"});
    std::vector<std::string> four;
    for (int i = 1; i <= 4; ++i)
        four.push_back(image("Small" + std::to_string(i) + ".tif", 32, 32));
    obj_ptr tooMany(pageNaming("Many", four));
    EXPECT_EQ(req_putcvr(client->conn(), tooMany.get()), -1);
    EXPECT_EQ(client->error(), "the page has more than 3 images, the most the server takes");

    // 700 × 800 twice: 1.12 million pixels.
    obj_ptr tooLarge(pageNaming("Large", {image("A.tif", 700, 800), image("B.tif", 700, 800)}));
    EXPECT_EQ(req_putcvr(client->conn(), tooLarge.get()), -1);
    EXPECT_EQ(client->error(),
              "the images of the page hold more than 1000000 pixels together, the most the "
              "server takes");

    four.pop_back();
    obj_ptr three(pageNaming("Three", four));
    EXPECT_EQ(req_putcvr(client->conn(), three.get()), 0) << client->error();
}

// A getcvr answer is bounded before it is built (a page stored by hand, or under a larger
// size cap, may hold more than a put brings), and a large one arrives whole.
TEST_F(FaxdPageAttack, AnswersAreBoundedAndLargeOnesArriveWhole) {
    start({"--size-cap", "1048576"});
    const std::string noise = image("Noise.tif", 1600, 1600, true); // some 320 KB
    obj_ptr cover(pageNaming("Noise", {noise}));
    ASSERT_EQ(req_putcvr(client->conn(), cover.get()), 0) << client->error();
    obj_ptr got(req_getcvr(client->conn(), "Noise"));
    ASSERT_NE(got, nullptr) << client->error();
    EXPECT_EQ(readFile(obj_get_str(lst_element(obj_get_ref(got.get(), "bitmaps")), "pathname")),
              readFile(noise));

    std::ofstream(pageDir("Noise") + "/Noise.tif", std::ios::app) << std::string(600000, 'x');
    EXPECT_EQ(obj_ptr(req_getcvr(client->conn(), "Noise")), nullptr);
    EXPECT_EQ(client->result(), 47);
    EXPECT_EQ(client->error(), "Cover page Noise is too large to send: its images hold " +
                                   std::to_string(fs::file_size(pageDir("Noise") + "/Noise.tif")) +
                                   " bytes, more than the 786432 bytes an answer may carry");
}

// A preview's images are decoded whatever their size on the wire: they must be images a
// stored page could hold (an 11.5 KB command once brought an 8000 × 8000 tiled image that
// took 516 MB), each file named once (40 inline copies of one once cost 10 s of CPU, one
// received file named 100 times 30 s), and as many as a page may hold.
TEST_F(FaxdPageAttack, APreviewsImagesAreThoseAStoredPageCouldHold) {
    start({"--page-images", "3"});
    const std::string huge = imageDir + "/Huge.tif";
    ASSERT_TRUE(writeHugeTiledImage(huge));
    const std::string one = image("One.tif", 64, 64);
    std::vector<std::string> four;
    for (int i = 1; i <= 4; ++i)
        four.push_back(image("Small" + std::to_string(i) + ".tif", 32, 32));
    struct Case {
        const char* name;
        std::vector<std::string> images;
        const char* refusal;
    } cases[] = {
        {"huge tiled image",
         {huge},
         "image Huge.tif is 8000 x 8000 pixels, larger than a Legal page at 400 dpi "
         "(3400 x 5600)"},
        {"one file named 40 times", std::vector<std::string>(40, one),
         "image One.tif is named more than once"},
        {"more images than a page holds", four,
         "the page has more than 3 images, the most the server takes"},
    };
    obj_ptr envelope(obj_create("obj-env"));
    for (const Case& c : cases) {
        obj_ptr cover(pageNaming("Preview", c.images));
        EXPECT_EQ(obj_ptr(req_image(client->conn(), envelope.get(), cover.get())), nullptr)
            << c.name;
        EXPECT_EQ(client->result(), 14) << c.name;
        EXPECT_EQ(client->error(), c.refusal) << c.name;
    }
    obj_ptr fine(pageNaming("Preview", {one}));
    EXPECT_NE(obj_ptr(req_image(client->conn(), envelope.get(), fine.get())), nullptr)
        << client->error();
}

// Answers name the files they carry by their leaf names: a scratch folder's path told the
// server's process id and command serial, and a later command could name it.
TEST_F(FaxdPageAttack, AnswersNameTheirFilesByLeafNamesOnly) {
    start();
    obj_ptr cover(pageNaming("Leaf", {image("Leaf.tif", 64, 64)}));
    ASSERT_EQ(req_putcvr(client->conn(), cover.get()), 0) << client->error();
    struct Case {
        const char* command;
        std::string object;
        const char* file;
    } cases[] = {
        {"cmd-getcvr", "<obj-resource><rname>Leaf</rname></obj-resource>", "Leaf.tif"},
        {"cmd-image",
         "<obj-reqimg><cvrptr><obj-cvrinfo><cvrname>Leaf</cvrname><pglength>letter</pglength>"
         "</obj-cvrinfo></cvrptr></obj-reqimg>",
         "preview.tif"},
    };
    for (const Case& c : cases) {
        const std::string answer =
            exchangeRaw(server.port(), rawCommand(*client, c.command, c.object));
        const std::size_t at = answer.find("filename=\"");
        ASSERT_NE(at, std::string::npos) << c.command << ": " << answer.substr(0, 400);
        EXPECT_EQ(answer.substr(at, answer.find('"', at + 10) + 1 - at),
                  std::string("filename=\"") + c.file + "\"")
            << c.command;
    }
}

// One user could store pages without end (3 000 pages in 2.3 s, 12 001 inodes): the pages
// of a user and the bytes they take are bounded (settings), with result 47. Replacing a
// page is no new page, and its old files do not count.
TEST_F(FaxdPageAttack, AUsersPagesAreBoundedInNumberAndBytes) {
    start({"--user-pages", "2", "--user-bytes", "150000"});
    const std::string noise = image("Noise.tif", 480, 480, true); // some 29 KB
    for (const char* name : {"First", "Second"}) {
        obj_ptr cover(pageNaming(name, {noise}));
        EXPECT_EQ(req_putcvr(client->conn(), cover.get()), 0) << name << ": " << client->error();
    }
    obj_ptr third(pageNaming("Third", {noise}));
    EXPECT_EQ(req_putcvr(client->conn(), third.get()), -1);
    EXPECT_EQ(client->result(), 47);
    EXPECT_EQ(client->error(), "Cover page Third is not stored: demo has 2 cover pages, the "
                               "most the server keeps for one user");
    EXPECT_FALSE(fs::exists(pageDir("Third")));
    obj_ptr again(pageNaming("First", {noise}));
    EXPECT_EQ(req_putcvr(client->conn(), again.get()), 0) << client->error();

    // Five images of noise: some 146 KB, over the bytes left.
    std::vector<std::string> five;
    for (int i = 1; i <= 5; ++i) {
        five.push_back(imageDir + "/Noise" + std::to_string(i) + ".tif");
        fs::copy_file(noise, five.back());
    }
    obj_ptr large(pageNaming("Second", five));
    EXPECT_EQ(req_putcvr(client->conn(), large.get()), -1);
    EXPECT_EQ(client->result(), 47);
    EXPECT_NE(client->error().find("Cover page Second is not stored: the cover pages of demo "
                                   "would take "),
              std::string::npos)
        << client->error();
    EXPECT_NE(client->error().find(" bytes, more than the 150000 bytes the server keeps for one "
                                   "user"),
              std::string::npos)
        << client->error();
    EXPECT_NE(obj_ptr(req_getcvr(client->conn(), "Second")), nullptr) << client->error();
}

} // namespace
