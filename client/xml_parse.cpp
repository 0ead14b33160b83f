#include "client/xml_parse.h"

#include "client/alloc.h"
#include "client/codepage.h"
#include "client/obj.h"
#include "client/xml_base64.h"

#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <expat.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Sockets and files are read in large pieces: fewer calls, and expat re-scans an unfinished
// token once per piece, so that the cost of a long token stays in proportion to its bytes.
constexpr std::size_t pieceSize = 64 * 1024;
// Bounds on the work a hostile document can cause: attributes per element (each one is
// compared by name), and the length of any one token (a start tag, a comment) that expat
// has to hold and re-scan until it ends.
constexpr int attributesMax = 64;
constexpr std::size_t tokenMax = 64 * 1024;
// The nodes and attributes of one document, whatever its size cap: far above what real
// objects need (a node costs some hundred bytes against a few on the wire).
constexpr std::size_t treeBytesMax = std::size_t(64) << 20;
// Objects nest a handful of levels; a cap keeps hostile documents from exhausting the
// stack of the recursive walkers over the tree.
constexpr int depthMax = 256;
// Base64 is decoded in slices so that the bytes of one slice fit on the stack.
constexpr std::size_t decodeSlice = 4096;
constexpr std::size_t fileBuffer = 64 * 1024;

std::atomic<std::size_t> sizeCap{std::size_t(64) << 20};
std::atomic<bool> contentScan{true};

// Base64 content is read past expat (see scanContent) from just after a '>' that a run of
// at least this many base64 characters follows; at most so many such splits per piece, so
// that a document made of nothing else costs no more than a few calls of expat more.
constexpr std::size_t scanRunMin = 64;
constexpr int splitsPerPiece = 64;

// How the scanner sees a byte of content; a line goes on over the first two kinds.
enum ContentByte : unsigned char { Base64Char, Blank, LineBreak, Markup, Foreign };

