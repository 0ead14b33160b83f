// The XML form of a cmd-putcvr command carrying a cover page with 200 tags and 20 images
// of 50 KiB each: writing it (images inline) against a plain base64 encoding of the same
// payload read from its files, and parsing it against a bare expat pass over the same
// bytes plus a plain base64 decode of the payload.
#include "client/enums.h"
#include "client/obj_ptr.h"
#include "client/xml_base64.h"
#include "client/xml_obj.h"
#include "client/xml_parse.h"
#include "client/xml_write.h"
#include "support/SampleCover.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <expat.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each image is 50 * 1024 = 51,200 bytes, so the 20 images carry 1,024,000 raw bytes. Base64 turns
// 3 bytes into 4 characters, so that payload takes up a third more room in the text.
constexpr int tagCount = 200;
constexpr int imageCount = 20;
constexpr std::size_t imageBytes = 50 * 1024;

// Built in a fixed order: folders, image files, the object tree naming those files, and last the
// text written from the finished tree. The files stay on disk until the destructor, because the
// benchmarks go back to them by path.
struct Fixture {
    std::filesystem::path sendDir;
    std::filesystem::path receiveDir;
    std::vector<std::string> images; // the payload, as the files hold it
    obj_ptr command;
    std::string text; // the command in the XML form

    Fixture() {
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string, and afterwards
        // pattern holds the name of the folder it made.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "xml-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        sendDir = std::filesystem::path(pattern) / "send";
        receiveDir = std::filesystem::path(pattern) / "receive";
        std::filesystem::create_directories(sendDir);
        std::filesystem::create_directories(receiveDir);

        obj_t* cover = obj_create("obj-cvrinfo");
        obj_set_str(cover, "cvrname", "Bench");
        obj_set_str(cover, "cvrdesc", "200 tags, 20 images");
        obj_set_str(cover, "pglength", "letter");
        obj_set_word(cover, "height", 1100);
        obj_set_ref(cover, "cvrtags", sampleTagList(tagCount, "To Name & <company>", "Arial"));

        obj_t* bitmaps = nullptr;
        // The fixed seed makes rand give the same sequence on every run with the same C library,
        // so runs encode the same bytes.
        std::srand(7);
        for (int i = 0; i < imageCount; ++i) {
            std::string bytes(imageBytes, '\0');
            for (char& c : bytes)
                c = static_cast<char>(std::rand());
            std::string path = (sendDir / ("image" + std::to_string(i) + ".tif")).string();
            // The stream is a temporary: it is flushed and closed at the end of this statement, so
            // the file is complete before anything reads it.
            std::ofstream(path, std::ios::binary)
                .write(bytes.data(), std::streamsize(bytes.size()));
            images.push_back(std::move(bytes));
            obj_t* bitmap = obj_create("obj-bitmap");
            obj_set_str(bitmap, "pathname", path.c_str());
            obj_set_word(bitmap, "left", 10 * i);
            obj_set_word(bitmap, "top", 20 * i);
            obj_set_word(bitmap, "width", 200);
            obj_set_word(bitmap, "height", 100);
            // Only the first image is flagged as background.
            obj_set_bool(bitmap, "bkgd", i == 0);
            // The list starts as null and the result is assigned back each time, so bitmaps is
            // attached to the cover only after the loop.
            bitmaps = lst_append(bitmaps, lst_node(bitmap));
        }
        obj_set_ref(cover, "bitmaps", bitmaps);

        command.reset(obj_create("obj-cmdrsp"));
        obj_set_str(command.get(), "clientid", "bench");
        obj_set_str(command.get(), "logname", "bench");
        obj_set_str(command.get(), "passwd", "tfABCDEFGHI");
        obj_set_word(command.get(), "category", 4);
        obj_set_long(command.get(), "sessionid", 417);
        obj_set_word(command.get(), "reference", 3);
        obj_set_enum(command.get(), "cmdtype", CMD_PUTCVR);
        obj_set_bool(command.get(), "iscmd", 1);
        obj_set_bool(command.get(), "respond", 1);
        obj_set_ref(command.get(), "objptr", cover);
        // Must come last: write() converts the whole command, and the size of this text is the
        // byte count the XML benchmarks report.
        text = write();
    }

