// The sample cover page in the XML form (tests/data/xml/example.xml), and the escaping of
// texts.
#include "client/obj_ptr.h"
#include "client/xml_obj.h"
#include "client/xml_parse.h"
#include "support/SampleCover.h"
#include "xml_support.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace xmltest;

namespace {

// The macro must expand to a string literal, as the compiler joins it with the rest of the path.
const std::string examplePath = QUILLARD_TEST_DATA "/xml/example.xml";

TEST(XmlExample, CoverPageIsWrittenByteForByte) {
    char msg[XML_MSG_SIZE] = "";
    obj_ptr cover(sampleCover());
    xml_ptr tree(xml_from_obj(cover.get(), msg));
    ASSERT_NE(tree.get(), nullptr) << msg;
    EXPECT_EQ(written(tree.get()), readFile(examplePath));
}

TEST(XmlExample, ParsedBackToAnEqualObject) {
    char msg[XML_MSG_SIZE] = "";
    // Kept for the end of the test, where the object is written again and compared with it.
    std::string text = readFile(examplePath);
    xml_ptr tree(parse(text, nullptr, msg));
    ASSERT_NE(tree.get(), nullptr) << msg;
    obj_ptr cover(xml_to_obj(tree.get(), msg));
    ASSERT_NE(cover.get(), nullptr) << msg;

    EXPECT_STREQ(obj_get_str(cover.get(), "cvrname"), "Sample");
    EXPECT_EQ(obj_get_word(cover.get(), "height"), 1100);
    obj_t* tags = obj_get_ref(cover.get(), "cvrtags");
    ASSERT_EQ(lst_count(tags), 1u);
    obj_t* tag = lst_element(tags);
    EXPECT_EQ(obj_get_enum(tag, "tagtype"), 0xA02);
    EXPECT_EQ(obj_get_enum(tag, "tagjust"), 0xB01);
    // A field set to 0 and a field never set are different: xparent reads as 0, while tagui gives
    // OBJ_UNSET.
    EXPECT_EQ(obj_get_bool(tag, "xparent"), 0);
    EXPECT_EQ(obj_get_word(tag, "tagcols"), 0);
    EXPECT_EQ(obj_get_bool(tag, "tagui"), OBJ_UNSET);

    // Every field, set or unset, survives: the object writes the same bytes again.
    xml_ptr again(xml_from_obj(cover.get(), msg));
    ASSERT_NE(again.get(), nullptr) << msg;
    EXPECT_EQ(written(again.get()), text);
}

// Builds a group with one value by hand, so that the escaping is tested without going through an
// object. The caller takes over the root, and with it the appended child.
xml_node* valueNode(const char* text) {
    xml_node* root = xml_node_new("obj-cvrinfo", XML_GROUP);
    xml_node* value = xml_node_new("cvrdesc", XML_VALUE);
    xml_set_text(value, text);
    xml_append_child(root, value);
    return root;
}

// Tab and line ends become hex references, and bytes from 0x80 up decimal ones, so 0xe9 is written
// as 233. Other control bytes become a caret and the character whose code differs by 0x40: 0x01
// gives ^A, 0x1b gives ^[ and 0x7f gives ^?. A real caret is written unchanged.
TEST(XmlEscaping, EachByteIsWrittenInItsForm) {
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"a\tb", "a&#x09;b"},
        {"a\nb\rc", "a&#x0a;b&#x0d;c"},
        {"<&>\"", "&lt;&amp;&gt;&quot;"},
        {"it's", "it's"},
        {"\x01\x1b\x7f", "^A^[^?"},
        {"\xe9\x80\xff", "&#233;&#128;&#255;"},
        {"^", "^"},
    };
    for (const Case& c : cases) {
        xml_ptr tree(valueNode(c.text));
        EXPECT_EQ(written(tree.get()), std::string("<obj-cvrinfo>\n\t<cvrdesc>") + c.escaped +
                                           "</cvrdesc>\n</obj-cvrinfo>\n")
            << c.text;
    }
}

TEST(XmlEscaping, RoundTripsThroughTheObject) {
    // A hex escape runs on as long as hex digits follow. The letters after \xe9 and \x01 are
    // therefore not among a to f, which would become part of the escape.
    const char* original = "x\ty<z&w\"v\xe9u\x01t";
    char msg[XML_MSG_SIZE] = "";
    obj_ptr cover(obj_create("obj-cvrinfo"));
    obj_set_str(cover.get(), "cvrdesc", original);
    xml_ptr tree(xml_from_obj(cover.get(), msg));
    std::string text = written(tree.get());
    EXPECT_NE(text.find("<cvrdesc>x&#x09;y&lt;z&amp;w&quot;v&#233;u^At</cvrdesc>"),
              std::string::npos)
        << text;

    // The text is a string of its own, so the tree it was written from can be replaced here.
    tree.reset(parse(text, nullptr, msg));
    ASSERT_NE(tree.get(), nullptr) << msg;
    cover.reset(xml_to_obj(tree.get(), msg));
    ASSERT_NE(cover.get(), nullptr) << msg;
    // Control bytes come back as the caret and letter they were written as.
    EXPECT_STREQ(obj_get_str(cover.get(), "cvrdesc"), "x\ty<z&w\"v\xe9u^At");
}

TEST(XmlEscaping, AttributeValuesAreEscapedToo) {
    xml_ptr tree(xml_node_new("a", XML_VALUE));
    xml_add_attr(tree.get(), "value", "1<\"2\"\xe9");
    xml_set_text(tree.get(), "t");
    EXPECT_EQ(written(tree.get()), "<a value=\"1&lt;&quot;2&quot;&#233;\">t</a>\n");
    char msg[XML_MSG_SIZE];
    xml_ptr back(parse(written(tree.get()), nullptr, msg));
    ASSERT_NE(back.get(), nullptr) << msg;
    // The attribute was added as "value" and is found as "VALUE", so the lookup ignores case. The
    // references have been turned back into the original bytes.
    EXPECT_STREQ(xml_attr_value(back.get(), "VALUE"), "1<\"2\"\xe9");
    // The value attribute gives the text, and the element's own text follows it.
    EXPECT_STREQ(back.get()->text, "1<\"2\"\xe9t");
}

} // namespace