constexpr std::array<ContentByte, 256> makeContentBytes() {
    std::array<ContentByte, 256> kinds{};
    for (int c = 0; c < 256; ++c)
        kinds[std::size_t(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                        (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '='
                                    ? Base64Char
                                : c == ' ' || c == '\t'  ? Blank
                                : c == '\n' || c == '\r' ? LineBreak
                                : c == '<'               ? Markup
                                                         : Foreign;
    return kinds;
}

constexpr std::array<ContentByte, 256> contentBytes = makeContentBytes();

ContentByte kindOf(char c) {
    return contentBytes[static_cast<unsigned char>(c)];
}

#if defined(__SSE2__)
// Of each of the 16 bytes, whether it lies in first … first + count - 1.
__m128i bytesInRange(__m128i bytes, char first, char count) {
    const __m128i from = _mm_sub_epi8(bytes, _mm_set1_epi8(first));
    return _mm_cmpeq_epi8(_mm_min_epu8(from, _mm_set1_epi8(char(count - 1))), from);
}
#endif

// The first place from at on whose byte is neither a base64 character nor a blank, or len:
// the rest of a line of base64 content, 16 bytes at a time where the machine can.
std::size_t contentRunEnd(const char* s, std::size_t at, std::size_t len) {
#if defined(__SSE2__)
    for (; at + 16 <= len; at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
        const auto is = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
        const __m128i letters = _mm_or_si128(bytesInRange(v, 'A', 26), bytesInRange(v, 'a', 26));
        const __m128i signs = _mm_or_si128(_mm_or_si128(is('+'), is('/')), is('='));
        const __m128i blanks = _mm_or_si128(is(' '), is('\t'));
        const __m128i run = _mm_or_si128(_mm_or_si128(letters, bytesInRange(v, '0', 10)),
                                         _mm_or_si128(signs, blanks));
        const unsigned outside = ~unsigned(_mm_movemask_epi8(run)) & 0xffffu;
        if (outside)
            return at + std::size_t(std::countr_zero(outside));
    }
#endif
    while (at < len && kindOf(s[at]) <= Blank)
        ++at;
    return at;
}

enum class Mode { Text, Data, File };

// The state of one parse. "pending" is the element whose start has been seen but which has
// no child element yet; "current" is the innermost open group.
struct Parse {
    XML_Parser parser = nullptr;
    const char* dir = ".";
    xml_dir_maker makeDir = nullptr; // when set, asked for dir at the first received file
    void* makeDirData = nullptr;
    xml_node* root = nullptr;
    xml_node* current = nullptr;
    xml_node* pending = nullptr;
    int depth = 0;
    bool complete = false;
    bool stopped = false;
    char error[XML_MSG_SIZE] = ""; // why a handler stopped the parse

    // Content of the pending element.
    Mode mode = Mode::Text;
    bool base64 = false;
    xml_base64_decoder decoder{};
    std::size_t filled = 0;    // bytes stored in the data block or the file
    std::size_t declared = 0;  // the data block's content-length
    std::size_t capacity = 0;  // bytes allocated for the data block so far
    std::size_t dataTotal = 0; // bytes every data block declared so far
    std::size_t textTotal = 0; // bytes of text (not data or file content) read so far
    std::size_t textLen = 0;
    FILE* file = nullptr;
    char filePath[PATH_MAX] = "";

    // What the document costs: bytes of nodes and attributes held, bytes given to expat
    // and where its last reported event began and ended.
    std::size_t treeBytes = 0;
    std::size_t dataBytes = 0; // allocated for data blocks
    std::size_t fed = 0;
    std::size_t eventStart = 0;
    std::size_t eventEnd = 0;

    // Base64 content read past expat. Expat's positions lack those bytes: the true line
    // is expat's plus skippedLines, and on expat's line shiftedLine the true column is
    // expat's plus columnShift.
    bool scanning = false;
    bool inCdata = false;
    XML_Size scanFromLine = 0; // expat's position where the scan began
    XML_Size scanFromColumn = 0;
    XML_Size line = 0; // the true position of the next byte scanned
    XML_Size column = 0;
    bool afterCR = false; // a line feed next ends the same line
    XML_Size skippedLines = 0;
    XML_Size shiftedLine = 0;
    long long columnShift = 0;
    // The position a failure reports while text read past expat, or held, is stored.
    bool pinned = false;
    XML_Size pinnedLine = 0;
    XML_Size pinnedColumn = 0;

    // Text that ends where a split of the parser's own ends the bytes fed: held until the
    // next event says whether expat's text goes on (then both are one text, as without the
    // split), so that the text handler sees what it would have seen.
    bool splitEnd = false; // the bytes being fed end at such a split
    char splitByte = 0;    // the byte after it
    bool holding = false;
    std::string held;
    std::size_t heldEnd = 0;
    XML_Size heldLine = 0; // the true position of its end
    XML_Size heldColumn = 0;

    // Skipping what comes before the document.
    bool started = false;  // bytes have gone to the parser
    bool inHeader = false; // skipping a header up to its first blank line
    bool headerSkipped = false;
    bool afterLineFeed = false;
};

void stop(Parse& p, const char* format, ...) __attribute__((format(printf, 2, 3)));

void stop(Parse& p, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(p.error, sizeof p.error, format, args);
    va_end(args);
    p.stopped = true;
    XML_StopParser(p.parser, XML_FALSE);
}

// Notes how far expat has reported, so that an unfinished token's length is known; a
// markup token (a tag, a comment) that ended longer than allowed stops the parse. Content
// is no token: expat reports it as it arrives.
void markEvent(Parse& p, bool markup = true) {
    std::size_t count = std::size_t(XML_GetCurrentByteCount(p.parser));
    p.eventStart = std::size_t(XML_GetCurrentByteIndex(p.parser));
    p.eventEnd = p.eventStart + count;
    if (markup && count > tokenMax)
        stop(p, "a token longer than %zu bytes", tokenMax);
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A received file goes into the parse's directory under the last component of its name.
bool openReceivedFile(Parse& p, xml_node* node, const char* name) {
    const char* leaf = name;
    for (const char* c = name; *c; ++c)
        if (*c == '/' || *c == '\\')
            leaf = c + 1;
    if (!*leaf || std::strcmp(leaf, ".") == 0 || std::strcmp(leaf, "..") == 0) {
        stop(p, "invalid file name \"%s\"", name);
        return false;
    }
    if (p.makeDir) {
        char why[XML_MSG_SIZE];
        const char* made = p.makeDir(p.makeDirData, why);
        if (!made) {
            stop(p, "%s", why);
            return false;
        }
        p.dir = made;
        p.makeDir = nullptr;
    }
    std::size_t dirLen = std::strlen(p.dir);
    while (dirLen > 1 && p.dir[dirLen - 1] == '/')
        --dirLen;
    const char* separator = p.dir[dirLen - 1] == '/' ? "" : "/";
    int len = std::snprintf(p.filePath, sizeof p.filePath, "%.*s%s%s", int(dirLen), p.dir,
                            separator, leaf);
    if (len < 0 || std::size_t(len) > XML_TEXT_MAX) {
        p.filePath[0] = '\0';
        stop(p, "file path too long for \"%s\"", leaf);
        return false;
    }
    // A file of that name is replaced by a new one, so that nothing is ever written
    // through a link left in its place (and the system need not flush a truncated file).
    ::unlink(p.filePath);
    int fd = ::open(p.filePath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    p.file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!p.file) {
        int error = errno;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(p.filePath);
        }
        stop(p, "cannot create file %s: %s", p.filePath, std::strerror(error));
        p.filePath[0] = '\0';
        return false;
    }
    // Content arrives a line at a time; large writes keep the system calls few.
    std::setvbuf(p.file, nullptr, _IOFBF, fileBuffer);
    std::strcpy(node->text, p.filePath);
    p.textLen = std::strlen(node->text);
    p.mode = Mode::File;
    return true;
}

bool closeReceivedFile(Parse& p) {
    int closed = std::fclose(p.file);
    p.file = nullptr;
    if (closed != 0) {
        stop(p, "cannot write file %s: %s", p.filePath, std::strerror(errno));
        std::remove(p.filePath);
        return false;
    }
    p.filePath[0] = '\0';
    return true;
}

// The declared length of an element's content, held to the size cap.
bool parseLength(Parse& p, const char* length, std::size_t* n) {
    char* end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(length, &end, 10);
    if (end == length || *end || *length == '-' || errno == ERANGE) {
        stop(p, "invalid content-length \"%s\"", length);
        return false;
    }
    if (value > sizeCap.load()) {
        stop(p, "content-length %s is over the size limit of %zu bytes", length, sizeCap.load());
        return false;
    }
    *n = static_cast<std::size_t>(value);
    return true;
}

bool makeDataBlock(Parse& p, std::size_t n) {
    // The blocks are held in memory all at once, so the cap holds for their sum as well.
    if (n > sizeCap.load() - p.dataTotal) {
        stop(p, "data blocks over the size limit of %zu bytes in all", sizeCap.load());
        return false;
    }
    p.dataTotal += n;
    // The block grows as its bytes arrive: a declared length costs nothing by itself.
    p.declared = n;
    p.capacity = 0;
    p.mode = Mode::Data;
    return true;
}

// Room for more bytes in the pending data block, growing it by doubling up to its
// declared length.
bool reserveData(Parse& p, std::size_t more) {
    xml_node* node = p.pending;
    std::size_t need = p.filled + more;
    if (need <= p.capacity)
        return true;
    std::size_t grown = p.capacity < 4096 ? 4096 : p.capacity * 2;
    if (grown > p.declared)
        grown = p.declared;
    if (grown < need)
        grown = need;
    auto* block = static_cast<unsigned char*>(lib_malloc(grown, __FILE__, __LINE__));
    if (!block) {
        stop(p, "out of memory");
        return false;
    }
    if (p.filled)
        std::memcpy(block, node->data, p.filled);
    if (node->data)
        lib_free(node->data, __FILE__, __LINE__);
    node->data = block;
    p.dataBytes += grown - p.capacity;
    p.capacity = grown;
    return true;
}

// A pending element that gets a child element is a group after all.
void promotePending(Parse& p) {
    xml_node* node = p.pending;
    p.pending = nullptr;
    node->kind = XML_GROUP;
    if (p.file)
        closeReceivedFile(p);
    if (p.current)
        xml_append_child(p.current, node);
    else
        p.root = node;
    p.current = node;
}

bool appendSingleBytes(char* out, std::size_t* len, std::size_t max, const char* s, std::size_t n);
void deliverText(Parse& p, const char* s, std::size_t len);

// Expat's position with the bytes read past it put back.
void truePosition(const Parse& p, XML_Size line, XML_Size column, XML_Size* trueLine,
                  XML_Size* trueColumn) {
    *trueLine = line + p.skippedLines;
    *trueColumn =
        line == p.shiftedLine ? XML_Size(static_cast<long long>(column) + p.columnShift) : column;
}

void expatPosition(const Parse& p, XML_Size* line, XML_Size* column) {
    truePosition(p, XML_GetCurrentLineNumber(p.parser), XML_GetCurrentColumnNumber(p.parser), line,
                 column);
}

// Hands text to the text handler's work with the position its failure reports (as expat
// reports a handler's failure: where the text ends).
void deliverAt(Parse& p, XML_Size line, XML_Size column, const char* s, std::size_t len) {
    p.pinned = true;
    p.pinnedLine = line;
    p.pinnedColumn = column;
    deliverText(p, s, len);
    p.pinned = p.stopped;
}

void releaseHeld(Parse& p) {
    p.holding = false;
    deliverAt(p, p.heldLine, p.heldColumn, p.held.data(), p.held.size());
}

// What every handler but the text handler does first: held text goes before the event.
// True when the handler goes on.
bool beginEvent(Parse& p) {
    if (p.holding)
        releaseHeld(p);
    return !p.stopped;
}

// What both element handlers do first: nothing once the parse has stopped, the event's
// bytes counted, and an ascii13 element left out (the text around it reads as one). True
// when the handler goes on.
bool elementEvent(Parse& p, const XML_Char* name) {
    if (!beginEvent(p))
        return false;
    markEvent(p);
    return !p.stopped && !obj_name_plain(name, "ascii13");
}

void onStart(void* data, const XML_Char* name, const XML_Char** atts) {
    Parse& p = *static_cast<Parse*>(data);
    if (!elementEvent(p, name))
        return;
    if (p.depth >= depthMax)
        return stop(p, "elements nested too deeply");
    if (std::strlen(name) > XML_NAME_MAX)
        return stop(p, "element name too long: %.64s", name);
    int attributes = 0;
    while (atts[2 * attributes])
        ++attributes;
    if (attributes > attributesMax)
        return stop(p, "more than %d attributes in element %s", attributesMax, name);
    p.treeBytes += sizeof(xml_node) + std::size_t(attributes) * sizeof(xml_attr);
    if (p.treeBytes > treeBytesMax)
        return stop(p, "document holds more than %zu bytes of elements", treeBytesMax);
    if (p.pending)
        promotePending(p);
    if (p.stopped)
        return;
    xml_node* node = xml_node_new(name, XML_VALUE);
    if (!node)
        return stop(p, "out of memory");
    p.pending = node;
    ++p.depth;
    p.mode = Mode::Text;
    p.base64 = false;
    p.decoder = {};
    p.filled = 0;
    p.textLen = 0;

    char length[XML_TEXT_MAX + 1] = "";
    char fileName[XML_TEXT_MAX + 1] = "";
    bool hasLength = false;
    for (int i = 0; atts[i]; i += 2) {
        const char* attr = atts[i];
        if (std::strlen(attr) > XML_NAME_MAX)
            return stop(p, "attribute name too long: %.64s", attr);
        // Attribute values come back to single bytes like texts, so that what the writer
        // escaped reads back the same.
        char value[XML_TEXT_MAX + 1];
        std::size_t valueLen = 0;
        if (!appendSingleBytes(value, &valueLen, XML_TEXT_MAX, atts[i + 1],
                               std::strlen(atts[i + 1])))
            return stop(p, "value of attribute %s too long", attr);
        if (xml_add_attr(node, attr, value) != 0)
            return stop(p, "out of memory");
        if (obj_name_plain(attr, "value")) {
            std::strcpy(node->text, value);
            p.textLen = valueLen;
        } else if (obj_name_plain(attr, "content-transfer-encoding")) {
            p.base64 = obj_name_plain(value, "base64");
        } else if (obj_name_plain(attr, "content-length")) {
            std::strcpy(length, value);
            hasLength = true;
        } else if (obj_name_plain(attr, "filename") && *value) {
            std::strcpy(fileName, value);
        }
    }
    std::size_t declared = 0;
    if (hasLength && !parseLength(p, length, &declared))
        return;
    if (*fileName)
        openReceivedFile(p, node, fileName);
    else if (hasLength)
        makeDataBlock(p, declared);
}

// Base64 or raw content of the pending element into its file or data block.
void storeContent(Parse& p, const char* s, std::size_t len) {
    unsigned char bytes[xml_base64_decoded_max(decodeSlice)];
    while (len && !p.stopped) {
        std::size_t part = len < decodeSlice ? len : decodeSlice;
        const unsigned char* out = reinterpret_cast<const unsigned char*>(s);
        std::size_t n = part;
        if (p.base64) {
            long decoded = xml_base64_decode(&p.decoder, s, part, bytes);
            if (decoded < 0)
                return stop(p, "Invalid base64 data");
            out = bytes;
            n = static_cast<std::size_t>(decoded);
        }
        s += part;
        len -= part;
        if (p.mode == Mode::Data) {
            if (n > p.declared - p.filled)
                return stop(p, "Too many bytes in data");
            // A slice of whitespace decodes to nothing, and no block may exist yet.
            if (n == 0)
                continue;
            if (!reserveData(p, n))
                return;
            std::memcpy(p.pending->data + p.filled, out, n);
        } else {
            if (n > sizeCap.load() - p.filled)
                return stop(p, "received file %s is over the size limit of %zu bytes", p.filePath,
                            sizeCap.load());
            if (n && std::fwrite(out, 1, n, p.file) != n)
                return stop(p, "cannot write file %s: %s", p.filePath, std::strerror(errno));
        }
        p.filled += n;
    }
}

// The code point of the UTF-8 sequence at s (n > 0 bytes left) and its length in bytes.
// Expat hands over well-formed text only; a damaged sequence would still take one byte
// and read as no character (U+FFFD).
std::size_t decodeUtf8(const unsigned char* s, std::size_t n, std::uint32_t* code_point) {
    const unsigned char lead = s[0];
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    std::uint32_t value = length == 1 ? lead : lead & (0x7F >> length);
    if (length > n || (lead & 0xC0) == 0x80) {
        *code_point = 0xFFFD;
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            *code_point = 0xFFFD;
            return 1;
        }
        value = value << 6 | (s[i] & 0x3F);
    }
    *code_point = value;
    return length;
}

// Appends up to max - *len characters of the UTF-8 text s to out (keeping it terminated),
// one byte each: the writer's character references of bytes 0x80-0xFF come back as those
// bytes, a character above U+00FF as its byte in the code page, or "?" when it has none.
// Returns false when characters had to be dropped.
bool appendSingleBytes(char* out, std::size_t* len, std::size_t max, const char* s, std::size_t n) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(s);
    std::size_t i = 0;
    while (i < n && *len < max) {
        std::uint32_t code_point = 0;
        i += decodeUtf8(bytes + i, n - i, &code_point);
        const int byte = code_point <= 0xFF ? int(code_point) : cp_byte_of(code_point);
        out[(*len)++] = byte < 0 ? '?' : static_cast<char>(byte);
    }
    out[*len] = '\0';
    return i == n;
}

// Text goes in up to XML_TEXT_MAX bytes; the rest is dropped.
void appendText(Parse& p, const char* s, std::size_t len) {
    appendSingleBytes(p.pending->text, &p.textLen, XML_TEXT_MAX, s, len);
}

// Whether text expat reports from the split on is the same text as the held one: it is
// unless the split's byte begins a token of its own (a line break, or a reference in
// content; in a CDATA section a ']').
bool continuesHeld(const Parse& p) {
    char c = p.splitByte;
    return p.eventStart == p.heldEnd && c != '\n' && c != '\r' && c != (p.inCdata ? ']' : '&');
}

void onText(void* data, const XML_Char* s, int length) {
    Parse& p = *static_cast<Parse*>(data);
    if (p.stopped)
        return;
    markEvent(p, false);
    std::size_t len = static_cast<std::size_t>(length);
    if (p.holding && continuesHeld(p)) {
        p.held.append(s, len);
        p.heldEnd = p.eventEnd;
        if (p.splitEnd && p.eventEnd == p.fed)
            return;
        // One text, ending where expat stands.
        p.holding = false;
        return deliverText(p, p.held.data(), p.held.size());
    }
    if (!beginEvent(p))
        return;
    if (p.splitEnd && p.eventEnd == p.fed) {
        p.holding = true;
        p.held.assign(s, len);
        p.heldEnd = p.eventEnd;
        return;
    }
    deliverText(p, s, len);
}

// Text beyond what a node keeps is dropped, yet still read: it is bounded in all like
// data blocks and files, so that an answer of endless text ends.
bool countText(Parse& p, std::size_t len) {
    const std::size_t cap = sizeCap.load();
    if (p.textTotal > cap || len > cap - p.textTotal) {
        stop(p, "text over the size limit of %zu bytes in all", cap);
        return false;
    }
    p.textTotal += len;
    return true;
}

// Text of the pending element as the text handler gets it: data or file content, or its
// text.
void deliverText(Parse& p, const char* s, std::size_t len) {
    if ((!p.pending || p.mode == Mode::Text) && !countText(p, len))
        return;
    if (!p.pending)
        return;
    if ((p.base64 && p.mode != Mode::Text) || p.textLen == 0) {
        while (len && isSpace(*s)) {
            ++s;
            --len;
        }
        if (!len)
            return;
    }
    if (p.mode == Mode::Text)
        appendText(p, s, len);
    else
        storeContent(p, s, len);
}

void onEnd(void* data, const XML_Char* name) {
    Parse& p = *static_cast<Parse*>(data);
    if (!elementEvent(p, name))
        return;
    --p.depth;
    if (!p.pending) {
        if (p.current == p.root) {
            p.complete = true;
            p.stopped = true;
            XML_StopParser(p.parser, XML_FALSE);
        } else {
            p.current = p.current->parent;
        }
        return;
    }
    xml_node* node = p.pending;
    if (p.base64 && p.mode != Mode::Text && p.decoder.held)
        return stop(p, "Invalid base64 data");
    switch (p.mode) {
    case Mode::Text:
        while (p.textLen && isSpace(node->text[p.textLen - 1]))
            node->text[--p.textLen] = '\0';
        break;
    case Mode::Data:
        // The block holds what arrived (an empty block still marks the content as given).
        if (!node->data && !reserveData(p, 1))
            return;
        node->datalen = p.filled;
        break;
    case Mode::File:
        if (!closeReceivedFile(p))
            return;
        node->kind = XML_FILE;
        break;
    }
    p.pending = nullptr;
    if (p.current) {
        xml_append_child(p.current, node);
        return;
    }
    p.root = node;
    p.complete = true;
    p.stopped = true;
    XML_StopParser(p.parser, XML_FALSE);
}

void onEntityDecl(void* data, const XML_Char* name, int, const XML_Char*, int, const XML_Char*,
                  const XML_Char*, const XML_Char*, const XML_Char*) {
    Parse& p = *static_cast<Parse*>(data);
    if (beginEvent(p))
        stop(p, "entity declaration %.64s refused", name);
}

void onMarkup(Parse& p) {
    if (beginEvent(p))
        markEvent(p);
}

void onComment(void* data, const XML_Char*) {
    onMarkup(*static_cast<Parse*>(data));
}

void onInstruction(void* data, const XML_Char*, const XML_Char*) {
    onMarkup(*static_cast<Parse*>(data));
}

void onDeclaration(void* data, const XML_Char*, const XML_Char*, int) {
    onMarkup(*static_cast<Parse*>(data));
}

void onCdataStart(void* data) {
    Parse& p = *static_cast<Parse*>(data);
    if (beginEvent(p))
        p.inCdata = true;
}

void onCdataEnd(void* data) {
    Parse& p = *static_cast<Parse*>(data);
    if (beginEvent(p))
        p.inCdata = false;
}

// Sets msg from the parser's or a handler's reason for stopping.
void failure(Parse& p, char* msg) {
    const char* why = p.error[0] ? p.error : XML_ErrorString(XML_GetErrorCode(p.parser));
    XML_Size line = p.pinnedLine, column = p.pinnedColumn;
    if (!p.pinned)
        expatPosition(p, &line, &column);
    xml_set_msg(msg, "line %llu: col %llu: %s", static_cast<unsigned long long>(line),
                static_cast<unsigned long long>(column), why);
}

// Gives len bytes to expat: true to go on, false once the document is complete or broken
// (then msg is set unless complete). At the end of a piece (pieceEnd), held text goes to
// the handler and a token left unfinished for too long fails the parse.
bool feed(Parse& p, const char* s, std::size_t len, bool final, bool pieceEnd, char* msg) {
    p.fed += len;
    if (XML_Parse(p.parser, s, static_cast<int>(len), final) == XML_STATUS_ERROR) {
        if (p.complete)
            return false;
        // Expat reported the text before the fault before it.
        if (p.holding)
            releaseHeld(p);
        failure(p, msg);
        return false;
    }
    if (!pieceEnd) {
        if (p.holding)
            expatPosition(p, &p.heldLine, &p.heldColumn);
        return true;
    }
    if (p.holding)
        releaseHeld(p);
    if (p.stopped) {
        failure(p, msg);
        return false;
    }
    if (p.fed - p.eventEnd > tokenMax) {
        XML_Size line, column;
        expatPosition(p, &line, &column);
        xml_set_msg(msg, "line %llu: a token longer than %zu bytes",
                    static_cast<unsigned long long>(line), tokenMax);
        return false;
    }
    return !final;
}

// Whether expat stands in the base64 content of a data block or received file, with
// nothing of its own unfinished: what follows can be read past it.
bool scannable(const Parse& p) {
    return p.pending && p.base64 && p.mode != Mode::Text && !p.inCdata && !p.holding &&
           !p.stopped && p.eventEnd == p.fed;
}

void startScan(Parse& p) {
    p.scanning = true;
    p.scanFromLine = XML_GetCurrentLineNumber(p.parser);
    p.scanFromColumn = XML_GetCurrentColumnNumber(p.parser);
    truePosition(p, p.scanFromLine, p.scanFromColumn, &p.line, &p.column);
    p.afterCR = false;
}

// Reads base64 content from s on, a line at a time, handing each line to the text
// handler's work as expat would have (expat reports text up to a line break, a '<' or the
// end of a piece). Stops at a '<', or at the start of a line holding anything else (a
// reference, a character outside base64): expat reads on from there. Returns the bytes
// read. Expat's positions are corrected for them, as far as they go.
std::size_t scanContent(Parse& p, const char* s, std::size_t len) {
    std::size_t at = 0;
    while (at < len && !p.stopped) {
        if (kindOf(s[at]) == LineBreak) {
            if (!(s[at] == '\n' && p.afterCR))
                ++p.line;
            p.column = 0;
            p.afterCR = s[at] == '\r';
            ++at;
            continue;
        }
        const std::size_t end = contentRunEnd(s, at, len);
        if (end < len && kindOf(s[end]) == Foreign)
            break;
        p.afterCR = false;
        if (end > at) {
            deliverAt(p, p.line, p.column + (end - at), s + at, end - at);
            if (p.stopped)
                break;
            p.column += end - at;
            at = end;
        }
        if (at < len && kindOf(s[at]) == Markup)
            break;
    }
    if (at < len && !p.stopped)
        p.scanning = false;
    p.skippedLines = p.line - p.scanFromLine;
    p.shiftedLine = p.scanFromLine;
    p.columnShift = static_cast<long long>(p.column) - static_cast<long long>(p.scanFromColumn);
    return at;
}

// Just past the next '>' that a run of base64 follows (after blanks and line breaks), or
// len: a place where expat may stand right after the start tag of base64 content.
std::size_t splitPoint(const char* s, std::size_t len) {
    const char* end = s + len;
    for (const char* at = s; (at = static_cast<const char*>(std::memchr(at, '>', end - at)));) {
        const char* c = ++at;
        while (c < end && (kindOf(*c) == Blank || kindOf(*c) == LineBreak))
            ++c;
        const char* run = c;
        while (c < end && kindOf(*c) == Base64Char && std::size_t(c - run) < scanRunMin)
            ++c;
        if (std::size_t(c - run) == scanRunMin)
            return std::size_t(at - s);
    }
    return len;
}

// Takes one piece of the source: 1 to go on, 0 when the root element has ended, -1 with
// a message.
int pushPiece(Parse& p, const char* s, std::size_t len, char* msg) {
    if (!p.started) {
        if (!p.inHeader && !p.headerSkipped) {
            while (len && isSpace(*s)) {
                ++s;
                --len;
            }
            if (!len)
                return 1;
            p.inHeader = *s != '<';
        }
        if (p.inHeader) {
            // The blank line may straddle two pieces.
            while (len && p.inHeader) {
                p.inHeader = !(p.afterLineFeed && *s == '\n');
                p.afterLineFeed = *s == '\n';
                ++s;
                --len;
            }
            p.headerSkipped = !p.inHeader;
            if (!len)
                return 1;
        }
        p.started = true;
    }
    const bool scan = contentScan.load(std::memory_order_relaxed);
    for (int splits = 0; len;) {
        if (p.scanning) {
            std::size_t read = scanContent(p, s, len);
            if (p.stopped) {
                failure(p, msg);
                return -1;
            }
            s += read;
            len -= read;
            if (!len)
                return 1;
        }
        std::size_t cut = scan && splits < splitsPerPiece ? splitPoint(s, len) : len;
        p.splitEnd = cut < len;
        if (p.splitEnd) {
            p.splitByte = s[cut];
            ++splits;
        }
        if (!feed(p, s, cut, false, !p.splitEnd, msg))
            return p.complete ? 0 : -1;
        s += cut;
        len -= cut;
        if (scan && scannable(p))
            startScan(p);
    }
    return 1;
}

// The end of the source: 0 when the document is complete, -1 with a message.
int pushEnd(Parse& p, char* msg) {
    if (!p.started)
        return xml_set_msg(msg, "Empty input stream");
    msg[0] = '\0'; // whatever the reader said about the end of its input
    feed(p, nullptr, 0, true, true, msg);
    if (p.complete)
        return 0;
    // A document of nothing but ignored elements is well formed yet holds no tree.
    return msg[0] ? -1 : xml_set_msg(msg, "no root element");
}

// Hands the source's pieces to the parser; 0 when the root element has ended.
int run(Parse& p, void* source, xml_byte_reader reader, char* msg) {
    std::unique_ptr<char[]> buf(new char[pieceSize]);
    for (;;) {
        int n = reader(source, buf.get(), pieceSize, msg);
        // Before the document starts a failed read has one fixed text; later the
        // reader's own reason is kept.
        if (n < 0)
            return p.started && msg[0] ? -1 : xml_set_msg(msg, "Error reading stream");
        if (n == 0)
            return pushEnd(p, msg);
        int state = pushPiece(p, buf.get(), static_cast<std::size_t>(n), msg);
        if (state <= 0)
            return state;
    }
}

struct MemorySource {
    const char* bytes;
    std::size_t left;
};

int readMemory(void* source, char* buf, std::size_t size, char*) {
    auto* m = static_cast<MemorySource*>(source);
    std::size_t n = m->left < size ? m->left : size;
    std::memcpy(buf, m->bytes, n);
    m->bytes += n;
    m->left -= n;
    return static_cast<int>(n);
}

int readFile(void* source, char* buf, std::size_t size, char* msg) {
    FILE* file = static_cast<FILE*>(source);
    std::size_t n = std::fread(buf, 1, size, file);
    if (n == 0 && std::ferror(file))
        return xml_set_msg(msg, "%s", std::strerror(errno));
    return static_cast<int>(n);
}

// Makes p's expat parser; false with msg set.
bool startParse(Parse& p, char* msg) {
    msg[0] = '\0';
    p.parser = XML_ParserCreate(nullptr);
    if (!p.parser) {
        xml_set_msg(msg, "cannot create parser struct");
        return false;
    }
    XML_SetUserData(p.parser, &p);
    XML_SetElementHandler(p.parser, onStart, onEnd);
    XML_SetCharacterDataHandler(p.parser, onText);
    XML_SetCdataSectionHandler(p.parser, onCdataStart, onCdataEnd);
    XML_SetCommentHandler(p.parser, onComment);
    XML_SetProcessingInstructionHandler(p.parser, onInstruction);
    XML_SetXmlDeclHandler(p.parser, onDeclaration);
    XML_SetEntityDeclHandler(p.parser, onEntityDecl);
    XML_SetParamEntityParsing(p.parser, XML_PARAM_ENTITY_PARSING_NEVER);
    return true;
}

// Ends a parse whose result is known: the tree when result is 0, else null with whatever
// it made released and an unfinished received file removed.
xml_node* endParse(Parse& p, int result, char* msg) {
    XML_ParserFree(p.parser);
    p.parser = nullptr;
    if (p.file) {
        // A file whose element never ended is incomplete: it is not kept.
        std::fclose(p.file);
        p.file = nullptr;
        std::remove(p.filePath);
        if (msg[0]) {
            char why[XML_MSG_SIZE];
            std::strcpy(why, msg);
            xml_set_msg(msg, "temp file was not closed : %.220s", why);
        }
    }
    xml_node* tree = p.root;
    p.root = nullptr;
    if (result != 0) {
        xml_free(p.pending);
        xml_free(tree);
        tree = nullptr;
    }
    p.pending = nullptr;
    return tree;
}

// One parse of source into p's directory.
xml_node* parse(Parse& p, void* source, xml_byte_reader reader, char* msg) {
    if (!startParse(p, msg))
        return nullptr;
    return endParse(p, run(p, source, reader, msg), msg);
}

} // namespace

