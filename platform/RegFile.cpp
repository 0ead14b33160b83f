/*
 * Converts between REGEDIT4 text and a RegistryNode tree. LineReader hands out lines, and Parser
 * turns section lines into the current key and value lines into values of that key; hex data may
 * draw further lines from the same reader. The first fault ends the parse. Writing walks the tree
 * depth first in the same notation, so a change to one direction needs its match in the other.
 */
#include "platform/RegFile.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace platform {

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
// Column at which the next byte goes to a new line. A continuation line starts at 2 and grows by 3
// per byte, so it takes 25 bytes (2 + 25 * 3 = 77) before it wraps.
constexpr std::size_t kHexWrapColumn = 76;

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

bool startsWithFolded(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && registryNamesEqual(s.substr(0, prefix.size()), prefix);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Splits text into lines, LF or CR LF.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}
    // line is a view into the text given to the constructor, which must outlive it. A final line
    // break yields no extra empty line.
    bool next(std::string_view& line) {
        if (m_pos >= m_text.size())
            return false;
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos)
            end = m_text.size();
        line = m_text.substr(m_pos, end - m_pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_pos = end + 1;
        ++m_number;
        return true;
    }
    int number() const { return m_number; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_number = 0;
};

// Reads a quoted text at the start of s (escapes \\ and \"); s is left after the
// closing quote.
std::optional<std::string> readQuoted(std::string_view& s) {
    if (s.empty() || s.front() != '"')
        return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return out;
        }
        if (c == '\\') {
            // An escape of another character fails the whole text instead of being taken
            // literally. s is left unchanged on failure.
            if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"'))
                return std::nullopt;
            c = s[++i];
        }
        out.push_back(c);
    }
    return std::nullopt;
}

// Takes two-digit bytes separated by commas, with blanks allowed around them: "00, 1f" gives 0 and
// 31. Empty input is a valid empty list; a lone digit is a fault.
std::optional<std::vector<std::uint8_t>> readHexBytes(std::string_view s) {
    std::vector<std::uint8_t> bytes;
    s = trimLeft(trimRight(s));
    while (!s.empty()) {
        if (s.size() < 2 || hexDigit(s[0]) < 0 || hexDigit(s[1]) < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(hexDigit(s[0]) * 16 + hexDigit(s[1])));
        s = trimLeft(s.substr(2));
        if (s.empty())
            break;
        if (s.front() != ',')
            return std::nullopt;
        s = trimLeft(s.substr(1));
    }
    return bytes;
}

std::optional<std::uint32_t> readDword(std::string_view s) {
    s = trimRight(s);
    // Eight digits are the most that 32 bits can hold, so the sum below cannot overflow. Fewer are
    // accepted: "a" and "0000000a" both give 10.
    if (s.empty() || s.size() > 8)
        return std::nullopt;
    std::uint32_t n = 0;
    for (char c : s) {
        int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        n = n * 16 + static_cast<std::uint32_t>(d);
    }
    return n;
}

// Works through one text once, as the reader does not rewind. It keeps references and views, so
// the constructor's arguments must outlive it.
class Parser {
public:
    Parser(std::string_view text, std::string_view rootName, RegistryNode& root,
           RegFileError& error)
        : m_lines(text), m_rootName(rootName), m_root(root), m_error(error) {}

    bool run() {
        std::string_view line;
        bool headerSeen = false;
        while (m_lines.next(line)) {
            // A UTF-8 byte order mark would otherwise make the header comparison fail.
            if (m_lines.number() == 1 && line.substr(0, 3) == "\xEF\xBB\xBF")
                line.remove_prefix(3);
            line = trimRight(line);
            std::string_view content = trimLeft(line);
            if (content.empty())
                continue;
            // Only blank lines may precede the header; even a comment there is a fault. A wholly
            // blank text never gets here and succeeds as an empty root.
            if (!headerSeen) {
                if (content != kHeader)
                    return fail("missing REGEDIT4 header");
                headerSeen = true;
                continue;
            }
            if (content.front() == ';')
                continue;
            if (!(content.front() == '[' ? section(content) : valueLine(content)))
                return false;
        }
        return true;
    }

private:
    // The number is that of the last line read, so for wrapped hex data it is the last
    // continuation line, not the one with the value name.
    bool fail(std::string reason) {
        m_error.line = m_lines.number();
        m_error.reason = std::move(reason);
        return false;
    }

    bool section(std::string_view line) {
        // The caller has seen a leading '[', so a closing ']' means at least two characters and
        // size() - 2 cannot wrap around.
        if (line.back() != ']')
            return fail("unterminated key name");
        std::string_view path = line.substr(1, line.size() - 2);
        // The character after the root name must be a backslash, or HKEY_CURRENT_USERS would pass
        // as lying below HKEY_CURRENT_USER. The root name alone is allowed and selects the root
        // itself.
        if (!startsWithFolded(path, m_rootName) ||
            (path.size() > m_rootName.size() && path[m_rootName.size()] != '\\'))
            return fail("key outside " + std::string(m_rootName));
        m_current = &m_root.findOrCreate(splitRegistryPath(path.substr(m_rootName.size())));
        return true;
    }

    bool valueLine(std::string_view line) {
        if (!m_current)
            return fail("value outside a key");
        std::string name;
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else {
            auto quoted = readQuoted(line);
            if (!quoted)
                return fail("bad value name");
            name = std::move(*quoted);
        }
        line = trimLeft(line);
        if (line.empty() || line.front() != '=')
            return fail("missing '=' after the value name");
        line = trimLeft(line.substr(1));
        auto value = data(line);
        // data() has already recorded the fault when it gives nothing.
        if (!value)
            return false;
        m_current->setValue(name, *value);
        return true;
    }