    // The parent of sendDir is the folder mkdtemp made, so the receive folder goes too. The
    // error_code overload reports a failure there instead of throwing out of a destructor.
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(sendDir.parent_path(), ignored);
    }

    // The sink handed to xml_write: it must point to a std::string, which grows by each chunk. The
    // chunk's length is given, so it needs no terminating null.
    static int append(void* sink, const char* bytes, std::size_t len, char*) {
        static_cast<std::string*>(sink)->append(bytes, len);
        return 0;
    }

    std::string write() const {
        std::string out;
        write(out);
        return out;
    }

    // Into out, emptied first: a sender's buffer, kept from one command to the next as
    // the floor keeps its own.
    void write(std::string& out) const {
        out.clear();
        char msg[XML_MSG_SIZE];
        xml_ptr tree(xml_from_obj(command.get(), msg));
        // A null tree short-circuits the test, so xml_write never sees one. Both steps report into
        // the same msg, so one print serves either failure.
        if (!tree.get() || xml_write(&out, append, tree.get(), true, msg) != 0) {
            std::fprintf(stderr, "xml bench: %s\n", msg);
            std::abort();
        }
    }
};

// The local static is built on the first call and shared by the benchmarks. Each calls this before
// its timed loop, so the set-up is not measured, even when the library runs a benchmark several
// times to settle its iteration count.
const Fixture& fixture() {
    static const Fixture f;
    return f;
}

