// tarn-faxd end to end: the client library's requests against a server started by the
// test on an ephemeral loopback port with a scratch data directory.
#include "QuillardBuildInfo.h"
#include "client/enums.h"
#include "client/lib_version.h"
#include "client/lineform.h"
#include "client/obj_ptr.h"
#include "client/pw.h"
#include "client/req.h"
#include "client/result_obj.h"
#include "faxd_client.h"
#include "kit/imaging/MonoBitmap.h"
#include "kit/imaging/SECTiff.h"
#include "model/render/CoverRenderer.h"
#include "model/render/CoverSampleValues.h"
#include "support/FaxdProcess.h"
#include "support/QtTestEnvironment.h"

#include <QDate>
#include <QGuiApplication>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <random>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// The test renders the pages it expects with the server's own renderer, which measures
// text with Qt's fonts.
QUILLARD_QT_TEST_ENVIRONMENT(QGuiApplication, "server_tests")

using namespace faxdtest;

namespace {

// A cover page named name with one label, one field and two images of its own, written
// into imageDir.
obj_t* coverWithImages(const std::string& name, const std::string& imageDir) {
    obj_t* cover = obj_create("obj-cvrinfo");
    obj_set_str(cover, "cvrname", name.c_str());
    obj_set_str(cover, "cvrdesc", ("page " + name).c_str());
    obj_set_str(cover, "pglength", "letter");
    obj_set_word(cover, "height", 1100);
    obj_t* tags = nullptr;
    for (int i = 0; i < 2; ++i) {
        obj_t* tag = obj_create("obj-cvrtag");
        obj_set_word(tag, "tagid", 1);
        obj_set_enum(tag, "tagtype", i == 0 ? TYP_DEF : TYP_REG);
        obj_set_str(tag, i == 0 ? "tagval" : "tagname", i == 0 ? "Hello" : "tnm");
        obj_set_word(tag, "left", 100);
        obj_set_word(tag, "top", 100 + 50 * i);
        obj_set_word(tag, "width", 300);
        obj_set_word(tag, "height", 25);
        tags = lst_append(tags, lst_node(tag));
    }
    obj_set_ref(cover, "cvrtags", tags);
    obj_t* bitmaps = nullptr;
    for (int i = 1; i <= 2; ++i) {
        CMonoBitmap bitmap(64 * i, 32);
        bitmap.fillRect(QRect(0, 0, 16 * i, 16), true);
        std::string path = imageDir + "/" + name + "-Image" + std::to_string(i) + ".tif";
        SECTiff().saveBilevel(bitmap, QString::fromStdString(path));
        obj_t* entry = obj_create("obj-bitmap");
        obj_set_word(entry, "tagid", i);
        obj_set_str(entry, "pathname", path.c_str());
        obj_set_word(entry, "left", 0);
        obj_set_word(entry, "top", 400 * (i - 1));
        obj_set_word(entry, "width", 425);
        obj_set_word(entry, "height", 300);
        obj_set_bool(entry, "bkgd", 0);
        bitmaps = lst_append(bitmaps, lst_node(entry));
    }
    obj_set_ref(cover, "bitmaps", bitmaps);
    return cover;
}

class FaxdTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here keeps the test body from running, so no test goes on without a
        // server. imageDir must exist before makeCover saves into it; the Client constructor
        // creates the work directories.
        ASSERT_TRUE(server.start()) << server.log();
        workRoot = server.scratchRoot() + "/clients";
        imageDir = server.scratchRoot() + "/images";
        fs::create_directories(imageDir);
    }

    obj_t* makeCover(const std::string& name) { return coverWithImages(name, imageDir); }

    // nopass has an empty password, for which hashOf gives an empty string instead of a hash.
    // zivizo is the user with whom OnlyTheAdministratorDeletesSystemPages deletes a system page.
    FaxdProcess server{
        {{"demo", "demo"}, {"alice", "secret"}, {"nopass", ""}, {"zivizo", "admin"}}};
    std::string workRoot, imageDir;
};

// Keeps the order of the server's answer, which the tests compare as well: system pages before the
// user's own. The types, if asked for, are appended in step with the names, 0 for a system page
// and 1 for a user's.
std::vector<std::string> coverNames(obj_t* list, std::vector<int>* types = nullptr) {
    std::vector<std::string> names;
    for (obj_t* node = obj_get_ref(list, "listptr"); node; node = lst_next(node)) {
        names.push_back(obj_get_str(lst_element(node), "rname"));
        if (types)
            types->push_back(obj_get_word(lst_element(node), "rtype"));
    }
    return names;
}

TEST_F(FaxdTest, LoginChecksUserAndHash) {
    struct Case {
        const char* name;
        const char* id;
        const char* password;
        int result;
    } cases[] = {
        {"right password", "demo", "demo", 0},
        {"ids ignore case", "DEMO", "demo", 0},
        {"wrong password", "demo", "wrong", 8},
        {"unknown user", "mallory", "demo", 7},
        {"user without password", "nopass", "", 0},
        {"password where none is set", "nopass", "x", 8},
    };
    for (const Case& c : cases) {
        Client client(server, workRoot + "/login");
        ASSERT_TRUE(client.opened());
        EXPECT_EQ(client.login(c.id, c.password), c.result == 0 ? 0 : -1) << c.name;
        EXPECT_EQ(client.result(), c.result) << c.name << ": " << client.error();
        EXPECT_EQ(obj_get_bool(client.conn(), "connected"), c.result == 0 ? 1 : 0) << c.name;
    }
}

TEST_F(FaxdTest, ReportsConfiguredVersionAndUserRecord) {
    // The old spelling of the option still sets it, for one release.
    for (const char* option : {"--version", "--report-version"}) {
        server.stop();
        ASSERT_TRUE(server.start({option, "3.5.2"})) << option;
        Client client(server, workRoot + "/version");
        ASSERT_EQ(client.login("demo", "demo"), 0) << option << ": " << client.error();
        EXPECT_EQ(obj_get_word(client.conn(), "majver"), 3) << option;
        EXPECT_EQ(obj_get_word(client.conn(), "minver"), 5) << option;
        EXPECT_STREQ(obj_get_str(client.conn(), "relver"), "2") << option;
    }
    Client client(server, workRoot + "/version");
    ASSERT_EQ(client.login("demo", "demo"), 0) << client.error();
    EXPECT_GE(obj_get_long(client.conn(), "sessionid"), 1000);
    EXPECT_EQ(obj_get_word(client.conn(), "servport"), server.port());

    // The record says whether there is a password, never what its hash is.
    for (auto [id, hasPassword] : {std::pair{"alice", true}, std::pair{"nopass", false}}) {
        obj_ptr user(req_getuser(client.conn(), id));
        ASSERT_NE(user.get(), nullptr) << id;
        const char* passwd = obj_get_str(user.get(), "passwd");
        EXPECT_EQ(passwd != nullptr, hasPassword) << id;
        if (passwd) {
            EXPECT_NE(std::string(passwd), hashOf("secret"));
        }
    }
    EXPECT_EQ(req_getuser(client.conn(), "nobody"), nullptr);
    EXPECT_EQ(client.result(), 7);
}