xml_node* xml_parse(void* source, xml_byte_reader reader, const char* dir, char* msg) {
    Parse p;
    if (dir && *dir)
        p.dir = dir;
    return parse(p, source, reader, msg);
}

xml_node* xml_parse_lazy_dir(void* source, xml_byte_reader reader, xml_dir_maker make, void* data,
                             char* msg) {
    Parse p;
    p.makeDir = make;
    p.makeDirData = data;
    return parse(p, source, reader, msg);
}

xml_node* xml_parse_buffer(const char* bytes, std::size_t len, const char* dir, char* msg) {
    MemorySource source{bytes, len};
    return xml_parse(&source, readMemory, dir, msg);
}

xml_node* xml_parse_file(const char* path, const char* dir, char* msg) {
    bool fromStdin = std::strcmp(path, "-") == 0;
    FILE* file = fromStdin ? stdin : std::fopen(path, "rb");
    if (!file) {
        xml_set_msg(msg, "cannot open input file %s: %s", path, std::strerror(errno));
        return nullptr;
    }
    xml_node* tree = xml_parse(file, readFile, dir, msg);
    if (!fromStdin)
        std::fclose(file);
    return tree;
}

void xml_set_content_scan(bool on) {
    contentScan.store(on);
}

void xml_set_size_cap(std::size_t bytes) {
    sizeCap.store(bytes);
}

