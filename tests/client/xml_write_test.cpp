// Writing XML trees: layout of groups and values, base64 data blocks and inline files, and
// the writer's failures.
#include "client/obj_ptr.h"
#include "client/xml_write.h"
#include "support/ScratchFolder.h"
#include "xml_support.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace xmltest;

namespace {

// A group puts its own text on a separate line, indented like its children. A value node keeps
// both tags on one line even when it has no text, so no whitespace slips into the value.
TEST(XmlWrite, GroupTextGoesOnItsOwnLineOneLevelDeeper) {
    xml_ptr root(xml_node_new("a", XML_GROUP));
    xml_add_attr(root.get(), "k", "v");
    xml_set_text(root.get(), "note");
    xml_node* child = xml_node_new("b", XML_VALUE);
    xml_append_child(root.get(), child);
    EXPECT_EQ(written(root.get()), "<a k=\"v\">\n\tnote\n\t<b></b>\n</a>\n");
}

TEST(XmlWrite, DataBlockGoesInBase64LinesOf64) {
    unsigned char bytes[100];
    // The cast keeps the low eight bits, so the values wrap: index 37 gives 259, stored as 3. The
    // block thus holds bytes above 127 as well as small ones.
    for (int i = 0; i < 100; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7);
    xml_ptr root(xml_node_new("r", XML_GROUP));
    xml_node* data = xml_node_new("thumb", XML_VALUE);
    xml_set_data(data, bytes, sizeof bytes);
    xml_add_attr(data, "content-transfer-encoding", "base64");
    // The writer checks this attribute against the block. Failures shows that it refuses the node
    // when the attribute is missing or larger than the data. 100 bytes make two full lines of 48
    // bytes each and a last line of 4 bytes, padded to eight characters.
    xml_add_attr(data, "content-length", "100");
    xml_append_child(root.get(), data);
    EXPECT_EQ(written(root.get()),
              "<r>\n"
              "\t<thumb content-transfer-encoding=\"base64\" content-length=\"100\">\n"
              "\t\tAAcOFRwjKjE4P0ZNVFtiaXB3foWMk5qhqK+2vcTL0tng5+71/AMKERgfJi00O0JJ\n"
              "\t\tUFdeZWxzeoGIj5adpKuyucDHztXc4+rx+P8GDRQbIikwNz5FTFNaYWhvdn2Ei5KZ\n"
              "\t\toKeutQ==\n"
              "\t</thumb>\n"
              "</r>\n");
}

TEST(XmlWrite, FileNodeCarriesTheFileWhenAsked) {
    ScratchFolder dir;
    std::string path = dir.file("img.tif");
    // One byte more than the 48 that fill a line of 64 characters, so the last byte has to appear
    // on a second line with its padding.
    writeFile(path, std::string(49, 'z'));
    xml_ptr node(xml_node_new("pathname", XML_FILE));
    xml_set_text(node.get(), path.c_str());

    // Without the flag the node is written like a plain value and its text is just the path.
    EXPECT_EQ(written(node.get(), false), "<pathname>" + path + "</pathname>\n");
    EXPECT_EQ(written(node.get(), true),
              "<pathname filename=\"" + path +
                  "\" content-transfer-encoding=\"base64\">\n"
                  "\tenp6enp6enp6enp6enp6enp6enp6enp6enp6enp6enp6enp6enp6enp6enp6enp6\n"
                  "\teg==\n"
                  "</pathname>\n");
}

TEST(XmlWrite, EmptyFileGivesNoLines) {
    ScratchFolder dir;
    std::string path = dir.file("empty");
    writeFile(path, "");
    xml_ptr node(xml_node_new("p", XML_FILE));
    xml_set_text(node.get(), path.c_str());
    // Both tags still stand on lines of their own, with no blank line between them.
    EXPECT_EQ(written(node.get(), true),
              "<p filename=\"" + path + "\" content-transfer-encoding=\"base64\">\n</p>\n");
}

TEST(XmlWrite, FileHeldInMemoryIsWrittenWithoutAFile) {
    xml_ptr node(xml_node_new("pathname", XML_FILE));
    // This path cannot be opened, so the expected output can only come from the four bytes set on
    // the node. Unlike a value node with data, a file node needs no content-length attribute.
    xml_set_text(node.get(), "/nonexistent/preview.tif");
    xml_set_data(node.get(), "abcd", 4);
    EXPECT_EQ(written(node.get(), true),
              "<pathname filename=\"/nonexistent/preview.tif\" "
              "content-transfer-encoding=\"base64\">\n\tYWJjZA==\n</pathname>\n");
}

// Stands in for an output that breaks. The code 7 differs from the writer's own -1, so the test
// can tell whose failure came back.
int failingWriter(void*, const char*, std::size_t, char* msg) {
    std::strcpy(msg, "peer went away");
    return 7;
}

TEST(XmlWrite, Failures) {
    char msg[XML_MSG_SIZE] = "";
    int result = 0;

    // The missing tree is reported before the callback gets a chance to put its own message in
    // msg.
    EXPECT_EQ(xml_write(nullptr, failingWriter, nullptr, false, msg), -1);
    EXPECT_STREQ(msg, "NULL data object");

    xml_ptr node(xml_node_new("a", XML_VALUE));
    // The callback's code and message reach the caller unchanged.
    EXPECT_EQ(xml_write(nullptr, failingWriter, node.get(), false, msg), 7);
    EXPECT_STREQ(msg, "peer went away");

    xml_set_data(node.get(), "abc", 3);
    written(node.get(), false, &result, msg);
    EXPECT_EQ(result, -1);
    EXPECT_STREQ(msg, "no length in ddat entry");
    xml_add_attr(node.get(), "content-length", "4");
    written(node.get(), false, &result, msg);
    EXPECT_STREQ(msg, "no length in ddat entry") << "a length beyond the block is refused";

    xml_ptr file(xml_node_new("pathname", XML_FILE));
    xml_set_text(file.get(), "/nonexistent/img.tif");
    written(file.get(), true, &result, msg);
    EXPECT_EQ(result, -1);
    EXPECT_STREQ(msg, "cannot open file /nonexistent/img.tif: No such file or directory");

    EXPECT_EQ(xml_write_file("/tmp/x.xml", nullptr, false, msg), -1);
    EXPECT_STREQ(msg, "NULL object pointer");
    // The node still carries the wrong length from above, yet the message is about the file:
    // opening it comes before writing the tree.
    EXPECT_EQ(xml_write_file("/nonexistent/x.xml", node.get(), false, msg), -1);
    EXPECT_STREQ(msg, "cannot open output file /nonexistent/x.xml: No such file or directory");
}

TEST(XmlWrite, WriteFileWritesTheText) {
    ScratchFolder dir;
    char msg[XML_MSG_SIZE] = "";
    xml_ptr node(xml_node_new("a", XML_VALUE));
    xml_set_text(node.get(), "1");
    ASSERT_EQ(xml_write_file(dir.file("out.xml").c_str(), node.get(), false, msg), 0) << msg;
    EXPECT_EQ(readFile(dir.file("out.xml")), "<a>1</a>\n");
}

TEST(XmlWrite, WriteFileReportsAFullDevice) {
    char msg[XML_MSG_SIZE] = "";
    xml_ptr node(xml_node_new("a", XML_VALUE));
    xml_set_text(node.get(), "1");
    // On Linux this device opens normally and fails each write with ENOSPC. A text this short may
    // stay in a buffer until the file is flushed or closed, so an error at that point has to be
    // reported too.
    EXPECT_EQ(xml_write_file("/dev/full", node.get(), false, msg), -1);
    EXPECT_STREQ(msg, std::strerror(ENOSPC));
}

} // namespace