TEST_F(FaxdTest, SystemTemplateIsTheDesignersShippedTemplate) {
    const std::string shipped = QUILLARD_TEST_DATA "/../../resources/";
    const std::string system = server.dataDir() + "/covers/system/Template/";
    EXPECT_EQ(readFile(system + "Template.cvr"), readFile(shipped + "Template.cvt"));

    Client client(server, workRoot + "/template");
    ASSERT_EQ(client.login("demo", "demo"), 0) << client.error();
    obj_ptr fetched(req_getcvr(client.conn(), "Template"));
    ASSERT_NE(fetched.get(), nullptr) << client.error();
    EXPECT_EQ(lst_count(obj_get_ref(fetched.get(), "cvrtags")), 19u);
    obj_t* bitmaps = obj_get_ref(fetched.get(), "bitmaps");
    ASSERT_EQ(lst_count(bitmaps), 1u);
    EXPECT_EQ(readFile(obj_get_str(lst_element(bitmaps), "pathname")),
              readFile(shipped + "Template.tif"));
}

TEST_F(FaxdTest, StoresListsFetchesAndDeletesCoverPages) {
    Client client(server, workRoot + "/store");
    ASSERT_EQ(client.login("demo", "demo"), 0) << client.error();
    obj_ptr cover(makeCover("Memo"));
    ASSERT_EQ(req_putcvr(client.conn(), cover.get()), 0) << client.error();

    obj_ptr list(req_reslist(client.conn(), LST_COVERS, nullptr, nullptr));
    ASSERT_NE(list.get(), nullptr) << client.error();
    std::vector<int> types;
    EXPECT_EQ(coverNames(list.get(), &types), (std::vector<std::string>{"Template", "Memo"}));
    EXPECT_EQ(types, (std::vector<int>{0, 1}));

    obj_ptr fetched(req_getcvr(client.conn(), "Memo"));
    ASSERT_NE(fetched.get(), nullptr) << client.error();
    EXPECT_STREQ(obj_get_str(fetched.get(), "cvrdesc"), "page Memo");
    EXPECT_EQ(lst_count(obj_get_ref(fetched.get(), "cvrtags")), 2u);
    obj_t* sent = obj_get_ref(cover.get(), "bitmaps");
    obj_t* got = obj_get_ref(fetched.get(), "bitmaps");
    ASSERT_EQ(lst_count(got), 2u);
    // Walks both lists side by side. The count of two asserted before the loop keeps a missing
    // image from ending it early unnoticed.
    for (; sent && got; sent = lst_next(sent), got = lst_next(got)) {
        std::string path = obj_get_str(lst_element(got), "pathname");
        // The pathname in a fetched page is that of the client's own copy, directly in its work
        // directory; its contents must equal the file that was sent from imageDir.
        EXPECT_EQ(fs::path(path).parent_path(), fs::path(client.workDir()));
        EXPECT_EQ(readFile(path), readFile(obj_get_str(lst_element(sent), "pathname")));
    }

    obj_ptr info(req_cvrinfo(client.conn(), "Memo"));
    ASSERT_NE(info.get(), nullptr) << client.error();
    EXPECT_EQ(obj_get_ref(info.get(), "bitmaps"), nullptr);
    obj_t* thumbnail = obj_get_ref(info.get(), "thumbnail");
    ASSERT_NE(thumbnail, nullptr);
    auto* bits = static_cast<const unsigned char*>(obj_get_data(thumbnail, "thumb"));
    ASSERT_NE(bits, nullptr);
    // The first image's black corner sits at the page's top left: its bits are set.
    EXPECT_NE(bits[16 * 1] & 0x40, 0);

    EXPECT_EQ(req_delcvr(client.conn(), "Memo"), 0) << client.error();
    EXPECT_EQ(req_getcvr(client.conn(), "Memo"), nullptr);
    EXPECT_EQ(req_delcvr(client.conn(), "Memo"), -1);
}

TEST_F(FaxdTest, PutReplacesThePageWhole) {
    Client client(server, workRoot + "/replace");
    ASSERT_EQ(client.login("demo", "demo"), 0);
    obj_ptr cover(makeCover("Twice"));
    ASSERT_EQ(req_putcvr(client.conn(), cover.get()), 0) << client.error();
    // The second version has one image only: the other must be gone afterwards.
    obj_t* bitmaps = obj_get_ref(cover.get(), "bitmaps");
    obj_t* second = lst_next(bitmaps);
    // dropped takes over the second image's object before its node is unlinked, so that the object
    // is still freed at the end of the test. lst_delete returns the list that remains, which goes
    // back into the page for the second put.
    obj_ptr dropped(lst_element(second));
    obj_set_ref(cover.get(), "bitmaps", lst_delete(bitmaps, second));
    ASSERT_EQ(req_putcvr(client.conn(), cover.get()), 0) << client.error();
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(server.dataDir() + "/covers/users/demo/Twice"))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    // Had the put merged into the old folder, Twice-Image2.tif would still be here. The thumbnail
    // is the server's addition, as the page sent has none.
    EXPECT_EQ(files, (std::vector<std::string>{"Twice-Image1.tif", "Twice.cvr", "Twice.thumb"}));
}

TEST_F(FaxdTest, RefusesBadNamesForeignPathsAndMissingSessions) {
    Client client(server, workRoot + "/refuse");
    ASSERT_EQ(client.login("demo", "demo"), 0);
    for (const char* name : {"../escape", "a/b", "..", "back\\slash", ".Good.new-1"}) {
        obj_ptr cover(makeCover("Good"));
        // The page is built under a valid name, because makeCover uses the name in file paths too;
        // only the cvrname that is sent is bad.
        obj_set_str(cover.get(), "cvrname", name);
        EXPECT_EQ(req_putcvr(client.conn(), cover.get()), -1) << name;
        EXPECT_EQ(req_getcvr(client.conn(), name), nullptr) << name;
    }
    // Names of the folders a put builds and retires are no page names.
    EXPECT_EQ(client.error(), "Cover page names may not begin with \".\"");
    // From the user's folder covers/users/demo, ../escape would lead to covers/users/escape.
    EXPECT_FALSE(fs::exists(server.dataDir() + "/covers/users/escape"));

    // An image the client cannot open is not sent at all (the server's own check of paths
    // that did not travel with a command is NoRequestReachesAFileOfTheServer).
    obj_ptr cover(makeCover("Sneaky"));
    obj_t* image = lst_element(obj_get_ref(cover.get(), "bitmaps"));
    obj_set_str(image, "pathname", "*dummy*");
    EXPECT_EQ(req_putcvr(client.conn(), cover.get()), -1);

    // A session id the server never gave is refused.
    obj_set_long(client.conn(), "sessionid", obj_get_long(client.conn(), "sessionid") + 1);
    // A noop needs no session and succeeds even with the wrong id, so it takes a list request to
    // show the refusal, result 12.
    EXPECT_EQ(req_noop(client.conn()), 0);
    obj_t* list = req_reslist(client.conn(), LST_COVERS, nullptr, nullptr);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(client.result(), 12);
}

