// Documents built to cost the parser more than their size: many attributes, many
// elements, huge declared lengths, endless tokens; and the push parse an event loop feeds.
#include "client/obj_ptr.h"
#include "client/xml_parse.h"
#include "support/ScratchFolder.h"
#include "xml_support.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace xmltest;

namespace {

std::string withAttributes(int count) {
    std::string text = "<obj-cmdrsp";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"\"";
    return text + "/>";
}

TEST(XmlHostile, CostlyShapesAreRefused) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason; // null: accepted
    };
    const Case cases[] = {
        {"64 attributes", withAttributes(64), nullptr},
        {"65 attributes", withAttributes(65), "more than 64 attributes in element obj-cmdrsp"},
        // Once quadratic in the attributes: 80 000 cost more than a minute. The start tag
        // is refused as soon as it has grown past the token length.
        {"80 000 attributes", withAttributes(80000), "a token longer than 65536 bytes"},
        // Once some 350 bytes of nodes per 4 bytes on the wire.
        {"a million elements",
         "<a>" +
             [] {
                 std::string many;
                 for (int i = 0; i < 1000000; ++i)
                     many += "<a/>";
                 return many;
             }() +
             "</a>",
         "more than 67108864 bytes of elements"},
        // Once re-scanned at every piece while it grew.
        {"a 10 MB attribute value", "<a v=\"" + std::string(10'000'000, 'x') + "\"/>",
         "a token longer than 65536 bytes"},
        {"a long comment", "<a><!--" + std::string(70'000, 'x') + "--></a>",
         "a token longer than 65536 bytes"},
        // Long content is no token: it is reported as it arrives.
        {"200 KiB of content on one line",
         "<a><d content-length=\"204800\">" + std::string(204800, 'x') + "</d></a>", nullptr},
    };
    for (const Case& c : cases) {
        char msg[XML_MSG_SIZE] = "";
        xml_ptr tree(parse(c.text, nullptr, msg, 64 * 1024));
        if (!c.reason) {
            EXPECT_NE(tree.get(), nullptr) << c.what << ": " << msg;
        } else {
            EXPECT_EQ(tree.get(), nullptr) << c.what;
            EXPECT_NE(std::strstr(msg, c.reason), nullptr) << c.what << ": " << msg;
        }
    }
}

TEST(XmlHostile, DeclaredLengthAllocatesNothingByItself) {
    // 41 bytes once allocated and zeroed 64 MiB.
    char msg[XML_MSG_SIZE];
    xml_ptr tree(parse("<a><d content-length=\"67108864\">xy</d></a>", nullptr, msg));
    ASSERT_NE(tree.get(), nullptr) << msg;
    EXPECT_EQ(tree.get()->child->datalen, 2u);
    EXPECT_EQ(std::memcmp(tree.get()->child->data, "xy", 2), 0);
}

struct PushDir {
    std::string dir;
    int made = 0;
    static const char* make(void* data, char*) {
        auto* self = static_cast<PushDir*>(data);
        ++self->made;
        return self->dir.c_str();
    }
};

TEST(XmlHostile, PushParseTakesBytesAsTheyCome) {
    ScratchFolder scratch;
    PushDir dir{scratch.path()};
    const std::string text =
        "<a><b>1</b><f filename=\"x.bin\" content-transfer-encoding=\"base64\">"
        "aGVsbG8=</f></a>trailing";
    char msg[XML_MSG_SIZE] = "";
    xml_push* push = xml_push_new(PushDir::make, &dir, msg);
    ASSERT_NE(push, nullptr) << msg;
    EXPECT_EQ(xml_push_root(push), nullptr);
    int state = 1;
    std::size_t at = 0;
    for (; at < text.size() && state == 1; ++at) {
        state = xml_push_feed(push, &text[at], 1, msg);
        if (at == std::strlen("<a><b>1</b>")) {
            EXPECT_STREQ(xml_push_root(push)->child->text, "1"); // what arrived is seen
        }
    }
    EXPECT_EQ(state, 0) << msg;
    EXPECT_EQ(at, text.find("trailing"));
    EXPECT_EQ(xml_push_feed(push, "x", 1, msg), 0);
    xml_ptr tree(xml_push_take(push));
    xml_push_free(push);
    ASSERT_NE(tree.get(), nullptr);
    EXPECT_EQ(dir.made, 1);
    EXPECT_EQ(readTestFile(scratch.file("x.bin")), "hello");
}

TEST(XmlHostile, PushParseEndsCleanlyWhenCutShort) {
    ScratchFolder scratch;
    PushDir dir{scratch.path()};
    char msg[XML_MSG_SIZE] = "";
    const std::string cut = "<a><f filename=\"x.bin\">abc";
    for (bool endOfInput : {true, false}) {
        xml_push* push = xml_push_new(PushDir::make, &dir, msg);
        ASSERT_EQ(xml_push_feed(push, cut.data(), cut.size(), msg), 1);
        if (endOfInput) {
            EXPECT_EQ(xml_push_end(push, msg), -1);
            EXPECT_NE(std::strstr(msg, "no element found"), nullptr) << msg;
            EXPECT_EQ(xml_push_take(push), nullptr);
        }
        xml_push_free(push); // a connection dropped half-way
        EXPECT_FALSE(std::filesystem::exists(scratch.file("x.bin")))
            << "an unfinished file is not kept";
    }
}

} // namespace
