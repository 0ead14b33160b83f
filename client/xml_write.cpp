/*
 * Walks the tree depth first and turns each node into text according to its kind: a group with its
 * children, a single line, or a block of base64 lines. All text goes through one Output, which
 * gathers it in a buffer and hands it to the byte writer whenever room runs out. The helpers
 * return false to unwind on failure, while the code to report stays in Output, where xml_write
 * picks it up at the end. The last piece reaches the writer only through the closing flush.
 */
#include "client/xml_write.h"

#include "client/alloc.h"
#include "client/path.h"
#include "client/xml_base64.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t bufferSize = 64 * 1024;
constexpr std::size_t lineBytes = 48; // 64 base64 characters
// A multiple of lineBytes, so that a file read in chunks encodes to the same lines as one read
// whole: a short or padded line can come only from the last chunk.
constexpr std::size_t fileChunk = lineBytes * 1024;

// The escaped form of every byte; bytes that stand for themselves have an empty entry.
struct EscapeTable {
    std::array<std::array<char, 8>, 256> text{};
    std::array<unsigned char, 256> len{};

    EscapeTable() {
        for (int byte = 0; byte < 256; ++byte) {
            char* out = text[byte].data();
            int n = 0;
            // Tab, line feed and carriage return are also below 0x20, so they must be tested
            // before the caret form. Byte 10 gives "&#x0a;", byte 1 gives "^A", and 0x7f gives
            // "^?" since (127 + 64) & 0x7f is 63. Bytes from 0x80 are escaped one at a time, so a
            // two-byte UTF-8 character becomes two references.
            if (byte == '\t' || byte == '\n' || byte == '\r')
                n = std::snprintf(out, 8, "&#x%02x;", byte);
            else if (byte < 0x20 || byte == 0x7f)
                n = std::snprintf(out, 8, "^%c", (byte + 64) & 0x7f);
            else if (byte >= 0x80)
                n = std::snprintf(out, 8, "&#%03d;", byte);
            else if (byte == '"')
                n = std::snprintf(out, 8, "&quot;");
            else if (byte == '&')
                n = std::snprintf(out, 8, "&amp;");
            else if (byte == '<')
                n = std::snprintf(out, 8, "&lt;");
            else if (byte == '>')
                n = std::snprintf(out, 8, "&gt;");
            len[byte] = static_cast<unsigned char>(n);
        }
    }
};

const EscapeTable& escapes() {
    static const EscapeTable table;
    return table;
}

