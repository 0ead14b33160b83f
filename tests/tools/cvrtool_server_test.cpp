// cvrtool's server commands against a tarn-faxd started by the test: a local cover page
// put on the server, listed, fetched back into another folder with the same bytes, and
// deleted; an image outside the page's folder kept back unless allowed; the tag and font
// lists; a wrong password refused with the server's text.
#include "client/obj.h"
#include "client/obj_ptr.h"
#include "kit/imaging/MonoBitmap.h"
#include "kit/imaging/SECTiff.h"
#include "support/FaxdProcess.h"
#include "support/ShellRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using ToolRun = ShellRun;

// Runs cvrtool with the arguments, the password on standard input.
ToolRun cvrtool(const FaxdProcess& server, const std::string& args, const std::string& password,
                const std::string& user = "demo") {
    std::string command = "printf '%s\\n' '" + password +
                          "' | " QUILLARD_BINARY_DIR "/tools/cvrtool --server 127.0.0.1:" +
                          std::to_string(server.port()) + " --user '" + user +
                          "' --password-stdin " + args + " 2>&1";
    return shellRun(command);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A local cover page folder NAME/NAME.cvr with one image, beside it unless another place
// is given.
void writeLocalPage(const fs::path& dir, const std::string& name, fs::path image = {}) {
    fs::create_directories(dir / name);
    CMonoBitmap bitmap(96, 40);
    bitmap.fillRect(QRect(8, 8, 24, 24), true);
    if (image.empty())
        image = dir / name / "Image1.tif";
    fs::create_directories(image.parent_path());
    ASSERT_TRUE(SECTiff().saveBilevel(bitmap, QString::fromStdString(image.string())));
    obj_ptr cover(obj_create("obj-cvrinfo"));
    obj_set_str(cover.get(), "cvrname", name.c_str());
    obj_set_str(cover.get(), "cvrdesc", "from cvrtool");
    obj_set_str(cover.get(), "pglength", "letter");
    obj_t* entry = obj_create("obj-bitmap");
    obj_set_word(entry, "tagid", 1);
    obj_set_str(entry, "pathname", image.c_str());
    obj_set_word(entry, "left", 100);
    obj_set_word(entry, "top", 100);
    obj_set_word(entry, "width", 48);
    obj_set_word(entry, "height", 20);
    obj_set_ref(cover.get(), "bitmaps", lst_node(entry));
    ASSERT_EQ(obj_write_file(cover.get(), (dir / name / (name + ".cvr")).c_str()), 0);
}

TEST(CvrtoolServer, PutListGetDeleteRoundTrip) {
    FaxdProcess server;
    ASSERT_TRUE(server.start());
    fs::path local = server.scratchRoot() + "/local";
    fs::path fetched = server.scratchRoot() + "/fetched";
    writeLocalPage(local, "Memo");

    ToolRun put = cvrtool(server, "put " + (local / "Memo").string(), "demo");
    ASSERT_EQ(put.status, 0) << put.out;

    ToolRun list = cvrtool(server, "list", "demo");
    ASSERT_EQ(list.status, 0) << list.out;
    EXPECT_NE(list.out.find("Memo"), std::string::npos) << list.out;
    // This test never puts a page called Template, so the listing must show more than what was
    // just uploaded.
    EXPECT_NE(list.out.find("Template"), std::string::npos) << list.out;

    fs::create_directories(fetched);
    ToolRun get = cvrtool(server, "get Memo " + fetched.string(), "demo");
    ASSERT_EQ(get.status, 0) << get.out;
    EXPECT_TRUE(fs::exists(fetched / "Memo" / "Memo.cvr")) << get.out;
    // The image is compared byte for byte. Had it not been fetched, it would read as empty and
    // differ from the local one.
    EXPECT_EQ(readFile(fetched / "Memo" / "Image1.tif"), readFile(local / "Memo" / "Image1.tif"));

    ToolRun remove = cvrtool(server, "delete Memo", "demo");
    ASSERT_EQ(remove.status, 0) << remove.out;
    // The page was fetched a moment ago, so a failure now shows that the delete took effect. A new
    // target folder keeps the earlier copy out of the result.
    ToolRun again = cvrtool(server, "get Memo " + fetched.string() + "/again", "demo");
    EXPECT_NE(again.status, 0);
}

// put sends only the images of the page's own folder: one elsewhere stops it before
// anything reaches the server, unless --allow-outside lets it go.
TEST(CvrtoolServer, PutSendsOnlyImagesOfThePagesFolder) {
    FaxdProcess server;
    ASSERT_TRUE(server.start());
    const fs::path local = server.scratchRoot() + "/local";
    const fs::path image = server.scratchRoot() + "/elsewhere/Logo.tif";
    writeLocalPage(local, "Memo", image);
    const std::string page = (local / "Memo").string();

    ToolRun refused = cvrtool(server, "put " + page, "demo");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "cvrtool: " + page +
                               "/Memo.cvr: bitmaps[1], field pathname: " + image.string() +
                               " is outside the page's folder " + fs::canonical(page).string() +
                               " (--allow-outside takes it all the same)\n");
    ToolRun list = cvrtool(server, "list", "demo");
    ASSERT_EQ(list.status, 0) << list.out;
    EXPECT_EQ(list.out.find("Memo"), std::string::npos) << list.out;

    ToolRun allowed = cvrtool(server, "put --allow-outside " + page, "demo");
    ASSERT_EQ(allowed.status, 0) << allowed.out;
    const fs::path fetched = server.scratchRoot() + "/fetched";
    fs::create_directories(fetched);
    ToolRun get = cvrtool(server, "get Memo " + fetched.string(), "demo");
    ASSERT_EQ(get.status, 0) << get.out;
    EXPECT_EQ(readFile(fetched / "Memo" / "Logo.tif"), readFile(image));
}

