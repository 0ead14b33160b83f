// Objects to trees and back: lists with and without their obj-list element, thumbnails,
// paths and inline files, nested objects, and every conversion failure.
#include "client/obj_ptr.h"
#include "client/xml_obj.h"
#include "client/xml_parse.h"
#include "client/xml_write.h"
#include "support/SampleCover.h"
#include "support/ScratchFolder.h"
#include "xml_support.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace xmltest;

namespace {

// Turns XML text into objects and objects back into text, then compares what comes out. Text is
// parsed into a tree and the tree converted to an object; the way back goes from object to tree to
// text, so a round trip feeds the output of xmlOf into objectFrom. The tree is freed when either
// helper returns, while the object passes to the caller, who holds it in an obj_ptr. Parser and
// converter report into the same msg, so the wording there shows which of the two stages refused
// the input.
obj_t* objectFrom(const std::string& text, char* msg, const char* dir = nullptr) {
    xml_ptr tree(parse(text, dir, msg));
    if (!tree.get())
        return nullptr;
    obj_t* obj = xml_to_obj(tree.get(), msg);
    return obj;
}

// With includeFiles set, the bytes of the files named in the object travel inside the text; by
// default they stay out.
std::string xmlOf(const obj_t* obj, bool includeFiles = false) {
    char msg[XML_MSG_SIZE] = "";
    xml_ptr tree(xml_from_obj(obj, msg));
    EXPECT_NE(tree.get(), nullptr) << msg;
    std::string text = written(tree.get(), includeFiles);
    return text;
}

TEST(XmlObject, ListWithoutItsObjListElementReadsTheSame) {
    char msg[XML_MSG_SIZE];
    const char* tags = "<obj-cvrtag><tagid>1</tagid></obj-cvrtag>"
                       "<obj-cvrtag><tagid>2</tagid></obj-cvrtag>";
    obj_ptr with(objectFrom(std::string("<obj-cvrinfo><cvrtags><obj-list>") + tags +
                                "</obj-list></cvrtags></obj-cvrinfo>",
                            msg));
    ASSERT_NE(with.get(), nullptr) << msg;
    obj_ptr without(
        objectFrom(std::string("<obj-cvrinfo><cvrtags>") + tags + "</cvrtags></obj-cvrinfo>", msg));
    ASSERT_NE(without.get(), nullptr) << msg;
    // Comparing the two outputs would also pass if both forms had lost their tags, so the count
    // and the second tagid are checked first.
    EXPECT_EQ(lst_count(obj_get_ref(without.get(), "cvrtags")), 2u);
    EXPECT_EQ(obj_get_word(lst_element(lst_next(obj_get_ref(without.get(), "cvrtags"))), "tagid"),
              2);
    // Both forms give one spelling when written, so the missing obj-list leaves no trace in the
    // object.
    EXPECT_EQ(xmlOf(with.get()), xmlOf(without.get()));
}

// The list holds three elements, but objptr and obj-nothing are empty and cannot be converted, so
// they are dropped and one tag remains. An element with content that fails is not forgiven: it
// fails the whole conversion, as the "failing list element" case further down shows.
TEST(XmlObject, ListSkipsEmptyElementsThatFail) {
    char msg[XML_MSG_SIZE];
    obj_ptr cover(objectFrom("<obj-cvrinfo><cvrtags><obj-list><objptr/><obj-nothing/>"
                             "<obj-cvrtag><tagid>3</tagid></obj-cvrtag>"
                             "</obj-list></cvrtags></obj-cvrinfo>",
                             msg));
    ASSERT_NE(cover.get(), nullptr) << msg;
    EXPECT_EQ(lst_count(obj_get_ref(cover.get(), "cvrtags")), 1u);
}

TEST(XmlObject, NullListElementsAreLeftOut) {
    obj_ptr cover(obj_create("obj-cvrinfo"));
    obj_t* tag = obj_create("obj-cvrtag");
    obj_set_word(tag, "tagid", 9);
    // The list has two nodes, the first with no object in it. The writer has to step over that
    // node and still reach the tag with tagid 9 behind it.
    obj_set_ref(cover.get(), "cvrtags", lst_append(lst_node(nullptr), lst_node(tag)));
    EXPECT_EQ(xmlOf(cover.get()), "<obj-cvrinfo>\n\t<cvrtags>\n\t\t<obj-list>\n\t\t\t<obj-cvrtag>\n"
                                  "\t\t\t\t<tagid>9</tagid>\n\t\t\t</obj-cvrtag>\n\t\t</obj-list>\n"
                                  "\t</cvrtags>\n</obj-cvrinfo>\n");
}

// Builds a cover whose thumbnail carries bytes of content but claims declared of them. Letting the
// two differ is the point: thumbXml(2180, 2176) sends four bytes more than it announces.
std::string thumbXml(std::size_t bytes, std::size_t declared) {
    std::vector<unsigned char> data(bytes);
    // A period of 251 shares no factor with 256 or with the three-byte groups of base64, so a
    // block that is shifted or repeated at such a boundary shows up as a wrong value.
    for (std::size_t i = 0; i < bytes; ++i)
        data[i] = static_cast<unsigned char>(i % 251);
    xml_ptr node(xml_node_new("thumb", XML_VALUE));
    xml_set_data(node.get(), data.data(), data.size());
    xml_add_attr(node.get(), "content-transfer-encoding", "base64");
    xml_add_attr(node.get(), "content-length", std::to_string(bytes).c_str());
    std::string text = written(node.get());
    // The first match is the content-length value, because the attributes stand before the base64
    // content, where the same digits could turn up by chance.
    std::size_t at = text.find(std::to_string(bytes));
    text.replace(at, std::to_string(bytes).size(), std::to_string(declared));
    return "<obj-cvrinfo><thumbnail><obj-thumb>" + text + "</obj-thumb></thumbnail></obj-cvrinfo>";
}

TEST(XmlObject, ThumbOf2176BytesFillsTheThumbnail) {
    char msg[XML_MSG_SIZE];
    obj_ptr cover(objectFrom(thumbXml(2176, 2176), msg));
    ASSERT_NE(cover.get(), nullptr) << msg;
    obj_t* thumb = obj_get_ref(cover.get(), "thumbnail");
    ASSERT_NE(thumb, nullptr);
    // This points into the object held by cover, which has to stay alive until the last comparison
    // below.
    auto* data = static_cast<const unsigned char*>(obj_get_data(thumb, "thumb"));
    ASSERT_NE(data, nullptr);
    for (std::size_t i = 0; i < 2176; ++i)
        ASSERT_EQ(data[i], i % 251) << i;
    // The XML never mentions a width, so this value comes from the object side and not from the
    // document.
    EXPECT_EQ(obj_get_word(thumb, "width"), 112);

    // And it travels back out as the same 2176 bytes.
    obj_ptr again(objectFrom(xmlOf(cover.get()), msg));
    ASSERT_NE(again.get(), nullptr) << msg;
    EXPECT_EQ(std::memcmp(obj_get_data(obj_get_ref(again.get(), "thumbnail"), "thumb"), data, 2176),
              0);
}

TEST(XmlObject, ThumbWithMoreThan2176BytesFails) {
    char msg[XML_MSG_SIZE];
    // The parser stops this one: the content overruns the declared 2176. Its message starts with a
    // line and column, hence the search for the tail instead of an exact match.
    EXPECT_EQ(objectFrom(thumbXml(2180, 2176), msg), nullptr);
    EXPECT_NE(std::strstr(msg, ": Too many bytes in data"), nullptr) << msg;
    // A block declared larger than the field is refused by the conversion.
    EXPECT_EQ(objectFrom(thumbXml(2180, 2180), msg), nullptr);
    // The conversion sees a finished tree, so its message has no position. For a data block it
    // names just the field, without the quoted value that a text field gets.
    EXPECT_STREQ(msg, "Error setting entry thumb");
}

// Checks which path fields are marked as files to send along and which remain plain text. Nothing
// creates the files named here: the kind follows from the field, the path and the flag.
TEST(XmlObject, PathsBecomeFilesUnlessTheyStayOnTheServer) {
    obj_ptr bitmap(obj_create("obj-bitmap"));
    obj_set_str(bitmap.get(), "pathname", "/tmp/a.tif");
    char msg[XML_MSG_SIZE];
    xml_ptr tree(xml_from_obj(bitmap.get(), msg));
    EXPECT_EQ(tree.get()->child->kind, XML_FILE);

    // Each path field obeys its own flag: pathname goes with filesrv, ovlfile with ovlsrv, fsgfile
    // with fsgsrv. The last row sets filesrv on an fsgfile and it stays a file. The text *dummy*
    // keeps pathname a value, but has no such effect on ovlfile.
    struct Case {
        const char* field;
        const char* path;
        const char* flag;
        int flagValue;
        xml_kind kind;
    } cases[] = {
        {"pathname", "/tmp/a.tif", "filesrv", 0, XML_FILE},
        {"pathname", "/tmp/a.tif", "filesrv", 1, XML_VALUE},
        {"pathname", "*dummy*", "filesrv", 0, XML_VALUE},
        {"ovlfile", "/tmp/o.tif", "ovlsrv", 1, XML_VALUE},
        {"ovlfile", "*dummy*", "ovlsrv", 0, XML_FILE},
        {"fsgfile", "/tmp/s.tif", "fsgsrv", 1, XML_VALUE},
        {"fsgfile", "/tmp/s.tif", "filesrv", 1, XML_FILE},
    };
    for (const Case& c : cases) {
        obj_ptr file(obj_create("obj-file"));
        obj_set_str(file.get(), c.field, c.path);
        obj_set_bool(file.get(), c.flag, c.flagValue);
        tree.reset(xml_from_obj(file.get(), msg));
        ASSERT_NE(tree.get(), nullptr) << msg;
        // The object may write other fields too, so the node is looked up by name and not by its
        // place.
        const xml_node* node = tree.get()->child;
        while (node && std::strcmp(node->name, c.field) != 0)
            node = node->next;
        ASSERT_NE(node, nullptr) << c.field;
        EXPECT_EQ(node->kind, c.kind) << c.field << " " << c.path << " " << c.flag;
    }
}

TEST(XmlObject, CommandCarriesItsImagesInline) {
    ScratchFolder sent;
    // A second folder proves that the image found at the end was written by the parser and is not
    // the original.
    ScratchFolder received;
    std::string image = sent.file("logo.tif");
    std::string bytes;
    // Steps of 13 wrap around at 256 (i = 20 gives 260, stored as 4), so the thousand bytes
    // include zeros and values above 127 that plain XML text could not carry.
    for (int i = 0; i < 1000; ++i)
        bytes += static_cast<char>(i * 13);
    writeFile(image, bytes);

    obj_t* cover = sampleCover();
    obj_t* bitmap = obj_create("obj-bitmap");
    obj_set_str(bitmap, "pathname", image.c_str());
    obj_set_word(bitmap, "left", 10);
    obj_set_ref(cover, "bitmaps", lst_node(bitmap));
    obj_ptr cmd(obj_create("obj-cmdrsp"));
    obj_set_enum(cmd.get(), "cmdtype", 0x633);
    obj_set_bool(cmd.get(), "iscmd", 1);
    // The bitmap hangs in the cover and the cover in the command, so the one obj_ptr around cmd
    // stands for the whole structure.
    obj_set_ref(cmd.get(), "objptr", cover);

    char msg[XML_MSG_SIZE];
    obj_ptr back(objectFrom(xmlOf(cmd.get(), true), msg, received.path().c_str()));
    ASSERT_NE(back.get(), nullptr) << msg;
    EXPECT_EQ(obj_get_enum(back.get(), "cmdtype"), 0x633);
    obj_t* backCover = obj_get_ref(back.get(), "objptr");
    ASSERT_TRUE(obj_is_type(backCover, "obj-cvrinfo"));
    obj_t* backBitmap = lst_element(obj_get_ref(backCover, "bitmaps"));
    // The path is rewritten to where the file was stored on arrival; the sender's folder does not
    // survive the trip.
    EXPECT_STREQ(obj_get_str(backBitmap, "pathname"), received.file("logo.tif").c_str());
    EXPECT_EQ(readFile(received.file("logo.tif")), bytes);
    EXPECT_EQ(obj_get_word(backBitmap, "left"), 10);
}

// Attributes and child elements set fields alike. Names the object does not know, here other and
// unknown, are passed over, whereas a known field with an unusable value is an error.
TEST(XmlObject, AttributesSetFields) {
    char msg[XML_MSG_SIZE];
    obj_ptr tag(objectFrom("<obj-cvrtag tagname=\"tnm\" left=\"5\" other=\"x\"><top>6</top>"
                           "<unknown>1</unknown></obj-cvrtag>",
                           msg));
    ASSERT_NE(tag.get(), nullptr) << msg;
    EXPECT_STREQ(obj_get_str(tag.get(), "tagname"), "tnm");
    EXPECT_EQ(obj_get_word(tag.get(), "left"), 5);
    EXPECT_EQ(obj_get_word(tag.get(), "top"), 6);
}

// A field for a single object keeps the last one given, so tagid 2 wins over 1. Repeated elements
// add up when the field behind them is a list, as with recipient below.
TEST(XmlObject, RepeatedObjectElementReplacesTheFirst) {
    char msg[XML_MSG_SIZE];
    obj_ptr cmd(
        objectFrom("<obj-cmdrsp><objptr><obj-cvrtag><tagid>1</tagid></obj-cvrtag></objptr>"
                   "<objptr><obj-cvrtag><tagid>2</tagid></obj-cvrtag></objptr></obj-cmdrsp>",
                   msg));
    ASSERT_NE(cmd.get(), nullptr) << msg;
    EXPECT_EQ(obj_get_word(obj_get_ref(cmd.get(), "objptr"), "tagid"), 2);
}

// The field is made for one object, yet an obj-list inside it is kept as a list, even with a
// single element.
TEST(XmlObject, ObjectFieldHoldingAListReadsAsAList) {
    char msg[XML_MSG_SIZE];
    obj_ptr cmd(objectFrom("<obj-cmdrsp><objptr><obj-list><obj-cvrtag><tagid>1</tagid></obj-cvrtag>"
                           "</obj-list></objptr></obj-cmdrsp>",
                           msg));
    ASSERT_NE(cmd.get(), nullptr) << msg;
    obj_t* list = obj_get_ref(cmd.get(), "objptr");
    ASSERT_TRUE(obj_is_type(list, "obj-list"));
    EXPECT_EQ(lst_count(list), 1u);
    std::string text = xmlOf(cmd.get());
    // On the way out the obj-list element must still be there, one level below objptr, or a reader
    // would take the content for a single tag.
    EXPECT_NE(text.find("\t<objptr>\n\t\t<obj-list>\n\t\t\t<obj-cvrtag>"), std::string::npos)
        << text;
}

// Here recipient has no object element inside: its own attributes and children become the fields
// of a new object, which is appended to destptr. Two recipients give two entries in document
// order, and toname shows that the attributes are read as well.
TEST(XmlObject, VirtualObjectFieldTakesTheElementAsTheObject) {
    char msg[XML_MSG_SIZE];
    obj_ptr env(
        objectFrom("<fax-envelope><recipient><tofnum>5551234</tofnum></recipient>"
                   "<recipient toname=\"B\"><tofnum>5550000</tofnum></recipient></fax-envelope>",
                   msg));
    ASSERT_NE(env.get(), nullptr) << msg;
    obj_t* dests = obj_get_ref(env.get(), "destptr");
    ASSERT_EQ(lst_count(dests), 2u);
    EXPECT_STREQ(obj_get_str(lst_element(dests), "tofnum"), "5551234");
    EXPECT_STREQ(obj_get_str(lst_element(lst_next(dests)), "tofnum"), "5550000");
    EXPECT_STREQ(obj_get_str(lst_element(lst_next(dests)), "toname"), "B");
}

TEST(XmlObject, EveryConversionFailureHasItsMessage) {
    // Several roots carry an empty child just to count as a group; without it they would stop at
    // the "not a group entry" check before reaching the failure they are meant for. Failures
    // deeper down come up unchanged, so a bad list element or nested object reports the same text
    // as it would at the root.
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"value root", "<obj-cvrinfo>x</obj-cvrinfo>", "entry obj-cvrinfo not a group entry"},
        {"unknown type", "<obj-nothing><a/></obj-nothing>", "Cannot create object obj-nothing"},
        {"bad attribute", "<obj-cvrtag xparent=\"maybe\"><a/></obj-cvrtag>",
         "Error setting entry xparent to \"maybe\""},
        {"list attribute", "<obj-cvrinfo cvrtags=\"x\"><a/></obj-cvrinfo>",
         "cvrtags attribute cannot specify list or object."},
        {"bad child", "<obj-cvrtag><xparent>maybe</xparent></obj-cvrtag>",
         "Error setting entry xparent to \"maybe\""},
        {"too long",
         "<obj-cvrinfo><cvrname>123456789012345678901234567890123</cvrname></obj-cvrinfo>",
         "Error setting entry cvrname to \"123456789012345678901234567890123\""},
        {"wrong object type",
         "<obj-cvrinfo><thumbnail><obj-cvrtag><tagid>1</tagid></obj-cvrtag></thumbnail></"
         "obj-cvrinfo>",
         "invalid object type for entry obj-cvrtag"},
        {"failing list element",
         "<obj-cvrinfo><cvrtags><obj-list><obj-cvrtag><xparent>maybe</xparent></obj-cvrtag>"
         "</obj-list></cvrtags></obj-cvrinfo>",
         "Error setting entry xparent to \"maybe\""},
        {"object into a field without storage",
         "<obj-env><recipient><obj-dest><tofnum>1</tofnum></obj-dest></recipient></obj-env>",
         "error storing object in field recipient"},
        {"failing nested object",
         "<obj-cmdrsp><objptr><obj-nothing><a/></obj-nothing></objptr></obj-cmdrsp>",
         "Cannot create object obj-nothing"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a message left by the previous one cannot satisfy the
        // comparison.
        char msg[XML_MSG_SIZE] = "";
        obj_ptr obj(objectFrom(c.text, msg));
        EXPECT_EQ(obj.get(), nullptr) << c.name;
        EXPECT_STREQ(msg, c.message) << c.name;
    }
    char msg[XML_MSG_SIZE];
    // Called directly, since objectFrom returns early when there is no tree and would never pass a
    // null on.
    EXPECT_EQ(xml_to_obj(nullptr, msg), nullptr);
    EXPECT_STREQ(msg, "NULL xml object pointer");
    EXPECT_EQ(xml_from_obj(nullptr, msg), nullptr);
    EXPECT_STREQ(msg, "NULL object pointer");
}

} // namespace