std::size_t xml_size_cap() {
    return sizeCap.load();
}

struct xml_push {
    Parse parse;
    int state = 1; // push's last verdict
    xml_node* tree = nullptr;
    char error[XML_MSG_SIZE] = "";
};

xml_push* xml_push_new(xml_dir_maker make, void* data, char* msg) {
    auto* push = new (std::nothrow) xml_push;
    if (!push) {
        xml_set_msg(msg, "out of memory");
        return nullptr;
    }
    push->parse.makeDir = make;
    push->parse.makeDirData = data;
    if (!startParse(push->parse, msg)) {
        delete push;
        return nullptr;
    }
    return push;
}

int xml_push_feed(xml_push* push, const char* bytes, std::size_t len, char* msg) {
    if (push->state != 1)
        return push->state;
    push->state = pushPiece(push->parse, bytes, len, push->error);
    if (push->state != 1)
        push->tree = endParse(push->parse, push->state, push->error);
    if (push->state < 0)
        std::strcpy(msg, push->error);
    return push->state;
}

int xml_push_end(xml_push* push, char* msg) {
    if (push->state == 1) {
        push->state = pushEnd(push->parse, push->error);
        push->tree = endParse(push->parse, push->state, push->error);
    }
    if (push->state < 0)
        std::strcpy(msg, push->error);
    return push->state;
}

const xml_node* xml_push_root(const xml_push* push) {
    if (push->tree)
        return push->tree;
    return push->parse.root ? push->parse.root : push->parse.pending;
}

std::size_t xml_push_held(const xml_push* push) {
    return push->parse.treeBytes + push->parse.dataBytes;
}

xml_node* xml_push_take(xml_push* push) {
    xml_node* tree = push->tree;
    push->tree = nullptr;
    return tree;
}

void xml_push_free(xml_push* push) {
    if (!push)
        return;
    if (push->parse.parser) {
        char ignored[XML_MSG_SIZE] = "";
        endParse(push->parse, -1, ignored);
    }
    xml_free(push->tree);
    delete push;
}
