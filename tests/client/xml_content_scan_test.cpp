// Base64 content read past expat against expat reading every byte: on random documents,
// whole, in pieces of a few sizes and pushed in two pieces split at every byte, both give
// the same tree, the same received files and the same message.
#include "client/xml_base64.h"
#include "client/xml_parse.h"
#include "support/ScratchFolder.h"
#include "xml_support.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>

using namespace xmltest;

namespace {

// Base64 of random bytes in lines of random length, indentation and line ends; now and
// then something expat has to judge (references, markup, characters outside base64).
std::string content(std::mt19937& random) {
    std::string bytes(random() % 200, '\0');
    for (char& c : bytes)
        c = char(random());
    std::string text(xml_base64_size(bytes.size()), '\0');
    xml_base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      text.data());
    static const char* const breaks[] = {"\n", "\r\n", "\r", "\n\n"};
    static const char* const intruders[] = {">",          "&amp;",
                                            "&#65;",      "]",
                                            "]]>",        "<![CDATA[QUJD]]>",
                                            "<!-- c -->", "<ascii13/>",
                                            "<?pi x?>",   "\x01",
                                            "\xc3\xa9",   "==",
                                            "A",          "<x/>",
                                            "\t \t",      "<![CDATA[AB\nCD>EF]]>"};
    std::string out = random() % 2 ? "\n" : "";
    for (std::size_t at = 0; at < text.size();) {
        std::size_t line = random() % 4 ? 64 : 1 + random() % 90;
        out += std::string(random() % 4, random() % 2 ? '\t' : ' ');
        out += text.substr(at, line);
        at += line;
        if (random() % 6 == 0)
            out += intruders[random() % std::size(intruders)];
        out += breaks[random() % std::size(breaks)];
    }
    return out;
}

std::string element(std::mt19937& random, int depth) {
    int length = int(random() % 220) - 10; // sometimes too short, now and then negative
    switch (random() % 6) {
    case 0:
        return "<d content-transfer-encoding=\"base64\" content-length=\"" +
               std::to_string(length) + "\">" + content(random) + "</d>\n";
    case 1:
        return "<f filename=\"f" + std::to_string(random() % 3) +
               "\" content-transfer-encoding=\"base64\">" + content(random) + "</f>\n";
    case 2:
        // Raw content and text: a '>' before a long run, where the parser may split.
        return "<r content-length=\"" + std::to_string(length) + "\">x> " + content(random) +
               "</r>\n";
    case 3:
        return "<t>a > " + content(random) + "</t>\n";
    case 4:
        return depth < 2
                   ? "<g>" + element(random, depth + 1) + element(random, depth + 1) + "</g>\n"
                   : "<v>1</v>";
    default:
        return "<![CDATA[" + content(random) + "]]>";
    }
}

std::string document(std::mt19937& random) {
    std::string text = "<root a=\"1\">\n";
    for (int n = 1 + int(random() % 3); n > 0; --n)
        text += element(random, 0);
    text += "</root>\n";
    if (random() % 5 == 0)
        text.resize(random() % text.size()); // cut off
    return text;
}

// Everything a parse leaves: its result, message, tree and the files in dir (then removed).
std::string outcome(const xml_node* tree, const char* msg, const std::string& dir) {
    std::string out = tree ? written(tree) : std::string("failed: ") + msg;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        out += "\nfile " + entry.path().filename().string() + ": " + readFile(entry.path());
        std::filesystem::remove(entry.path());
    }
    return out;
}

const char* sameDir(void* dir, char*) {
    return static_cast<const std::string*>(dir)->c_str();
}

// The document pushed in two pieces, the first of split bytes.
std::string pushed(const std::string& text, std::size_t split, const std::string& dir) {
    char msg[XML_MSG_SIZE] = "";
    xml_push* push = xml_push_new(sameDir, const_cast<std::string*>(&dir), msg);
    int state = xml_push_feed(push, text.data(), split, msg);
    if (state == 1)
        state = xml_push_feed(push, text.data() + split, text.size() - split, msg);
    if (state == 1)
        state = xml_push_end(push, msg);
    xml_node* tree = xml_push_take(push);
    std::string out = outcome(tree, msg, dir);
    xml_free(tree);
    xml_push_free(push);
    return out;
}

std::string pieces(const std::string& text, std::size_t piece, const std::string& dir) {
    char msg[XML_MSG_SIZE] = "";
    xml_node* tree = parse(text, dir.c_str(), msg, piece);
    std::string out = outcome(tree, msg, dir);
    xml_free(tree);
    return out;
}

class ScanSwitch {
public:
    explicit ScanSwitch(bool on) { xml_set_content_scan(on); }
    ~ScanSwitch() { xml_set_content_scan(true); }
};

TEST(XmlContentScan, SameTreesFilesAndMessagesAsExpatAlone) {
    ScratchFolder dir;
    std::mt19937 random(18);
    std::set<std::string> kinds; // how the documents ended, to see that both kinds came
    for (int doc = 0; doc < 40; ++doc) {
        const std::string text = document(random);
        std::vector<std::string> plain, scanned;
        for (bool scan : {false, true}) {
            ScanSwitch sw(scan);
            std::vector<std::string>& results = scan ? scanned : plain;
            for (std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(65536)})
                results.push_back(pieces(text, piece, dir.path()));
            for (std::size_t split = 0; split <= text.size(); ++split)
                results.push_back(pushed(text, split, dir.path()));
        }
        ASSERT_EQ(plain.size(), scanned.size());
        for (std::size_t i = 0; i < plain.size(); ++i)
            ASSERT_EQ(plain[i], scanned[i]) << "document " << doc << ", run " << i << ":\n" << text;
        kinds.insert(plain.back().rfind("failed", 0) == 0 ? "failed" : "parsed");
    }
    EXPECT_EQ(kinds.size(), 2u);
}

// The large document of the benchmark's shape, in the pieces a socket gives.
TEST(XmlContentScan, LongContentInSocketPieces) {
    ScratchFolder dir;
    std::mt19937 random(19);
    std::string text = "<obj-cmdrsp>\n";
    for (int i = 0; i < 4; ++i) {
        std::string bytes(50 * 1024, '\0');
        for (char& c : bytes)
            c = char(random());
        std::string lines(xml_base64_lines_size(bytes.size(), 3), '\0');
        lines.resize(xml_base64_encode_lines(reinterpret_cast<const unsigned char*>(bytes.data()),
                                             bytes.size(), 3, lines.data()));
        text += "\t<pathname filename=\"i" + std::to_string(i) +
                ".tif\" content-transfer-encoding=\"base64\">\n" + lines + "\t</pathname>\n";
    }
    text += "\t<bad>&</bad>\n</obj-cmdrsp>\n"; // and a fault after it all, to compare its place
    for (std::size_t piece : {std::size_t(4096), std::size_t(65536), std::size_t(1) << 20}) {
        std::string plain, scanned;
        {
            ScanSwitch sw(false);
            plain = pieces(text, piece, dir.path());
        }
        scanned = pieces(text, piece, dir.path());
        EXPECT_EQ(plain, scanned) << "pieces of " << piece;
        std::string place =
            "line " +
            std::to_string(
                1 + std::count(text.begin(), text.begin() + long(text.find("<bad>")), '\n')) +
            ": col 7: not well-formed";
        EXPECT_NE(plain.find(place), std::string::npos) << plain.substr(0, 200);
    }
}

} // namespace
