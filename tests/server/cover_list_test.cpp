// The store's list reads only the header fields of each page. Reference: the description
// a full read of the same object file gives, for pages as the store writes them and as
// other writers may have left them (no description, a description after the tags, CR LF
// line ends, comments).
#include "client/lineform.h"
#include "client/obj_ptr.h"
#include "server/CoverStore.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const char* const kTags = "\tcvrtags=obj-list\n"
                          "\tobjbeg=obj-list\n"
                          "\t\tobjptr=obj-cvrtag\n"
                          "\t\tobjbeg=obj-cvrtag\n"
                          "\t\t\ttagid=1\n"
                          "\t\t\ttagval=Dear\n"
                          "\t\tobjend=obj-cvrtag\n"
                          "\tobjend=obj-list\n";

struct Page {
    const char* name;
    std::string text;
};

void writePage(const fs::path& owner, const Page& page) {
    fs::create_directories(owner / page.name);
    std::ofstream(owner / page.name / (std::string(page.name) + ".cvr"), std::ios::binary)
        << page.text;
}

std::string fullReadDescription(const fs::path& owner, const char* name) {
    const fs::path file = owner / name / (std::string(name) + ".cvr");
    obj_ptr cover(obj_read_file("obj-cvrinfo", file.c_str()));
    EXPECT_NE(cover, nullptr) << name;
    const char* desc = cover ? obj_get_str(cover.get(), "cvrdesc") : nullptr;
    return desc ? desc : "";
}

TEST(CoverList, DescriptionsAreTheOnesAFullReadGives) {
    QTemporaryDir scratch;
    const fs::path root = scratch.path().toStdString();
    CoverStore store(root.string());
    std::string error;
    ASSERT_TRUE(store.prepare(error)) << error;
    const fs::path own = root / "users" / "alice";
    const Page pages[] = {
        {"Plain", std::string("objbeg=obj-cvrinfo\n\tcvrname=Plain\n\tcvrdesc=To the office\n") +
                      "\tsig=obj-bitmap\n\tobjbeg=obj-bitmap\n\t\tleft=5\n\tobjend=obj-bitmap\n" +
                      kTags + "objend=obj-cvrinfo\n"},
        {"Undescribed", std::string("objbeg=obj-cvrinfo\n\tcvrname=Undescribed\n") + kTags +
                            "objend=obj-cvrinfo\n"},
        {"Late", std::string("objbeg=obj-cvrinfo\n\tcvrname=Late\n") + kTags +
                     "\tcvrdesc=After the tags\nobjend=obj-cvrinfo\n"},
        {"Windows", "# written elsewhere\r\nobjbeg=obj-cvrinfo\r\n\tcvrname=Windows\r\n"
                    "\tcvrdesc=Caf\xe9 =\tequals\r\n\tcvrtype=pcl\r\nobjend=obj-cvrinfo\r\n"},
        {"Flat", "objbeg=obj-cvrinfo\n\tcvrdesc=Nothing nested\n\tcvrname=Flat\n"
                 "objend=obj-cvrinfo\n"},
    };
    for (const Page& page : pages)
        writePage(own, page);
    writePage(root / "system", {"Shared", std::string("objbeg=obj-cvrinfo\n\tcvrname=Shared\n"
                                                      "\tcvrdesc=For everyone\n") +
                                              kTags + "objend=obj-cvrinfo\n"});

    const std::vector<CoverListing> listed = store.list("alice");
    ASSERT_EQ(listed.size(), 6u);
    EXPECT_EQ(listed[0].name, "Shared");
    EXPECT_TRUE(listed[0].system);
    EXPECT_EQ(listed[0].description, fullReadDescription(root / "system", "Shared"));
    EXPECT_EQ(listed[0].description, "For everyone");
    for (std::size_t i = 1; i < listed.size(); ++i) {
        SCOPED_TRACE(listed[i].name);
        EXPECT_FALSE(listed[i].system);
        EXPECT_EQ(listed[i].description, fullReadDescription(own, listed[i].name.c_str()));
    }
    EXPECT_EQ(listed[3].name, "Plain");
    EXPECT_EQ(listed[3].description, "To the office");
    EXPECT_EQ(listed[2].name, "Late");
    EXPECT_EQ(listed[2].description, "After the tags");
}

// A page whose header cannot be read is left out, as before; one whose header reads is
// listed even when its tags are damaged (opening it then says why it cannot be read).
TEST(CoverList, UnreadableHeaderLeavesThePageOut) {
    QTemporaryDir scratch;
    const fs::path root = scratch.path().toStdString();
    CoverStore store(root.string());
    std::string error;
    ASSERT_TRUE(store.prepare(error)) << error;
    const fs::path own = root / "users" / "bob";
    writePage(own, {"Broken", "objbeg=obj-cvrinfo\n\tcvrname\n"});
    writePage(own, {"Cut", std::string("objbeg=obj-cvrinfo\n\tcvrname=Cut\n\tcvrdesc=Tags cut "
                                       "off\n\tcvrtags=obj-list\n\tobjbeg=obj-list\n")});
    fs::create_directories(own / "Empty");
    const std::vector<CoverListing> listed = store.list("bob");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "Cut");
    EXPECT_EQ(listed[0].description, "Tags cut off");
}

} // namespace
