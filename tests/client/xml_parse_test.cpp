// Parsing XML text into trees: headers, pieces, open connections, content into data
// blocks and files, text limits, and every way a parse fails.
#include "client/obj_ptr.h"
#include "client/xml_parse.h"
#include "support/ScratchFolder.h"
#include "xml_support.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace xmltest;

namespace {

// One document exercises the links between nodes: parent, prev, next, child and last_child. An
// element with a child element is a group, and one without is a value. Attributes hang on their
// element as a list in the order they were written.
TEST(XmlParse, BuildsGroupsAndValuesInOrder) {
    char msg[XML_MSG_SIZE];
    xml_ptr tree(parse("<a x=\"1\" y=\"2\"><b>one</b><c><d>two</d></c><e/></a>", nullptr, msg));
    ASSERT_NE(tree.get(), nullptr) << msg;
    EXPECT_EQ(tree.get()->kind, XML_GROUP);
    ASSERT_NE(tree.get()->attrs, nullptr);
    EXPECT_STREQ(tree.get()->attrs->name, "x");
    EXPECT_STREQ(tree.get()->attrs->next->name, "y");
    xml_node* b = tree.get()->child;
    EXPECT_STREQ(b->name, "b");
    EXPECT_EQ(b->kind, XML_VALUE);
    EXPECT_STREQ(b->text, "one");
    xml_node* c = b->next;
    EXPECT_EQ(c->kind, XML_GROUP);
    EXPECT_STREQ(c->child->text, "two");
    EXPECT_EQ(c->child->parent, c);
    // The element e has neither text nor children and still counts as a value, not as an empty
    // group.
    EXPECT_EQ(c->next->kind, XML_VALUE);
    EXPECT_EQ(c->next->prev, c);
    EXPECT_EQ(tree.get()->last_child, c->next);
}

// The header ends at its first blank line, and white space in front of it does not count as that
// line. The text is shorter than 1024 bytes, so the first piece size delivers it whole.
TEST(XmlParse, HeaderBeforeTheRootIsSkipped) {
    char msg[XML_MSG_SIZE];
    const char* text = "  \nHTTP/1.0 200 OK\nContent-Type: text/xml\n\n<a><b>1</b></a>";
    // Also in pieces of one and three bytes, so that the blank line straddles two pieces.
    for (std::size_t piece : {1024, 1, 3}) {
        xml_ptr tree(parse(text, nullptr, msg, piece));
        ASSERT_NE(tree.get(), nullptr) << msg << " piece " << piece;
        EXPECT_STREQ(tree.get()->child->text, "1");
    }
}

// A connection that stays open: after the answer it hands out trailing bytes once, and
// fails the test if it is asked again.
struct OpenConnection {
    // Must fit into the buffer of one read, since whatever does not fit is dropped and never
    // handed out later.
    std::string first;
    int calls = 0;
};

// Follows the reader contract: the number of bytes put into buf, or -1 with the reason in msg. On
// a real open socket a second call would block, so here it is reported as a test failure instead
// of hanging.
int readOpenConnection(void* source, char* buf, std::size_t size, char* msg) {
    auto* conn = static_cast<OpenConnection*>(source);
    if (conn->calls++ > 0) {
        ADD_FAILURE() << "the reader was asked again after the root element ended";
        std::strcpy(msg, "blocked");
        return -1;
    }
    std::size_t n = std::min(size, conn->first.size());
    std::memcpy(buf, conn->first.data(), n);
    return int(n);
}

// The parser has to see the end of the root in the bytes it already holds, not by waiting for end
// of input. The texts end at the root, go on with broken markup, or have a self-closed root; what
// follows the root must not make the parse fail.
TEST(XmlParse, StopsRightAfterTheRootOnAnOpenConnection) {
    char msg[XML_MSG_SIZE];
    for (const char* text :
         {"<a><b>1</b></a>", "<a><b>1</b></a>\n<next>garbage<", "<a/>trailing"}) {
        OpenConnection conn{text};
        xml_ptr tree(xml_parse(&conn, readOpenConnection, nullptr, msg));
        ASSERT_NE(tree.get(), nullptr) << msg;
        EXPECT_STREQ(tree.get()->name, "a");
        EXPECT_EQ(conn.calls, 1);
    }
}

// Trimming takes white space from both ends and keeps the inner blank. Of the 300 characters in c
// the first 255 stay, and the overflow is cut without an error, unlike an attribute value that is
// too long.
TEST(XmlParse, TextIsTrimmedAndCutAt255) {
    char msg[XML_MSG_SIZE];
    std::string long300(300, 'x');
    xml_ptr tree(parse("<a><b>\n\t  padded value \t\n</b><c>" + long300 +
                           "</c><d>in<ascii13/>side</d><e>&#233;&#x09;</e></a>",
                       nullptr, msg));
    ASSERT_NE(tree.get(), nullptr) << msg;
    xml_node* b = tree.get()->child;
    EXPECT_STREQ(b->text, "padded value");
    EXPECT_EQ(std::string(b->next->text), std::string(255, 'x'));
    EXPECT_STREQ(b->next->next->text, "inside");
    EXPECT_EQ(b->next->next->kind, XML_VALUE) << "ascii13 does not make a group";
    EXPECT_STREQ(b->next->next->next->text, "\xe9") << "trailing tab removed";
}

// Node text is held in a single-byte code page, so each character ends up as one byte whatever its
// UTF-8 length: the three-byte and four-byte characters before z become one question mark each.
// U+0080 and U+20AC both give the byte 0x80, so the two cannot be told apart afterwards.
TEST(XmlParse, CharactersBecomeTheirCodePageBytes) {
    const struct {
        const char* xml;
        const char* text;
    } cases[] = {
        {"<a>&#233;&#128;&#255;</a>", "\xe9\x80\xff"}, // what the writer sends for bytes
        {"<a>\xc3\xa9</a>", "\xe9"},
        {"<a>\xe2\x82\xac|x</a>", "\x80|x"}, // the euro sign has a byte of its own
        {"<a>&#8364;|x</a>", "\x80|x"},
        {"<a>&#x201C;q&#x201D;</a>", "\x93q\x94"},
        {"<a>a&#256;b</a>", "a?b"}, // no byte: a question mark, the rest kept
        {"<a>\xe4\xb8\xad\xf0\x9f\x98\x80z</a>", "??z"},
        {"<a v=\"&#8364;&#256;\"/>", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        char msg[XML_MSG_SIZE];
        xml_ptr tree(parse(c.xml, nullptr, msg));
        ASSERT_NE(tree.get(), nullptr) << msg;
        // A null text marks the case that checks the first attribute instead: attribute values go
        // through the same conversion, so U+20AC gives 0x80 and U+0100 gives a question mark.
        if (c.text != nullptr)
            EXPECT_STREQ(tree.get()->text, c.text);
        else
            EXPECT_STREQ(tree.get()->attrs->value, "\x80?");
    }
    // The 255 characters of a text are counted as bytes of the code page.
    char msg[XML_MSG_SIZE];
    // 300 euro signs are 900 bytes of UTF-8 but 300 bytes in the code page. Were the limit applied
    // to the UTF-8 bytes, 85 signs would remain instead of 255.
    std::string euros;
    for (int i = 0; i < 300; ++i)
        euros += "\xe2\x82\xac";
    xml_ptr tree(parse("<a>" + euros + "</a>", nullptr, msg));
    ASSERT_NE(tree.get(), nullptr) << msg;
    EXPECT_EQ(std::string(tree.get()->text), std::string(255, '\x80'));
}

// AAEC decodes to the bytes 0 to 2 and AwQFBgc= to 3 to 7, which makes the declared 8. Pieces of
// one and five bytes cut through groups of four characters, so the decoder must carry a partial
// group over to the next piece and skip the line ends and tabs between groups.
TEST(XmlParse, Base64ContentFillsTheDataBlockAcrossPieces) {
    char msg[XML_MSG_SIZE];
    std::string text = "<a><d content-transfer-encoding=\"base64\" content-length=\"8\">\n"
                       "\t\tAAEC\n\t\tAwQFBgc=\n\t</d></a>";
    for (std::size_t piece : {1024, 1, 5}) {
        xml_ptr tree(parse(text, nullptr, msg, piece));
        ASSERT_NE(tree.get(), nullptr) << msg;
        xml_node* d = tree.get()->child;
        ASSERT_EQ(d->datalen, 8u);
        // Compared by length because the first byte is zero, where a string comparison would stop.
        EXPECT_EQ(std::memcmp(d->data, "\0\1\2\3\4\5\6\7", 8), 0);
    }
}

// A declared content-length is an upper bound: with 6 declared and ab received, datalen is 2 and
// the parse succeeds. More bytes than declared are an error, which the table of malformed inputs
// covers.
TEST(XmlParse, ShortContentKeepsTheBytesThatArrived) {
    char msg[XML_MSG_SIZE];
    for (const char* text :
         {"<a><d content-length=\"6\">ab</d></a>", "<a><d content-length=\"6\"/></a>"}) {
        xml_ptr tree(parse(text, nullptr, msg));
        ASSERT_NE(tree.get(), nullptr) << msg;
        const xml_node* d = tree.get()->child;
        ASSERT_NE(d->data, nullptr) << text; // the content was given, if empty
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(d->data), d->datalen),
                  std::strstr(text, "ab") ? "ab" : "");
    }
}