    std::optional<RegistryValue> data(std::string_view s) {
        if (!s.empty() && s.front() == '"') {
            auto text = readQuoted(s);
            if (!text || !trimLeft(s).empty())
                return failed("bad string");
            return RegistryValue::string(std::move(*text));
        }
        if (startsWithFolded(s, "dword:")) {
            auto n = readDword(s.substr(6));
            if (!n)
                return failed("bad dword");
            return RegistryValue::dword(*n);
        }
        bool isString = false;
        // Has to be tested before the bare "hex(" below, which matches this prefix too and refuses
        // the other types.
        if (startsWithFolded(s, "hex(1):")) {
            isString = true;
            s.remove_prefix(7);
        } else if (startsWithFolded(s, "hex:")) {
            s.remove_prefix(4);
        } else if (startsWithFolded(s, "hex(")) {
            return failed("unsupported value type");
        } else {
            return failed("bad value data");
        }
        std::string joined = continued(s);
        auto bytes = readHexBytes(joined);
        if (!bytes)
            return failed("bad hex data");
        if (!isString)
            return RegistryValue::binary(std::move(*bytes));
        // Drops just one zero, the terminator that appendValue adds, so a text that itself ends in
        // a zero byte keeps it. The bytes 61,0a,62,00 become "a", a line break and "b".
        if (!bytes->empty() && bytes->back() == 0)
            bytes->pop_back();
        return RegistryValue::string(std::string(bytes->begin(), bytes->end()));
    }

    // Hex data wraps over lines that end in "\".
    std::string continued(std::string_view s) {
        std::string joined;
        // Each pass drops the backslash and takes the next line without its indentation: "00,01,\"
        // followed by "  ff" joins to "00,01,ff".
        while (!s.empty() && s.back() == '\\') {
            joined.append(s.substr(0, s.size() - 1));
            std::string_view next;
            if (!m_lines.next(next))
                return joined;
            s = trimLeft(trimRight(next));
        }
        joined.append(s);
        return joined;
    }

    std::optional<RegistryValue> failed(std::string reason) {
        fail(std::move(reason));
        return std::nullopt;
    }

    LineReader m_lines;
    std::string_view m_rootName;
    RegistryNode& m_root;
    RegFileError& m_error;
    // Null until the first section line, then points into the tree below m_root.
    RegistryNode* m_current = nullptr;
};

void appendQuoted(std::string& out, std::string_view text) {
    out.push_back('"');
    for (char c : text) {
        if (c == '\\' || c == '"')
            out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
}

// column is where the first byte would land on the current line, so a long value name counts
// towards the wrap and can push even the first byte to a new line.
void appendHex(std::string& out, std::size_t column, const std::uint8_t* bytes, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < n; ++i) {
        if (column >= kHexWrapColumn) {
            out.append("\\\n  ");
            column = 2;
        }
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
        column += 2;
        if (i + 1 < n) {
            out.push_back(',');
            ++column;
        }
    }
}

void appendValue(std::string& out, const RegistryEntry& entry) {
    // Lets the columns taken by the name and type count towards the wrap: "Size"=hex: makes
    // appendHex start at 11.
    std::size_t lineStart = out.size();
    if (entry.name.empty())
        out.push_back('@');
    else
        appendQuoted(out, entry.name);
    out.push_back('=');
    const RegistryValue& v = entry.value;
    switch (v.type()) {
    case RegistryType::String:
        // The length is given because the set begins with a zero byte, which would end a plain C
        // string. A raw LF would split the quoted text over two lines when it is read back.
        if (v.text().find_first_of(std::string_view("\0\r\n", 3)) == std::string::npos) {
            appendQuoted(out, v.text());
        } else {
            out.append("hex(1):");
            std::vector<std::uint8_t> bytes(v.text().begin(), v.text().end());
            bytes.push_back(0);
            appendHex(out, out.size() - lineStart, bytes.data(), bytes.size());
        }
        break;
    case RegistryType::Dword: {
        char buf[16];
        std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<unsigned>(v.number()));
        out.append(buf);
        break;
    }
    case RegistryType::Binary:
        out.append("hex:");
        appendHex(out, out.size() - lineStart, v.bytes().data(), v.bytes().size());
        break;
    }
    out.push_back('\n');
}

void appendSection(std::string& out, const RegistryNode& node, const std::string& path) {
    out.append("[").append(path).append("]\n");
    for (const auto& entry : node.values)
        appendValue(out, entry);
    out.push_back('\n');
}

// Writes a key before its children. A key without values still gets its section line, so that it
// exists again after reading.
void appendTree(std::string& out, const RegistryNode& node, const std::string& path) {
    appendSection(out, node, path);
    for (const auto& child : node.children)
        appendTree(out, *child, path + "\\" + child->name);
}

} // namespace

bool parseRegFile(std::string_view text, std::string_view rootName, RegistryNode& root,
                  RegFileError& error) {
    return Parser(text, rootName, root, error).run();
}

std::string formatRegFile(const RegistryNode& root, std::string_view rootName) {
    std::string out(kHeader);
    out.append("\n\n");
    const std::string rootPath(rootName);
    // The root exists without a section of its own, so it gets one only to carry values. An empty
    // tree becomes just the header and a blank line.
    if (!root.values.empty())
        appendSection(out, root, rootPath);
    for (const auto& child : root.children)
        appendTree(out, *child, rootPath + "\\" + child->name);
    return out;
}

} // namespace platform