// The writer's output, gathered into large pieces before they go to the byte writer.
class Output {
public:
    // A failed allocation is not reported here: the null buffer makes the first flush fail with
    // the message.
    Output(void* sink, xml_byte_writer writer, char* msg)
        : m_sink(sink), m_writer(writer), m_msg(msg),
          m_buf(static_cast<char*>(lib_malloc(bufferSize, __FILE__, __LINE__))) {}
    ~Output() {
        if (m_buf)
            lib_free(m_buf, __FILE__, __LINE__);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // A file is named by the last component of its path only.
    bool leafNames = false;

    bool ok() const { return m_result == 0; }
    int result() const { return m_result; }
    // Callers compare the returned code with 0, which turns a non-zero code into the false they
    // hand back.
    int fail(int result) {
        m_result = result;
        return result;
    }

    // Hands the gathered bytes to the writer and empties the buffer. After a failure the writer is
    // not called again: the bytes are dropped and false is returned.
    bool flush() {
        if (!m_buf)
            return fail(xml_set_msg(m_msg, "out of memory")) == 0;
        if (m_used && ok()) {
            int r = m_writer(m_sink, m_buf, m_used, m_msg);
            if (r != 0)
                fail(r);
        }
        m_used = 0;
        return ok();
    }

    // Room for n more bytes (n at most bufferSize), or null after a failed flush.
    char* reserve(std::size_t n) {
        // A flush empties the whole buffer, which is why any n up to bufferSize fits afterwards.
        // The pointer holds only until the next write, and the bytes count only once commit is
        // called.
        if ((!m_buf || bufferSize - m_used < n) && !flush())
            return nullptr;
        return m_buf + m_used;
    }
    void commit(std::size_t n) { m_used += n; }

    bool put(const char* s, std::size_t n) {
        while (n) {
            std::size_t room = bufferSize - m_used;
            // A full buffer is flushed only when another byte needs room. A null buffer takes the
            // same way, so flush reports it before memcpy could touch it.
            if (!m_buf || room == 0) {
                if (!flush())
                    return false;
                continue;
            }
            std::size_t part = n < room ? n : room;
            std::memcpy(m_buf + m_used, s, part);
            m_used += part;
            s += part;
            n -= part;
        }
        return ok();
    }
    bool put(std::string_view s) { return put(s.data(), s.size()); }

    bool indent(int depth) {
        static const char tabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
        // Depth 40 is written as 16, 16 and 8 tabs.
        for (; depth > 16; depth -= 16)
            if (!put(tabs, 16))
                return false;
        return put(tabs, static_cast<std::size_t>(depth));
    }

    // Copies runs of plain bytes in one piece between escapes. For "a<b" it puts "a", then "&lt;",
    // and the run left after the loop, "b", at the end.
    bool putEscaped(const char* s, std::size_t n) {
        const EscapeTable& table = escapes();
        std::size_t plain = 0;
        for (std::size_t i = 0; i < n; ++i) {
            unsigned char byte = static_cast<unsigned char>(s[i]);
            if (!table.len[byte])
                continue;
            if (!put(s + plain, i - plain) || !put(table.text[byte].data(), table.len[byte]))
                return false;
            plain = i + 1;
        }
        return put(s + plain, n - plain);
    }
    bool putEscaped(const char* s) { return putEscaped(s, std::strlen(s)); }

    // Base64 lines of 48 bytes, each indented by depth tabs and ended by a line feed,
    // encoded straight into the buffer as many lines at a time as fit.
    bool putBase64Lines(const unsigned char* data, std::size_t n, int depth) {
        std::size_t indent = static_cast<std::size_t>(depth);
        std::size_t lineMax = xml_base64_lines_size(lineBytes, indent);
        // A line longer than the buffer would make the line count below 0, so n would never shrink
        // and the loop would not end.
        if (lineMax > bufferSize)
            return fail(xml_set_msg(m_msg, "elements nested too deeply")) == 0;
        while (n) {
            if (bufferSize - m_used < lineMax && !flush())
                return false;
            std::size_t lines = (bufferSize - m_used) / lineMax;
            // Whole lines only, except for the last of the data, so no short line appears in the
            // middle.
            std::size_t part = n < lines * lineBytes ? n : lines * lineBytes;
            // This also catches a buffer that was never allocated, which the room check above does
            // not notice.
            char* out = reserve(xml_base64_lines_size(part, indent));
            if (!out)
                return false;
            commit(xml_base64_encode_lines(data, part, indent, out));
            data += part;
            n -= part;
        }
        return true;
    }

private:
    void* m_sink;
    xml_byte_writer m_writer;
    char* m_msg;
    char* m_buf;
    std::size_t m_used = 0;
    int m_result = 0;
};

bool putStartTag(Output& out, const xml_node* node, int depth) {
    if (!out.indent(depth) || !out.put("<") || !out.put(node->name))
        return false;
    for (const xml_attr* attr = node->attrs; attr; attr = attr->next)
        if (!out.put(" ") || !out.put(attr->name) || !out.put("=\"") ||
            !out.putEscaped(attr->value) || !out.put("\""))
            return false;
    return out.put(">");
}

bool putEndTag(Output& out, const xml_node* node) {
    return out.put("</") && out.put(node->name) && out.put(">\n");
}

bool putDataNode(Output& out, const xml_node* node, int depth, char* msg) {
    const char* length = xml_attr_value(node, "content-length");
    char* end = nullptr;
    unsigned long long count = length ? std::strtoull(length, &end, 10) : 0;
    // The attribute must be a whole decimal number no larger than the data held. With 100 bytes
    // held, "90" writes the first 90, while "", "90x" and "101" fail. The start tag repeats the
    // attribute as it stands, so the length declared and the bytes written agree.
    if (!length || end == length || *end || count > node->datalen)
        return out.fail(xml_set_msg(msg, "no length in ddat entry")) == 0;
    return putStartTag(out, node, depth) && out.put("\n") &&
           out.putBase64Lines(node->data, count, depth + 1) && out.indent(depth) &&
           putEndTag(out, node);
}

bool putFileContent(Output& out, const xml_node* node, int depth, char* msg) {
    // Only the tag and the messages use this name; the file is opened by its full path.
    const char* name = out.leafNames ? path_base(node->text) : node->text;
    if (!out.indent(depth) || !out.put("<") || !out.put(node->name) || !out.put(" filename=\"") ||
        !out.putEscaped(name) || !out.put("\" content-transfer-encoding=\"base64\">\n"))
        return false;
    // Content already in memory is written without opening the file.
    if (node->data)
        return out.putBase64Lines(node->data, node->datalen, depth + 1) && out.indent(depth) &&
               putEndTag(out, node);
    FILE* file = std::fopen(node->text, "rb");
    if (!file)
        return out.fail(xml_set_msg(msg, "cannot open file %s: %s", name, std::strerror(errno))) ==
               0;
    auto* chunk = static_cast<unsigned char*>(lib_malloc(fileChunk, __FILE__, __LINE__));
    bool good = chunk != nullptr;
    if (!good)
        out.fail(xml_set_msg(msg, "out of memory"));
    while (good) {
        std::size_t n = std::fread(chunk, 1, fileChunk, file);
        // Bytes read are written before the read error is looked at. A short read means the end or
        // an error; a file of exactly one chunk ends with a second read of 0 bytes, and an empty
        // file gives no lines.
        if (n && !out.putBase64Lines(chunk, n, depth + 1))
            good = false;
        else if (n < fileChunk) {
            if (std::ferror(file)) {
                out.fail(xml_set_msg(msg, "cannot read file %s: %s", name, std::strerror(errno)));
                good = false;
            }
            break;
        }
    }
    if (chunk)
        lib_free(chunk, __FILE__, __LINE__);
    std::fclose(file);
    return good && out.indent(depth) && putEndTag(out, node);
}

// A file node without include_files and a value without data both leave the switch and are written
// on one line with their attributes and text. Recursion goes as deep as the tree.
bool putNode(Output& out, const xml_node* node, int depth, bool includeFiles, char* msg) {
    switch (node->kind) {
    case XML_GROUP:
        if (!putStartTag(out, node, depth) || !out.put("\n"))
            return false;
        if (node->text[0] &&
            (!out.indent(depth + 1) || !out.putEscaped(node->text) || !out.put("\n")))
            return false;
        for (const xml_node* child = node->child; child; child = child->next)
            if (!putNode(out, child, depth + 1, includeFiles, msg))
                return false;
        return out.indent(depth) && putEndTag(out, node);
    case XML_FILE:
        if (includeFiles)
            return putFileContent(out, node, depth, msg);
        break;
    case XML_VALUE:
        if (node->data)
            return putDataNode(out, node, depth, msg);
        break;
    }
    return putStartTag(out, node, depth) && out.putEscaped(node->text) && putEndTag(out, node);
}

int writeToFile(void* sink, const char* bytes, std::size_t len, char* msg) {
    if (std::fwrite(bytes, 1, len, static_cast<FILE*>(sink)) != len)
        return xml_set_msg(msg, "%s", std::strerror(errno));
    return 0;
}

} // namespace