// Both the backslash and the slash separate components, whatever the platform, so the three names
// lead to the same file in dir. The later rounds also show that a file already there does not stop
// the parse.
TEST(XmlParse, ReceivedFileIsStoredUnderItsLastComponent) {
    ScratchFolder dir;
    char msg[XML_MSG_SIZE];
    for (const char* name : {"C:\\covers\\logo.tif", "../../etc/logo.tif", "logo.tif"}) {
        std::string text = std::string("<obj-bitmap><pathname filename=\"") + name +
                           "\" content-transfer-encoding=\"base64\">\n\t\taGVsbG8=\n"
                           "\t</pathname></obj-bitmap>";
        xml_ptr tree(parse(text, dir.path().c_str(), msg));
        ASSERT_NE(tree.get(), nullptr) << msg;
        EXPECT_EQ(tree.get()->child->kind, XML_FILE);
        // For a received file the node's text is the full path of the stored file, not the name
        // that was sent.
        EXPECT_EQ(tree.get()->child->text, dir.file("logo.tif"));
        EXPECT_EQ(readFile(dir.file("logo.tif")), "hello");
    }
    // This is where the second name would have led had it been appended to dir as it came.
    struct stat st;
    EXPECT_NE(stat((dir.path() + "/../../etc/logo.tif").c_str(), &st), 0);
}