TEST_F(FaxdTest, UserChangesReachTheRunningServer) {
    // Both sessions are opened before the users change: one for the user to be removed, one for
    // the user whose password is replaced.
    Client removed(server, workRoot + "/removed");
    ASSERT_EQ(removed.login("alice", "secret"), 0);
    Client renewed(server, workRoot + "/renewed");
    ASSERT_EQ(renewed.login("demo", "demo"), 0);

    // Runs the program a second time on the same data directory while the server goes on serving.
    // The server has to pick up this change and the two below without a restart.
    std::string remove =
        FaxdProcess::binary() + " --data " + server.dataDir() + " --remove-user alice > /dev/null";
    ASSERT_EQ(std::system(remove.c_str()), 0);
    server.addUser({"demo", "changed"});
    server.addUser({"newcomer", "welcome"});

    // Sessions opened with credentials that no longer hold are refused.
    for (Client* client : {&removed, &renewed}) {
        EXPECT_EQ(req_reslist(client->conn(), LST_COVERS, nullptr, nullptr), nullptr);
        EXPECT_EQ(client->result(), 12) << client->error();
    }
    Client fresh(server, workRoot + "/fresh");
    // The removed user is now unknown, result 7; demo still exists but its old password no longer
    // fits, result 8.
    EXPECT_EQ(fresh.login("alice", "secret"), -1);
    EXPECT_EQ(fresh.result(), 7);
    EXPECT_EQ(fresh.login("demo", "demo"), -1);
    EXPECT_EQ(fresh.result(), 8);
    EXPECT_EQ(fresh.login("demo", "changed"), 0) << fresh.error();
    Client newcomer(server, workRoot + "/newcomer");
    EXPECT_EQ(newcomer.login("newcomer", "welcome"), 0) << newcomer.error();
}

TEST_F(FaxdTest, OnlyTheAdministratorDeletesSystemPages) {
    Client user(server, workRoot + "/user");
    ASSERT_EQ(user.login("demo", "demo"), 0);
    // The ordinary user goes first, while the page is there to be deleted. The administrator's
    // delete afterwards then also shows that the refused one left the page in place.
    EXPECT_EQ(req_delcvr(user.conn(), "Template"), -1);
    EXPECT_EQ(user.result(), 12);
    Client admin(server, workRoot + "/admin");
    ASSERT_EQ(admin.login("zivizo", "admin"), 0);
    EXPECT_EQ(req_delcvr(admin.conn(), "Template"), 0) << admin.error();
}

TEST_F(FaxdTest, ServesTagAndFontLists) {
    Client client(server, workRoot + "/lists");
    ASSERT_EQ(client.login("demo", "demo"), 0);
    obj_ptr tags(req_cvrtags(client.conn(), nullptr));
    ASSERT_NE(tags.get(), nullptr) << client.error();
    obj_t* first = obj_get_ref(tags.get(), "listptr");
    EXPECT_EQ(lst_count(first), 35u);
    EXPECT_STREQ(obj_get_str(lst_element(first), "tagname"), "fnm");
    EXPECT_EQ(obj_get_enum(lst_element(first), "tagtype"), TYP_REG);
    obj_ptr fonts(req_reslist(client.conn(), LST_PCLFONTS, nullptr, nullptr));
    ASSERT_NE(fonts.get(), nullptr);
    bool found = false;
    // Name and description have to match on the same entry; finding them on two different entries
    // does not count. The place of the entry in the list does not matter.
    for (obj_t* node = obj_get_ref(fonts.get(), "listptr"); node; node = lst_next(node))
        found |= std::string(obj_get_str(lst_element(node), "rname")) == "TimesNewRoman-Bold" &&
                 std::string(obj_get_str(lst_element(node), "rdesc")) == "Times New Roman Bold";
    EXPECT_TRUE(found);
}

TEST_F(FaxdTest, ImagesACoverPageWithTheEnvelopesValues) {
    Client client(server, workRoot + "/image");
    ASSERT_EQ(client.login("demo", "demo"), 0);
    obj_ptr envelope(obj_create("obj-env"));
    ASSERT_EQ(obj_set_text(envelope.get(), "frname", "Preview From Name"), 0);
    ASSERT_EQ(obj_set_text(envelope.get(), "tofnum", "555-4321"), 0);
    obj_ptr cover(makeCover("Preview"));
    // The cover gives the layout and the envelope the values. The answer is an object whose
    // pathname names the finished page, received into the client's work directory.
    obj_ptr file(req_image(client.conn(), envelope.get(), cover.get()));
    ASSERT_NE(file.get(), nullptr) << client.error();
    std::string path = obj_get_str(file.get(), "pathname");
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(client.workDir()));
    SECTiff tiff;
    ASSERT_TRUE(tiff.load(QString::fromStdString(path))) << tiff.errorText().toStdString();
    CMonoBitmap page = CMonoBitmap::fromImage(tiff.image());
    EXPECT_EQ(page.size(), QSize(1700, 2200));
    // The first image's black corner is drawn at the page's top left.
    EXPECT_TRUE(page.isBlack(10, 10));
    // In page units this point is 800 across and 1050 down, outside the images, which reach to 425
    // and 700, and outside both tags.
    EXPECT_FALSE(page.isBlack(1600, 2100));
}