void BM_XmlWriteCommand(benchmark::State& state) {
    const Fixture& f = fixture();
    std::string out;
    for (auto _ : state) {
        f.write(out);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts the bytes of XML text, whereas the base64 benchmarks count raw image bytes. Compare
    // the two kinds by time per iteration, not by throughput.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.text.size()));
}
BENCHMARK(BM_XmlWriteCommand)->Unit(benchmark::kMillisecond);

// xml_write alone, over the tree made once.
void BM_XmlWriteTree(benchmark::State& state) {
    const Fixture& f = fixture();
    char msg[XML_MSG_SIZE];
    xml_ptr tree(xml_from_obj(f.command.get(), msg));
    std::string out;
    // Room for the whole text is set aside before timing, so the string need not grow inside the
    // loop.
    out.reserve(f.text.size());
    for (auto _ : state) {
        out.clear();
        if (xml_write(&out, Fixture::append, tree.get(), true, msg) != 0) {
            state.SkipWithError(msg);
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.text.size()));
}
BENCHMARK(BM_XmlWriteTree)->Unit(benchmark::kMillisecond);

void BM_Base64Payload(benchmark::State& state) {
    const Fixture& f = fixture();
    // Sized for one image; each encoding overwrites the one before it.
    std::string out(xml_base64_size(imageBytes), '\0');
    for (auto _ : state) {
        for (const std::string& image : f.images)
            xml_base64_encode(reinterpret_cast<const unsigned char*>(image.data()), image.size(),
                              out.data());
        // Makes the compiler treat the encoded bytes as read, so it cannot drop the stores nobody
        // uses.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * imageCount * int64_t(imageBytes));
}
BENCHMARK(BM_Base64Payload)->Unit(benchmark::kMillisecond);

// The write's floor: each image file read whole and encoded, as the command carries them.
void BM_Base64PayloadFromFiles(benchmark::State& state) {
    const Fixture& f = fixture();
    std::string bytes(imageBytes, '\0');
    std::string out(xml_base64_size(imageBytes), '\0');
    for (auto _ : state) {
        for (int i = 0; i < imageCount; ++i) {
            // Must match the names the fixture gave its files. Building the path is part of the
            // timed work.
            std::string path = (f.sendDir / ("image" + std::to_string(i) + ".tif")).string();
            FILE* file = std::fopen(path.c_str(), "rb");
            std::size_t n = file ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
            if (file)
                std::fclose(file);
            xml_base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), n, out.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * imageCount * int64_t(imageBytes));
}
BENCHMARK(BM_Base64PayloadFromFiles)->Unit(benchmark::kMillisecond);

// The parse's floor besides expat: the payload's plain base64 decoded.
void BM_Base64DecodePayload(benchmark::State& state) {
    const Fixture& f = fixture();
    std::vector<std::string> encoded;
    for (const std::string& image : f.images) {
        std::string text(xml_base64_size(image.size()), '\0');
        xml_base64_encode(reinterpret_cast<const unsigned char*>(image.data()), image.size(),
                          text.data());
        encoded.push_back(std::move(text));
    }
    // The images are all the same size, so the first encoding's length gives a buffer that fits
    // every one.
    std::vector<unsigned char> out(xml_base64_decoded_max(encoded.front().size()));
    for (auto _ : state) {
        for (const std::string& text : encoded) {
            // A fresh zeroed decoder for each image, so nothing carries over from the previous
            // one.
            xml_base64_decoder decoder{};
            benchmark::DoNotOptimize(
                xml_base64_decode(&decoder, text.data(), text.size(), out.data()));
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * imageCount * int64_t(imageBytes));
}
BENCHMARK(BM_Base64DecodePayload)->Unit(benchmark::kMillisecond);

void BM_XmlParseCommand(benchmark::State& state) {
    const Fixture& f = fixture();
    // The parser gets the receive folder, kept apart from the image files the write benchmarks
    // read.
    std::string dir = f.receiveDir.string();
    for (auto _ : state) {
        char msg[XML_MSG_SIZE];
        xml_ptr tree(xml_parse_buffer(f.text.data(), f.text.size(), dir.c_str(), msg));
        if (!tree.get()) {
            state.SkipWithError(msg);
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.text.size()));
}
BENCHMARK(BM_XmlParseCommand)->Unit(benchmark::kMillisecond);

void BM_XmlParseToObject(benchmark::State& state) {
    const Fixture& f = fixture();
    std::string dir = f.receiveDir.string();
    for (auto _ : state) {
        char msg[XML_MSG_SIZE];
        // The tree is freed at the end of each iteration, so its release is timed along with the
        // parse.
        xml_ptr tree(xml_parse_buffer(f.text.data(), f.text.size(), dir.c_str(), msg));
        // Conversion runs only on a parsed tree; otherwise obj stays null and msg still holds the
        // parser's error. The time beyond BM_XmlParseCommand is the cost of converting and of
        // freeing the object.
        obj_ptr obj(tree.get() ? xml_to_obj(tree.get(), msg) : nullptr);
        if (!obj.get()) {
            state.SkipWithError(msg);
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.text.size()));
}
BENCHMARK(BM_XmlParseToObject)->Unit(benchmark::kMillisecond);

// The same pass fed in the 64 KiB pieces of a stream, as xml_parse reads: expat then also
// counts the lines and columns of every piece.
void BM_ExpatBarePassPieces(benchmark::State& state) {
    const Fixture& f = fixture();
    constexpr std::size_t piece = 64 * 1024;
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        bool good = true;
        for (std::size_t at = 0; good && at < f.text.size(); at += piece) {
            // The last piece is whatever remains: a text of 1,400,000 bytes would give 21 full
            // pieces of 65,536 and one of 23,744.
            int n = int(std::min<std::size_t>(piece, f.text.size() - at));
            good = XML_Parse(parser, f.text.data() + at, n, XML_FALSE) == XML_STATUS_OK;
        }
        // The empty final call tells expat the document has ended, which is when it reports one
        // cut short. After a bad piece the call is skipped, so the error code is still that
        // piece's.
        if (!good || XML_Parse(parser, nullptr, 0, XML_TRUE) != XML_STATUS_OK) {
            state.SkipWithError(XML_ErrorString(XML_GetErrorCode(parser)));
            // The break skips the free at the loop's end, so the parser is freed here, after its
            // error code has been read.
            XML_ParserFree(parser);
            break;
        }
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.text.size()));
}
BENCHMARK(BM_ExpatBarePassPieces)->Unit(benchmark::kMillisecond);

void BM_ExpatBarePass(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        // An expat parser takes one document, so each iteration makes its own. No handlers are
        // set, leaving just expat's own scanning and checking.
        XML_Parser parser = XML_ParserCreate(nullptr);
        // The whole text goes in one call that is also the final one. Expat takes the length as an
        // int, so the text must stay below 2 GiB.
        if (XML_Parse(parser, f.text.data(), int(f.text.size()), XML_TRUE) != XML_STATUS_OK) {
            state.SkipWithError(XML_ErrorString(XML_GetErrorCode(parser)));
            XML_ParserFree(parser);
            break;
        }
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.text.size()));
}
BENCHMARK(BM_ExpatBarePass)->Unit(benchmark::kMillisecond);

} // namespace