// The directory maker of a lazy parse: counts its calls, hands out dir or fails.
struct DirMaker {
    std::string dir;
    bool fail = false;
    int calls = 0;

    // The returned pointer belongs to the maker's dir string, so the maker must outlive the parse.
    // A failing call is counted as well, which lets the test tell a failed attempt from none.
    static const char* make(void* data, char* msg) {
        auto* maker = static_cast<DirMaker*>(data);
        ++maker->calls;
        if (maker->fail) {
            std::strcpy(msg, "no room");
            return nullptr;
        }
        return maker->dir.c_str();
    }
};

// Consumes the view as it copies. Once the view is empty it returns 0, which tells the parser that
// the input has ended.
int readString(void* source, char* buf, std::size_t size, char*) {
    auto* rest = static_cast<std::string_view*>(source);
    const std::size_t n = rest->copy(buf, size);
    rest->remove_prefix(n);
    return int(n);
}

// The maker runs at the start tag of the first file, after its name has been accepted: an invalid
// name gives 0 calls, a failing maker 1. The second file reuses the directory from the first call.
// The maker's own message comes out with the position in front.
TEST(XmlParse, LazyDirectoryIsMadeAtTheFirstReceivedFileOnly) {
    struct Case {
        const char* name;
        std::string text;
        bool fail;
        int calls;
        const char* message; // null: the parse succeeds
    } cases[] = {
        {"no file", "<a><b>1</b><d content-length=\"2\">ab</d></a>", false, 0, nullptr},
        {"two files", "<a><f filename=\"one\">1</f><g filename=\"x/two\">2</g></a>", false, 1,
         nullptr},
        {"invalid name first", "<a><f filename=\"..\">1</f></a>", false, 0,
         "line 1: col 20: invalid file name \"..\""},
        {"maker fails", "<a><f filename=\"one\">1</f></a>", true, 1, "line 1: col 21: no room"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        DirMaker maker{dir.path(), c.fail};
        // The view refers to the text in cases, which outlives the parse; the reader advances the
        // view and leaves the text itself unchanged.
        std::string_view source = c.text;
        char msg[XML_MSG_SIZE];
        xml_ptr tree(xml_parse_lazy_dir(&source, readString, DirMaker::make, &maker, msg));
        EXPECT_EQ(maker.calls, c.calls);
        if (c.message) {
            EXPECT_EQ(tree.get(), nullptr);
            EXPECT_STREQ(msg, c.message);
            continue;
        }
        ASSERT_NE(tree.get(), nullptr) << msg;
        if (c.calls) {
            EXPECT_EQ(readFile(dir.file("one")), "1");
            EXPECT_EQ(readFile(dir.file("two")), "2");
            EXPECT_EQ(tree.get()->child->next->text, dir.file("two"));
        }
    }
}

// Without a content-transfer-encoding the characters go to the file undecoded. It also shows that
// the root element itself may be a received file.
TEST(XmlParse, RawFileContentIsWrittenAsItIs) {
    ScratchFolder dir;
    char msg[XML_MSG_SIZE];
    xml_ptr tree(parse("<a filename=\"raw.txt\">line one</a>", dir.path().c_str(), msg));
    ASSERT_NE(tree.get(), nullptr) << msg;
    EXPECT_EQ(readFile(dir.file("raw.txt")), "line one");
}

TEST(XmlParse, SizeCapHoldsForDeclaredLengthsAndFiles) {
    ScratchFolder dir;
    char msg[XML_MSG_SIZE];
    // The cap outlives a single parse, so the old value is put back at the end. The checks in
    // between are EXPECT, which carry on after a failure; an ASSERT would return early and leave a
    // cap of 4 to later tests.
    std::size_t saved = xml_size_cap();
    xml_set_size_cap(4);
    // The declared length is what counts: 5 is refused at the end of the start tag, although just
    // one byte of content follows. A length equal to the cap passes, as the next parse shows.
    EXPECT_EQ(parse("<a><d content-length=\"5\">x</d></a>", nullptr, msg), nullptr);
    EXPECT_STREQ(msg, "line 1: col 25: content-length 5 is over the size limit of 4 bytes");
    xml_ptr atCap(parse("<a><d content-length=\"4\">x</d></a>", nullptr, msg));
    EXPECT_NE(atCap.get(), nullptr) << msg;
    // Each block is under the cap, but the declared lengths add up to 3 + 2 = 5. The two bytes
    // that really arrive would have fitted.
    EXPECT_EQ(
        parse("<a><d content-length=\"3\">x</d><d content-length=\"2\">y</d></a>", nullptr, msg),
        nullptr);
    EXPECT_STREQ(msg, "line 1: col 52: data blocks over the size limit of 4 bytes in all");
    // No length is declared here, so the cap can apply only once content is decoded: the eight
    // base64 characters give the 5 bytes of hello.
    std::string big =
        "<a><f filename=\"big\" content-transfer-encoding=\"base64\">aGVsbG8=</f></a>";
    EXPECT_EQ(parse(big, dir.path().c_str(), msg), nullptr);
    EXPECT_EQ(std::string(msg), "temp file was not closed : line 1: col 64: received file " +
                                    dir.file("big") + " is over the size limit of 4 bytes");
    struct stat st;
    EXPECT_NE(stat(dir.file("big").c_str(), &st), 0) << "the incomplete file is removed";
    xml_set_size_cap(saved);
}

// Hands out its bytes once, then fails, with a reason of its own or without.
struct FailingSource {
    std::string bytes;
    // Null makes the reader fail without touching msg, so the parser has to supply a text of its
    // own.
    const char* reason;
    bool handedOut = false;
};

// With empty bytes the very first call fails. Otherwise the first call delivers the data and the
// second fails, so the error strikes while the document is still incomplete.
int readThenFail(void* source, char* buf, std::size_t size, char* msg) {
    auto* s = static_cast<FailingSource*>(source);
    if (!s->handedOut && !s->bytes.empty()) {
        s->handedOut = true;
        std::size_t n = std::min(size, s->bytes.size());
        std::memcpy(buf, s->bytes.data(), n);
        return int(n);
    }
    if (s->reason)
        std::strcpy(msg, s->reason);
    return -1;
}

// Before the document begins, the reader's reason is replaced by the general message. Inside the
// document the reason is passed on, with the general message when there is none. An open received
// file adds its own prefix and is removed.
TEST(XmlParse, ReaderFailures) {
    ScratchFolder dir;
    struct Case {
        const char* name;
        FailingSource source;
        const char* message;
    } cases[] = {
        {"first read", {"", "connection reset"}, "Error reading stream"},
        {"inside the header", {"HTTP/1.0 200 OK\n", "connection reset"}, "Error reading stream"},
        {"inside the document", {"<a><b>1", "connection reset"}, "connection reset"},
        {"inside the document without a reason", {"<a><b>1", nullptr}, "Error reading stream"},
        {"inside a received file",
         {"<a><f filename=\"part\">abc", "connection reset"},
         "temp file was not closed : connection reset"},
    };
    // Not const, because reading changes the source's handedOut flag through the void pointer.
    for (Case& c : cases) {
        char msg[XML_MSG_SIZE] = "";
        EXPECT_EQ(xml_parse(&c.source, readThenFail, dir.path().c_str(), msg), nullptr) << c.name;
        EXPECT_STREQ(msg, c.message) << c.name;
    }
    struct stat st;
    EXPECT_NE(stat(dir.file("part").c_str(), &st), 0) << "the incomplete file is removed";
    char msg[XML_MSG_SIZE];
    EXPECT_EQ(xml_parse_file("/nonexistent.xml", nullptr, msg), nullptr);
    EXPECT_STREQ(msg, "cannot open input file /nonexistent.xml: No such file or directory");
}

// Builds the nesting case: 257 start tags of three characters each are 771 characters, the column
// its message names.
std::string repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

// Columns count the characters in front of the fault. Faults in attributes are reported after the
// start tag: the content-length of -1 at column 26, where that tag ends. An incomplete base64
// group shows up only after the end tag: 60 characters of start tags, AAA and the four of the end
// tag make 67. Entities are refused at their declaration, before a reference could expand them.
TEST(XmlParse, EveryMalformedInputHasItsMessage) {
    ScratchFolder dir;
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"empty", "", "Empty input stream"},
        {"white space only", " \n\t ", "Empty input stream"},
        {"header without end", "HTTP/1.0 200 OK\n<a/>", "Empty input stream"},
        {"unclosed root", "<a><b>1</b>", "line 1: col 11: no element found"},
        {"mismatched tag", "<a><b></a>", "line 1: col 8: mismatched tag"},
        {"not xml", "<a><<</a>", "line 1: col 4: not well-formed (invalid token)"},
        {"only ignored elements", "<ascii13/>", "no root element"},
        {"bad base64 data",
         "<a><d content-transfer-encoding=\"base64\" content-length=\"3\">A!==</d></a>",
         "line 1: col 64: Invalid base64 data"},
        {"incomplete base64 group",
         "<a><d content-transfer-encoding=\"base64\" content-length=\"3\">AAA</d></a>",
         "line 1: col 67: Invalid base64 data"},
        {"too many bytes", "<a><d content-length=\"2\">abc</d></a>",
         "line 1: col 28: Too many bytes in data"},
        {"bad base64 in file",
         "<a><f filename=\"x\" content-transfer-encoding=\"base64\">@@@@</f></a>",
         "temp file was not closed : line 1: col 58: Invalid base64 data"},
        {"file name ..", "<a><f filename=\"..\">x</f></a>",
         "line 1: col 20: invalid file name \"..\""},
        {"file name .", "<a><f filename=\"d/.\">x</f></a>",
         "line 1: col 21: invalid file name \"d/.\""},
        {"empty last component", "<a><f filename=\"d\\\">x</f></a>",
         "line 1: col 20: invalid file name \"d\\\""},
        {"bad content-length", "<a><d content-length=\"-1\">x</d></a>",
         "line 1: col 26: invalid content-length \"-1\""},
        {"entity declaration", "<!DOCTYPE a [<!ENTITY big \"xxxx\">]><a>&big;</a>",
         "line 1: col 26: entity declaration big refused"},
        {"external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>",
         "line 1: col 51: entity declaration e refused"},
        {"long element name", "<a><" + std::string(32, 'n') + "/></a>",
         "line 1: col 38: element name too long: " + std::string(32, 'n')},
        {"long attribute name", "<a " + std::string(32, 'n') + "=\"1\"/>",
         "line 1: col 41: attribute name too long: " + std::string(32, 'n')},
        {"long attribute value", "<a v=\"" + std::string(256, 'v') + "\"/>",
         "line 1: col 265: value of attribute v too long"},
        {"nested too deeply", repeat("<a>", 257), "line 1: col 771: elements nested too deeply"},
    };
    for (const Case& c : cases) {
        // Starts empty, so a parse that failed without writing a message would show up as a
        // mismatch instead of leaving stray bytes to compare.
        char msg[XML_MSG_SIZE] = "";
        xml_ptr tree(parse(c.text, dir.path().c_str(), msg));
        EXPECT_EQ(tree.get(), nullptr) << c.name;
        EXPECT_EQ(std::string(msg), c.message) << c.name;
    }
}

} // namespace