// The preview at 200 dpi: the designer's envelope sent with a page holding a background,
// an image, a label and fields, among them the ones the server fills itself.
TEST_F(FaxdTest, PreviewImageFillsEachFieldInItsBoxOverTheImages) {
    Client client(server, workRoot + "/preview");
    ASSERT_EQ(client.login("demo", "demo"), 0);
    const obj_ptr cover(makeCover("Fields"));
    // A background: a frame round the page and a bar across it.
    CMonoBitmap background(850, 1100);
    background.fillRect(QRect(0, 0, 850, 4), true);
    background.fillRect(QRect(0, 1096, 850, 4), true);
    // The bitmap has one pixel for each page unit, so it doubles in size at 200 dpi: the bar's
    // rows 700 to 709 become rows 1400 to 1419 of the page.
    background.fillRect(QRect(0, 700, 850, 10), true);
    const std::string backgroundPath = imageDir + "/Fields-Background.tif";
    ASSERT_TRUE(SECTiff().saveBilevel(background, QString::fromStdString(backgroundPath)));
    obj_t* entry = obj_create("obj-bitmap");
    obj_set_word(entry, "tagid", 3);
    obj_set_str(entry, "pathname", backgroundPath.c_str());
    for (const char* field : {"left", "top"})
        obj_set_word(entry, field, 0);
    obj_set_word(entry, "width", 850);
    obj_set_word(entry, "height", 1100);
    obj_set_bool(entry, "bkgd", 1);
    obj_set_ref(cover.get(), "bitmaps",
                lst_append(obj_get_ref(cover.get(), "bitmaps"), lst_node(entry)));
    const char* tagNames[] = {"fnm", "tfn", "stt", "npg", "ucp", "std", "sub"};
    // Where ink is expected, in pixels of the finished page: a tag's box doubled from page units
    // and moved up by 6 pixels. The label at 100, 100 with 300 by 25 units gives 200, 194 with 600
    // by 50 pixels.
    std::vector<QRect> boxes{QRect(200, 194, 600, 50), QRect(200, 294, 600, 50)}; // label, tnm
    obj_t* tags = obj_get_ref(cover.get(), "cvrtags");
    for (int i = 0; i < int(std::size(tagNames)); ++i) {
        obj_t* tag = obj_create("obj-cvrtag");
        obj_set_enum(tag, "tagtype", TYP_REG);
        obj_set_str(tag, "tagname", tagNames[i]);
        obj_set_word(tag, "left", 450);
        obj_set_word(tag, "top", 300 + 60 * i);
        obj_set_word(tag, "width", 360);
        obj_set_word(tag, "height", 40);
        obj_set_enum(tag, "tagjust", i % 2 ? JUS_RFIT : JUS_LCLIP);
        obj_set_str(tag, "fontname", "Arial-Bold");
        obj_set_word(tag, "fontsize", 180);
        tags = lst_append(tags, lst_node(tag));
        boxes.push_back(QRect(900, 600 + 120 * i - 6, 720, 80)); // top without the offset
    }
    obj_set_ref(cover.get(), "cvrtags", tags);
    const obj_ptr envelope(coverNewPreviewEnvelope(QStringLiteral("Fields")));
    const obj_ptr file(req_image(client.conn(), envelope.get(), cover.get()));
    ASSERT_NE(file, nullptr) << client.error();
    SECTiff tiff;
    ASSERT_TRUE(tiff.load(QString::fromLatin1(obj_get_str(file.get(), "pathname"))));
    const CMonoBitmap page = CMonoBitmap::fromImage(tiff.image());
    ASSERT_EQ(page.size(), QSize(1700, 2200)); // 8.5 x 11 inches at 200 dpi

    // What the designer sent, and what the server fills itself: the page count of a
    // one-page preview, its own company text and today's date.
    QHash<QString, QString> values = coverValuesFromEnvelope(envelope.get());
    // insert replaces a value the envelope already has, so these three are the server's whatever
    // the designer sent.
    values.insert(QStringLiteral("npg"), QStringLiteral("1"));
    values.insert(QStringLiteral("ucp"), QStringLiteral("Preview Company"));
    values.insert(QStringLiteral("std"), QDate::currentDate().toString(Qt::ISODate));
    // The expected page is rendered in this process from the same cover and values. It equals the
    // server's pixel for pixel only if both use the same renderer and find the same fonts.
    CCoverRenderer renderer;
    renderer.SetValues(values);
    EXPECT_EQ(page, renderer.Render(cover.get())); // every value in its box, font and justification

    // Where no field lies, the page is the images alone, pixel for pixel; each box holds
    // ink of its own.
    const obj_ptr imagesOnly(obj_copy(cover.get()));
    obj_take_ref(imagesOnly.get(), "cvrtags");
    const CMonoBitmap images = CCoverRenderer().Render(imagesOnly.get());
    for (const QRect& box : boxes) {
        // Counts only pixels that are black on the page and white in the images alone. The first
        // image's black part, about 212 by 300 pixels, reaches into the label's box, which starts
        // at 200, 194, and must not pass for text.
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink += page.isBlack(x, y) && !images.isBlack(x, y);
        EXPECT_GT(ink, 100) << box.x() << "," << box.y();
    }
    int differences = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // The boxes are widened by 2 pixels on each side, so ink that reaches just past its
            // box is not counted as a difference.
            const bool inBox = std::any_of(boxes.begin(), boxes.end(), [&](const QRect& box) {
                return box.adjusted(-2, -2, 2, 2).contains(x, y);
            });
            differences += !inBox && page.isBlack(x, y) != images.isBlack(x, y);
        }
    EXPECT_EQ(differences, 0);
    // Adds something to the comparisons above, which take their expected pixels from the same
    // renderer: a background left out of all the renderings would pass them.
    EXPECT_TRUE(page.isBlack(5, 1405)); // the background's bar
}

TEST_F(FaxdTest, ManyClientsAtOnceKeepEveryPageIntact) {
    // That makes 1600 commands, all in the folder of one user, but with a page of its own for each
    // client.
    constexpr int kClients = 32, kRounds = 50;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            Client client(server, workRoot + "/many" + std::to_string(c));
            if (client.login("demo", "demo") != 0) {
                ++failures;
                return;
            }
            std::string name = "Page" + std::to_string(c);
            obj_ptr cover(makeCover(name));
            for (int round = 0; round < kRounds; ++round) {
                bool ok = true;
                // In every five rounds a client sends a put, a get, a list, a get and a noop.
                // Round 0 is the put, so the page exists for each get after it; the puts of rounds
                // 5, 10 and so on replace it while the other clients keep the server busy.
                switch (round % 5) {
                case 0:
                    ok = req_putcvr(client.conn(), cover.get()) == 0;
                    break;
                case 1:
                case 3: {
                    const obj_ptr got(req_getcvr(client.conn(), name.c_str()));
                    ok = got && lst_count(obj_get_ref(got.get(), "bitmaps")) == 2;
                    break;
                }
                case 2:
                    ok = obj_ptr(req_reslist(client.conn(), LST_COVERS, nullptr, nullptr)) !=
                         nullptr;
                    break;
                case 4:
                    ok = req_noop(client.conn()) == 0;
                    break;
                }
                if (!ok)
                    ++failures;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);

    // Once all threads have ended, a new client checks that the pages stored last are byte for
    // byte the files they were built from.
    Client check(server, workRoot + "/check");
    ASSERT_EQ(check.login("demo", "demo"), 0);
    for (int c = 0; c < kClients; ++c) {
        std::string name = "Page" + std::to_string(c);
        obj_ptr got(req_getcvr(check.conn(), name.c_str()));
        ASSERT_NE(got.get(), nullptr) << name;
        int index = 1;
        for (obj_t* node = obj_get_ref(got.get(), "bitmaps"); node; node = lst_next(node), ++index)
            EXPECT_EQ(readFile(obj_get_str(lst_element(node), "pathname")),
                      readFile(imageDir + "/" + name + "-Image" + std::to_string(index) + ".tif"));
    }
}