// The terminal speaks UTF-8, the server the code page's single bytes: names and passwords
// are converted on the way, so the first eight characters of a password count (the
// server's client ids are plain ASCII).
TEST(CvrtoolServer, AccentedNamesAndPasswordsCrossAsCodePageBytes) {
    const std::string user = "jurgen", page = "Soci\xC3\xA9t\xC3\xA9";
    const std::string password = "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
                                 "abcd";
    FaxdProcess server(std::vector<FaxdProcess::Account>{{user, password, false}});
    ASSERT_TRUE(server.start());
    fs::path local = server.scratchRoot() + "/local";
    fs::path fetched = server.scratchRoot() + "/fetched";
    writeLocalPage(local, page);

    EXPECT_NE(cvrtool(server, "list",
                      "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
                      "wxyz",
                      user)
                  .status,
              0);
    ToolRun put = cvrtool(server, "put '" + (local / page).string() + "'", password, user);
    ASSERT_EQ(put.status, 0) << put.out;
    ToolRun list = cvrtool(server, "list", password, user);
    ASSERT_EQ(list.status, 0) << list.out;
    EXPECT_NE(list.out.find(page + "\t"), std::string::npos) << list.out;

    fs::create_directories(fetched);
    ToolRun get = cvrtool(server, "get '" + page + "' " + fetched.string(), password, user);
    ASSERT_EQ(get.status, 0) << get.out;
    EXPECT_NE(readFile(fetched / page / (page + ".cvr")).find("cvrname=Soci\xE9t\xE9\n"),
              std::string::npos);
    EXPECT_EQ(cvrtool(server, "delete '" + page + "'", password, user).status, 0);
}

TEST(CvrtoolServer, ListsTagsAndFontsAndRefusesAWrongPassword) {
    FaxdProcess server;
    ASSERT_TRUE(server.start());
    ToolRun tags = cvrtool(server, "tags", "demo");
    ASSERT_EQ(tags.status, 0) << tags.out;
    EXPECT_NE(tags.out.find("fnm"), std::string::npos) << tags.out;
    ToolRun fonts = cvrtool(server, "fonts", "demo");
    ASSERT_EQ(fonts.status, 0) << fonts.out;
    EXPECT_NE(fonts.out.find("TimesNewRoman-Bold"), std::string::npos) << fonts.out;
    // The same server has just accepted the right password twice, so the refusal is due to the
    // password alone.
    ToolRun refused = cvrtool(server, "list", "wrong");
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.out.find("Invalid password"), std::string::npos) << refused.out;
}

} // namespace