int xml_write(void* sink, xml_byte_writer writer, const xml_node* tree, bool include_files,
              char* msg, bool leaf_names) {
    if (!tree)
        return xml_set_msg(msg, "NULL data object");
    Output out(sink, writer, msg);
    out.leafNames = leaf_names;
    // The result of putNode can be ignored because Output remembers the failure, and ok() stops
    // the loop before the next top-level node.
    for (const xml_node* node = tree; node && out.ok(); node = node->next)
        putNode(out, node, 0, include_files, msg);
    out.flush();
    return out.result();
}

int xml_write_file(const char* path, const xml_node* tree, bool include_files, char* msg) {
    // Checked before opening, since mode "w" would already have emptied an existing file.
    if (!tree)
        return xml_set_msg(msg, "NULL object pointer");
    bool toStdout = std::strcmp(path, "-") == 0;
    FILE* file = toStdout ? stdout : std::fopen(path, "w");
    if (!file)
        return xml_set_msg(msg, "cannot open output file %s: %s", path, std::strerror(errno));
    int result = xml_write(file, writeToFile, tree, include_files, msg) == 0 ? 0 : -1;
    // stdio may hold bytes back until now, so a full disk can show up only here. Standard output
    // is flushed but left open. An earlier failure keeps its own message.
    int closed = toStdout ? std::fflush(file) : std::fclose(file);
    if (closed != 0 && result == 0)
        result = xml_set_msg(msg, "%s", std::strerror(errno));
    return result;
}