// An answer larger than the sockets hold reaches a client that reads it late and in small
// pieces whole, as it reaches one that reads at once; bytes the client sends after its
// command cost it no part of the answer.
TEST_F(FaxdTest, LargeAnswersReachSlowReadersWhole) {
    Client client(server, workRoot + "/writer");
    ASSERT_EQ(client.login("demo", "demo"), 0) << client.error();
    std::mt19937 random(3);
    CMonoBitmap noise(2400, 3000); // some 900 KiB that PackBits cannot shrink
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setBlack(x, y, (random() & 1) != 0);
    obj_ptr cover(obj_create("obj-cvrinfo"));
    obj_set_str(cover.get(), "cvrname", "Big");
    obj_set_str(cover.get(), "pglength", "letter");
    obj_t* bitmaps = nullptr;
    constexpr int images = 6; // more than the largest send buffer of a socket
    for (int i = 0; i < images; ++i) {
        const std::string path = imageDir + "/Noise" + std::to_string(i) + ".tif";
        ASSERT_TRUE(SECTiff().saveBilevel(noise, QString::fromStdString(path)));
        obj_t* entry = obj_create("obj-bitmap");
        obj_set_str(entry, "pathname", path.c_str());
        bitmaps = lst_append(bitmaps, lst_node(entry));
    }
    obj_set_ref(cover.get(), "bitmaps", bitmaps);
    ASSERT_EQ(req_putcvr(client.conn(), cover.get()), 0) << client.error();

    const std::string command =
        rawCommand(client, "cmd-getcvr", "<obj-resource><rname>Big</rname></obj-resource>");
    const std::string atOnce = exchangeRaw(server.port(), command);
    ASSERT_NE(atOnce.find("<result>0</result>"), std::string::npos) << atOnce.substr(0, 400);
    ASSERT_GT(atOnce.size(), std::size_t(images) * noise.width() * noise.height() / 8);

    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(server.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::send(fd, command.data(), command.size(), MSG_NOSIGNAL), ssize_t(command.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(::send(fd, "\r\n", 2, MSG_NOSIGNAL), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string late;
    char piece[4096];
    ssize_t got = 0;
    for (int pieces = 0; (got = ::recv(fd, piece, sizeof piece, 0)) > 0; ++pieces) {
        late.append(piece, std::size_t(got));
        if (pieces < 64)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(got, 0) << std::strerror(errno);
    ::close(fd);
    // The names of the files an answer carries differ from answer to answer, not their size.
    EXPECT_NEAR(double(late.size()), double(atOnce.size()), 64.0);
    EXPECT_EQ(late.substr(late.size() - 20), atOnce.substr(atOnce.size() - 20));
}

TEST(FaxdFaults, EachFaultGivesTheClientsErrorAndTheNextCommandSucceeds) {
    struct Case {
        const char* name;
        const char* fault;
        int result;
    } cases[] = {
        {"late answer", "delay=3000@1", 17}, {"no answer", "drop@1", 2},
        {"cut answer", "truncate@1", 2},     {"error answer", "error=67:Server is busy@1", 67},
        {"out of memory", "nomemory@1", 1},
    };
    for (const Case& c : cases) {
        FaxdProcess server;
        ASSERT_TRUE(server.start({"--fault", c.fault})) << c.name;
        Client client(server, server.scratchRoot() + "/client");
        obj_set_word(client.conn(), "timeout", 1);
        EXPECT_EQ(req_noop(client.conn()), -1) << c.name;
        EXPECT_EQ(client.result(), c.result) << c.name << ": " << client.error();
        if (c.result == 67 || c.result == 1) {
            EXPECT_EQ(client.error(), c.result == 1 ? "No memory" : "Server is busy");
        }
        EXPECT_EQ(req_noop(client.conn()), 0) << c.name << ": " << client.error();
        EXPECT_EQ(client.login("demo", "demo"), 0) << c.name << ": " << client.error();
    }
}

TEST(FaxdStop, TerminationFinishesTheCommandInProgress) {
    for (int signal : {SIGTERM, SIGINT}) {
        FaxdProcess server;
        ASSERT_TRUE(server.start({"--fault", "delay=1500"}));
        Client client(server, server.scratchRoot() + "/client");
        int result = -2;
        std::thread command([&] { result = req_noop(client.conn()); });
        // The command has been read and is being answered.
        ASSERT_TRUE(server.waitForLog(" fault: answer delayed 1500 ms")) << server.log();
        int status = server.stop(signal);
        command.join();
        EXPECT_EQ(result, 0) << signal << ": " << client.error();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << signal << ": " << status;
        std::string log = server.log();
        EXPECT_NE(log.find("cmd-noop 0 answered"), std::string::npos) << log;
        EXPECT_NE(log.find("tarn-faxd: stopped"), std::string::npos) << log;
        // The worker's scratch folder goes with it.
        EXPECT_TRUE(fs::is_empty(server.dataDir() + "/tmp"));
    }
}

TEST(FaxdStart, UndoesWhatAnInterruptedPutLeftBehind) {
    FaxdProcess server; // lays out the data directory with the user demo
    const std::string own = server.dataDir() + "/covers/users/demo/";
    // Writes a folder with one page object in it. Folder and page name are given separately,
    // because a put's working folders carry a dotted name built around the name of the page.
    auto plant = [&](const std::string& folder, const std::string& name) {
        fs::create_directories(own + folder);
        obj_ptr cover(obj_create("obj-cvrinfo"));
        obj_set_str(cover.get(), "cvrname", name.c_str());
        obj_write_file(cover.get(), (own + folder + "/" + name + ".cvr").c_str());
    };
    plant(".Swapped.old-12-345", "Swapped"); // stopped between the two renames
    plant(".Built.new-12-345", "Built");     // stopped while building
    plant("Kept", "Kept");
    plant(".Kept.old-12-345", "Kept"); // stopped while removing the old page
    plant(".hidden", ".hidden");       // not the put's: left alone
    ASSERT_TRUE(server.start()) << server.log();

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(own))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // Swapped had only its retired folder left, which becomes the page again. Built was never
    // finished and is removed. Kept still has its page, so only the retired copy goes. The dot
    // sorts before the letters.
    EXPECT_EQ(left, (std::vector<std::string>{".hidden", "Kept", "Swapped"}));
    Client client(server, server.scratchRoot() + "/client");
    ASSERT_EQ(client.login("demo", "demo"), 0) << client.error();
    obj_ptr swapped(req_getcvr(client.conn(), "Swapped"));
    EXPECT_NE(swapped.get(), nullptr) << client.error();
}

} // namespace

namespace {

TEST(FaxdRobustness, BadCommandsGetErrorAnswersAndServingGoesOn) {
    FaxdProcess server;
    // Low limits let the size and stall cases reach them quickly: 8192 bytes of text against a cap
    // of 4096, and one second of silence.
    ASSERT_TRUE(server.start({"--size-cap", "4096", "--read-timeout", "1"}));
    struct Case {
        const char* name;
        std::string bytes;
        const char* result; // the answer's result element, or "" for no answer
    } cases[] = {
        {"malformed XML", "<obj-cmdrsp><cmdtype>cmd-noop</x></obj-cmdrsp>", "<result>20</result>"},
        {"not a command", "<obj-cvrinfo><cvrname>x</cvrname></obj-cvrinfo>", "<result>22</result>"},
        {"unknown command", "<obj-cmdrsp><cmdtype>cmd-sendfax</cmdtype></obj-cmdrsp>",
         "<result>12</result>"},
        {"over the size cap", "<obj-cmdrsp><appdata>" + std::string(8192, 'a'),
         "<result>47</result>"},
        {"stalled client", "<obj-cmdrsp><cmdtype>", ""},
    };
    for (const Case& c : cases) {
        std::string answer = exchangeRaw(server.port(), c.bytes);
        if (*c.result)
            EXPECT_NE(answer.find(c.result), std::string::npos) << c.name << ": " << answer;
        else
            EXPECT_EQ(answer, "") << c.name;
    }
    Client client(server, server.scratchRoot() + "/client");
    EXPECT_EQ(client.login("demo", "demo"), 0) << client.error();
    // The login just before has sent this hash to the server, so it would be here if commands were
    // logged with their credentials.
    EXPECT_EQ(server.log().find(hashOf("demo")), std::string::npos);

    // A client id cannot split the log line or forge one of its own.
    exchangeRaw(server.port(), "<obj-cmdrsp><clientid>x&#x0a;FORGED y</clientid>"
                               "<cmdtype>cmd-noop</cmdtype></obj-cmdrsp>");
    std::string log = server.log();
    // The character reference in the id is a newline to the XML parser. Newline and blank must
    // both be logged as a question mark: the one would start a line of its own, the other would
    // shift the fields of this one.
    EXPECT_EQ(log.find("\nFORGED"), std::string::npos) << log;
    EXPECT_NE(log.find(" x?FORGED?y cmd-noop 0 answered"), std::string::npos) << log;
}

// A log file stays under its cap: the line that reaches it moves the file aside (one old
// file kept), and logging goes on in a fresh one.
TEST(FaxdLog, ALogFileRotatesAtItsCap) {
    FaxdProcess server;
    const std::string log = server.scratchRoot() + "/faxd-own.log";
    constexpr std::size_t cap = 1024;
    ASSERT_TRUE(server.start({"--log", log, "--log-size", std::to_string(cap)}));
    const std::string noop = "<obj-cmdrsp><cmdtype>cmd-noop</cmdtype></obj-cmdrsp>";
    for (int i = 0; i < 60; ++i)
        exchangeRaw(server.port(), noop);
    exchangeRaw(server.port(), "<obj-cmdrsp><clientid>last</clientid>"
                               "<cmdtype>cmd-noop</cmdtype></obj-cmdrsp>");
    server.stop();

    const std::string current = readFile(log), old = readFile(log + ".1");
    EXPECT_LT(current.size(), cap) << current;
    EXPECT_GE(old.size(), cap);
    EXPECT_LT(old.size(), 2 * cap);
    EXPECT_NE(current.find(" last cmd-noop 0 answered\n"), std::string::npos) << current;
    EXPECT_NE(current.find("tarn-faxd: stopped\n"), std::string::npos) << current;
    EXPECT_EQ(server.log().find("cmd-noop"), std::string::npos) << "logged to stderr too";
}

TEST_F(FaxdTest, NoRequestReachesAFileOfTheServer) {
    Client client(server, workRoot + "/paths");
    ASSERT_EQ(client.login("demo", "demo"), 0) << client.error();
    // Files a client must never get at: the users file, and another user's stored image.
    Client alice(server, workRoot + "/alice");
    ASSERT_EQ(alice.login("alice", "secret"), 0);
    obj_ptr secret(makeCover("Secret"));
    ASSERT_EQ(req_putcvr(alice.conn(), secret.get()), 0) << alice.error();
    const std::string users = server.dataDir() + "/users";
    const std::string image = server.dataDir() + "/covers/users/alice/Secret/Secret-Image1.tif";
    // Without the file the refusals below would prove nothing, since a request for it would fail
    // anyway.
    ASSERT_TRUE(fs::exists(image));

    // Each object names a server file as plain text in a file field. A file that travels with a
    // command has a filename attribute and its contents there instead, and these have neither.
    struct Case {
        const char* name;
        const char* command;
        std::string object;
    } cases[] = {
        {"signature area naming a server file", "cmd-putcvr",
         "<obj-cvrinfo><cvrname>Leak1</cvrname><sig><obj-bitmap><pathname>" + users +
             "</pathname></obj-bitmap></sig></obj-cvrinfo>"},
        {"image naming another user's image", "cmd-putcvr",
         "<obj-cvrinfo><cvrname>Leak2</cvrname><bitmaps><obj-list><obj-bitmap><pathname>" + image +
             "</pathname></obj-bitmap></obj-list></bitmaps></obj-cvrinfo>"},
        {"file smuggled into the tag list", "cmd-putcvr",
         "<obj-cvrinfo><cvrname>Leak3</cvrname><cvrtags><obj-list><obj-file><ovlfile>" + users +
             "</ovlfile></obj-file></obj-list></cvrtags></obj-cvrinfo>"},
        {"preview of another user's image", "cmd-image",
         "<obj-reqimg><cvrptr><obj-cvrinfo><cvrname>Leak4</cvrname><bitmaps><obj-list>"
         "<obj-bitmap><pathname>" +
             image +
             "</pathname><left>0</left><top>0</top><width>850</width><height>1100</height>"
             "</obj-bitmap></obj-list></bitmaps></obj-cvrinfo></cvrptr></obj-reqimg>"},
    };
    for (const Case& c : cases) {
        // Sent as raw XML, because the client library would try to open the path on its own side
        // and send that file or fail before the server saw the command.
        std::string answer = exchangeRaw(server.port(), rawCommand(client, c.command, c.object));
        EXPECT_NE(answer.find("<result>14</result>"), std::string::npos)
            << c.name << ": " << answer;
        EXPECT_EQ(answer.find("filename="), std::string::npos) << c.name;
    }
    for (const char* name : {"Leak1", "Leak2", "Leak3"}) {
        EXPECT_EQ(req_getcvr(client.conn(), name), nullptr) << name;
        EXPECT_EQ(req_cvrinfo(client.conn(), name), nullptr) << name;
    }

    // A page whose object file names paths outside its folder sends none of them.
    struct Stored {
        const char* name;
        const char* field; // "sig" or "bitmaps"
        std::string pathname;
    } stored[] = {
        {"Absolute", "sig", users},
        {"Climbing", "bitmaps", "../../../../users"},
        {"Parent", "bitmaps", ".."},
        {"Neighbour", "bitmaps", "../../alice/Secret/Secret-Image1.tif"},
    };
    // These pages are written straight into the data directory, since a put would refuse them.
    // Relative paths start at the page's folder: from covers/users/demo/Climbing four steps up
    // reach the data directory, where the users file lies, and from Neighbour two steps up reach
    // covers/users, which holds alice's pages.
    for (const Stored& page : stored) {
        std::string dir = server.dataDir() + "/covers/users/demo/" + page.name;
        fs::create_directories(dir);
        obj_ptr cover(obj_create("obj-cvrinfo"));
        obj_set_str(cover.get(), "cvrname", page.name);
        obj_t* bitmap = obj_create("obj-bitmap");
        obj_set_str(bitmap, "pathname", page.pathname.c_str());
        if (std::string(page.field) == "sig")
            obj_set_ref(cover.get(), "sig", bitmap);
        else
            obj_set_ref(cover.get(), "bitmaps", lst_node(bitmap));
        ASSERT_EQ(obj_write_file(cover.get(), (dir + "/" + page.name + ".cvr").c_str()), 0);
        EXPECT_EQ(req_getcvr(client.conn(), page.name), nullptr) << page.name;
        EXPECT_EQ(client.result(), 14) << page.name << ": " << client.error();
        EXPECT_EQ(req_cvrinfo(client.conn(), page.name), nullptr) << page.name;
    }
}

} // namespace

namespace {

TEST_F(FaxdTest, StoredPagesAreTheServersAlone) {
    Client client(server, workRoot + "/modes");
    ASSERT_EQ(client.login("demo", "demo"), 0) << client.error();
    obj_ptr cover(makeCover("Private"));
    ASSERT_EQ(req_putcvr(client.conn(), cover.get()), 0) << client.error();
    auto mode = [](const std::string& path) {
        return fs::status(path).permissions() & fs::perms::all;
    };
    const std::string page = server.dataDir() + "/covers/users/demo/Private";
    EXPECT_EQ(mode(server.dataDir() + "/covers"), fs::perms::owner_all);
    EXPECT_EQ(mode(page), fs::perms::owner_all);
    // Folders are 0700 and the files in them 0600, so group and others get nothing. The loop takes
    // in whatever the server stored for the page, its own thumbnail as well as the images that
    // were sent.
    for (const auto& entry : fs::directory_iterator(page))
        EXPECT_EQ(mode(entry.path()), fs::perms::owner_read | fs::perms::owner_write)
            << entry.path();
}

TEST(FaxdSessions, ASessionUnusedForItsIdleLimitEnds) {
    FaxdProcess server;
    ASSERT_TRUE(server.start({"--session-idle", "1"}));
    Client client(server, server.scratchRoot() + "/client");
    ASSERT_EQ(client.login("demo", "demo"), 0) << client.error();
    // Shows that the session works before it is left idle. The request has to be one that needs a
    // session; a noop would succeed without one.
    obj_ptr used(req_cvrtags(client.conn(), nullptr));
    EXPECT_NE(used.get(), nullptr) << client.error();
    // 1.5 s without a command is past the limit of 1 s. The session is then refused like one the
    // server never gave, with result 12.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    obj_ptr idle(req_cvrtags(client.conn(), nullptr));
    EXPECT_EQ(idle.get(), nullptr);
    EXPECT_EQ(client.result(), 12) << client.error();
}

} // namespace

namespace {

// The output and exit status of tarn-faxd run with the arguments and standard input.
std::pair<std::string, int> runFaxd(const std::string& arguments, const std::string& input = "") {
    std::string command =
        "printf '" + input + "' | " + FaxdProcess::binary() + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    int status = ::pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(FaxdCommandLine, VersionIsTheProgramsOwnAndTheReportedOneHasItsOwnOption) {
    EXPECT_EQ(runFaxd("--version"), std::pair(std::string("tarn-faxd " QUILLARD_VERSION "\n"), 0));
    EXPECT_EQ(runFaxd("--version --data /nonexistent"),
              std::pair(std::string("tarn-faxd " QUILLARD_VERSION "\n"), 0));
    FaxdProcess server;
    const std::string data = "--data '" + server.dataDir() + "'";
    EXPECT_EQ(runFaxd(data + " --version 3.5.2 --list-users"),
              std::pair(std::string("tarn-faxd: --version 3.5.2 is now --report-version 3.5.2; "
                                    "the old spelling goes in the next release\n"
                                    "demo\tuser\tpassword\n"),
                        0));
    EXPECT_EQ(runFaxd(data + " --report-version 3.5 --list-users").first,
              "tarn-faxd: --report-version wants MAJOR.MINOR.RELEASE, not '3.5'\n" +
                  runFaxd("--help").first);
}

TEST(FaxdAdmin, AnEmptyPasswordNeedsNoPassword) {
    FaxdProcess server;
    const std::string data = "--data '" + server.dataDir() + "' --add-user empty";
    EXPECT_EQ(runFaxd(data, "\\n"),
              std::pair(std::string("tarn-faxd: an empty password is refused unless "
                                    "--no-password is given\n"),
                        1));
    EXPECT_EQ(runFaxd(data + " --no-password", "\\n"),
              std::pair(std::string("user empty stored\n"), 0));
}

TEST(FaxdAdmin, ARemovedUsersPagesAreKeptOrPurgedNeverInherited) {
    FaxdProcess server({{"bob", "pw"}, {"eve", "pw"}});
    const std::string data = "--data '" + server.dataDir() + "'";
    for (const char* id : {"bob", "eve"})
        fs::create_directories(server.dataDir() + "/covers/users/" + id + "/Page");
    EXPECT_EQ(runFaxd(data + " --remove-user eve --purge").second, 0);
    EXPECT_FALSE(fs::exists(server.dataDir() + "/covers/users/eve"));
    // Without --purge the pages move out of covers/users to a folder under covers/removed whose
    // name begins with the id.
    const auto [said, status] = runFaxd(data + " --remove-user bob");
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("pages of bob kept in " + server.dataDir() + "/covers/removed/bob-"),
              std::string::npos)
        << said;
    // A new user with the same id must start without the old one's pages, which would be inherited
    // if they still lay in covers/users/bob.
    EXPECT_EQ(runFaxd(data + " --add-user bob", "new\\n").second, 0);
    EXPECT_FALSE(fs::exists(server.dataDir() + "/covers/users/bob"));
    // The one entry is bob's: purging eve left nothing here, and adding bob again did not take his
    // old pages away.
    EXPECT_EQ(std::distance(fs::directory_iterator(server.dataDir() + "/covers/removed"),
                            fs::directory_iterator()),
              1);
}

TEST(FaxdAdmin, AdministrationLeavesARunningServersWorkAlone) {
    FaxdProcess server;
    ASSERT_TRUE(server.start());
    // Looks like the scratch folder of a command in progress. Neither adding a user nor the
    // refused start of a second server may clear it away.
    const std::string scratch = server.dataDir() + "/tmp/r1-1";
    fs::create_directories(scratch); // as a command's received files
    EXPECT_EQ(runFaxd("--data '" + server.dataDir() + "' --add-user carol", "pw\\n").second, 0);
    EXPECT_TRUE(fs::exists(scratch));
    // A second server on the same directory would undo the first one's work at its start.
    EXPECT_EQ(runFaxd("--data '" + server.dataDir() + "' --listen 127.0.0.1:0"),
              std::pair("tarn-faxd: another tarn-faxd serves " + server.dataDir() + "\n", 1));
    EXPECT_TRUE(fs::exists(scratch));
    // carol was added while this server was running, and it has to accept the login without a
    // restart.
    Client client(server, server.scratchRoot() + "/client");
    EXPECT_EQ(client.login("carol", "pw"), 0) << client.error();
}

} // namespace

namespace {

// The hash field of the user's line in the users file's text.
std::string hashIn(const std::string& users, const std::string& clientId) {
    const std::size_t line = users.find(clientId + ":");
    if (line != 0 && (line == std::string::npos || users[line - 1] != '\n'))
        return {};
    const std::size_t start = line + clientId.size() + 1;
    return users.substr(start, users.find(':', start) - start);
}

TEST(FaxdAccounts, TheUsersFileHoldsSaltedHashesOfTheCredentials) {
    FaxdProcess server({{"carol", "pa55word", true}, {"dave", "pa55word"}});
    EXPECT_EQ(server.lastAdminStatus(), 0);
    const std::string usersFile = server.dataDir() + "/users";
    const std::string users = readFile(usersFile);
    // Neither the password nor the credential a client sends for it.
    EXPECT_EQ(users.find("pa55word"), std::string::npos) << users;
    EXPECT_EQ(users.find(hashOf("pa55word")), std::string::npos) << users;
    const std::string carol = hashIn(users, "carol"), dave = hashIn(users, "dave");
    EXPECT_EQ(carol.rfind("$y$", 0), 0u) << users;
    EXPECT_NE(carol, dave) << "each hash has a salt of its own";
    const std::string data = "--data '" + server.dataDir() + "'";
    EXPECT_EQ(runFaxd(data + " --list-users"),
              std::pair(std::string("carol\tadmin\tpassword\ndave\tuser\tpassword\n"), 0));

    // The same password again keeps the hash (and so the user's sessions); another one
    // makes a new hash.
    EXPECT_EQ(runFaxd(data + " --add-user dave --admin", "pa55word\\n").second, 0);
    EXPECT_EQ(readFile(usersFile), "carol:" + carol + ":admin\ndave:" + dave + ":admin\n");
    EXPECT_EQ(runFaxd(data + " --add-user dave", "changed\\n").second, 0);
    EXPECT_NE(hashIn(readFile(usersFile), "dave"), dave);

    EXPECT_EQ(runFaxd(data + " --remove-user carol").second, 0);
    EXPECT_EQ(runFaxd(data + " --remove-user dave").second, 0);
    EXPECT_EQ(readFile(usersFile), "");
    EXPECT_EQ(runFaxd(data + " --remove-user carol"),
              std::pair(std::string("tarn-faxd: no user 'carol'\n"), 1));
}

TEST(FaxdAccounts, AStolenUsersFileLogsNobodyIn) {
    FaxdProcess server;
    ASSERT_TRUE(server.start());
    const std::string hash = hashIn(readFile(server.dataDir() + "/users"), "demo");
    ASSERT_GT(hash.size(), 22u);
    // The whole hash is longer than any credential; parts of it that fit are no credential.
    const std::string login = "<obj-cmdrsp><cmdtype>cmd-login</cmdtype><objptr><obj-reqcd>"
                              "<clientid>demo</clientid><passwd>" +
                              hash + "</passwd></obj-reqcd></objptr></obj-cmdrsp>";
    EXPECT_NE(exchangeRaw(server.port(), login).find("<result>22</result>"), std::string::npos);
    const std::string tail = hash.substr(hash.size() - 11);
    for (const std::string& part : {hash.substr(0, 11), tail}) {
        Client thief(server, server.scratchRoot() + "/thief");
        EXPECT_EQ(req_login(thief.conn(), "demo", part.c_str(), nullptr, "Quillard", 0,
                            lib_version_major(), lib_version_minor()),
                  -1)
            << part;
        EXPECT_EQ(thief.result(), 8) << part << ": " << thief.error();
    }

    // Nor does a part pass for the credential of a live session.
    Client client(server, server.scratchRoot() + "/client");
    ASSERT_EQ(client.login("demo", "demo"), 0) << client.error();
    std::string command = rawCommand(client, "cmd-cvrtags", "");
    const std::string credential = "<passwd>" + hashOf("demo") + "</passwd>";
    command.replace(command.find(credential), credential.size(), "<passwd>" + tail + "</passwd>");
    EXPECT_NE(exchangeRaw(server.port(), command).find("<result>12</result>"), std::string::npos);
    obj_ptr tags(req_cvrtags(client.conn(), nullptr));
    EXPECT_NE(tags.get(), nullptr) << client.error();
}

TEST(FaxdAccounts, CredentialsKeptInPlainByEarlierServersLogInAndAreHashedAtStart) {
    FaxdProcess server(std::vector<FaxdProcess::Account>{});
    const std::string usersFile = server.dataDir() + "/users";
    fs::create_directories(server.dataDir());
    std::ofstream(usersFile) << "old:" << hashOf("old") << ":admin\nnopass::user\n";
    ASSERT_TRUE(server.start()) << server.log();
    std::string users = readFile(usersFile);
    EXPECT_EQ(users.find(hashOf("old")), std::string::npos) << users;
    EXPECT_EQ(hashIn(users, "old").rfind("$y$", 0), 0u) << users;
    EXPECT_EQ(hashIn(users, "nopass"), "") << users;
    EXPECT_NE(server.log().find("tarn-faxd: 1 password of the users file now stored as hashes\n"),
              std::string::npos)
        << server.log();
    struct Case {
        const char* id;
        const char* password;
        int result;
    } cases[] = {{"old", "old", 0}, {"old", "wrong", 8}, {"nopass", "", 0}, {"later", "later", 0}};
    // A plain line that appears while the server runs (an earlier tarn-faxd adding a user)
    // is taken as well, and hashed at the next start.
    std::ofstream(usersFile, std::ios::app) << "later:" << hashOf("later") << ":user\n";
    for (const Case& c : cases) {
        Client client(server, server.scratchRoot() + "/client");
        EXPECT_EQ(client.login(c.id, c.password), c.result == 0 ? 0 : -1) << c.id;
        EXPECT_EQ(client.result(), c.result) << c.id << ": " << client.error();
    }
    server.stop();
    ASSERT_TRUE(server.start()) << server.log();
    users = readFile(usersFile);
    EXPECT_EQ(users.find(hashOf("later")), std::string::npos) << users;
    EXPECT_EQ(hashIn(users, "old").rfind("$y$", 0), 0u) << users;
    Client client(server, server.scratchRoot() + "/client");
    EXPECT_EQ(client.login("later", "later"), 0) << client.error();
}

TEST(FaxdStart, ADataDirectoryAsLongAsTheSystemTakesStoresAndServesPages) {
    FaxdProcess server(std::vector<FaxdProcess::Account>{});
    // A path of PATH_MAX - 1 characters in folders of the longest names: below it, any
    // path the server built from it would be too long for the system.
    std::string deep = server.scratchRoot() + "/deep";
    while (deep.size() + 2 < PATH_MAX)
        deep += "/" + std::string(std::min<std::size_t>(NAME_MAX, PATH_MAX - 2 - deep.size()), 'd');
    ASSERT_TRUE(fs::create_directories(deep));
    server.setDataDir(deep);
    server.addUser({"demo", "demo"});
    ASSERT_EQ(server.lastAdminStatus(), 0);
    ASSERT_TRUE(server.start()) << server.log();

    Client client(server, server.scratchRoot() + "/client");
    ASSERT_EQ(client.login("demo", "demo"), 0) << client.error();
    const std::string images = server.scratchRoot() + "/images";
    fs::create_directories(images);
    obj_ptr cover(coverWithImages("Deep", images));
    ASSERT_EQ(req_putcvr(client.conn(), cover.get()), 0) << client.error();
    obj_ptr got(req_getcvr(client.conn(), "Deep"));
    ASSERT_NE(got.get(), nullptr) << client.error();
    const char* image = obj_get_str(lst_element(obj_get_ref(got.get(), "bitmaps")), "pathname");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(readFile(image), readFile(images + "/Deep-Image1.tif"));
    obj_ptr info(req_cvrinfo(client.conn(), "Deep"));
    EXPECT_NE(obj_get_ref(info.get(), "thumbnail"), nullptr) << client.error();
    obj_ptr preview(req_image(client.conn(), nullptr, cover.get()));
    EXPECT_NE(preview.get(), nullptr) << client.error();
    EXPECT_EQ(req_delcvr(client.conn(), "Deep"), 0) << client.error();
}

} // namespace
