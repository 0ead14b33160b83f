/*
 * Turns text lines into name=value pairs and serves them through the generic pair stream.
 * next_pair asks read_pair for one line, which is gathered in a raw_line, checked, and split into
 * the reader's own name and value buffers. The pointers handed out refer to those buffers and hold
 * only until the next line is read. One pair can be pushed back and is then served again without
 * touching the input, so the line count still fits it.
 */
#include "client/linereader.h"

#include "client/alloc.h"
#include "client/lineform.h"
#include "client/objdiag.h"

#include <cstring>
#include <new>

namespace {

// A line's text after its leading white space: the longest pair it may hold.
constexpr std::size_t content_max = OBJ_LINE_NAME_MAX + 1 + OBJ_LINE_VALUE_MAX;

bool is_blank(int c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

struct line_reader {
    std::FILE* file = nullptr;
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    int line = 0;
    bool pushed_back = false;
    bool has_pair = false;
    char name[OBJ_LINE_NAME_MAX + 1] = "";
    char value[OBJ_LINE_VALUE_MAX + 1] = "";

    // Memory bytes go through unsigned char, as getc does for files, so a 0xFF byte is not
    // mistaken for EOF.
    int get() {
        if (file) {
            return std::getc(file);
        }
        return at < size ? static_cast<unsigned char>(data[at++]) : EOF;
    }

    int read_pair();
};

namespace {

// One physical line, its trailing CR and LF characters removed.
struct raw_line {
    bool empty = true;        // nothing but the line end
    bool comment = false;     // begins with '#'
    bool nul = false;         // holds a NUL character
    bool overflow = false;    // content beyond content_max
    bool late_equals = false; // a '=' in the part beyond content_max
    std::size_t length = 0;   // content, leading white space skipped
    char content[content_max + 1];
};

} // namespace

// Reads on until a line yields a pair or fails. The line is counted as soon as its first character
// arrives, so after a refusal the count names the offending line, and the end of input adds none.
int line_reader::read_pair() {
    for (;;) {
        int c = get();
        if (c == EOF) {
            return -1; // the end of input; the caller says what was missing
        }
        ++line;
        raw_line raw;
        std::size_t carriage_returns = 0; // held back until we know they are not trailing
        bool leading = true;
        // Drops white space until the first other character, then keeps everything, trailing
        // blanks included. Text beyond content_max is not stored, only noted, so a line of any
        // length needs a fixed buffer.
        auto put = [&](int ch) {
            if (leading && is_blank(ch)) {
                return;
            }
            leading = false;
            if (raw.length < content_max) {
                raw.content[raw.length++] = static_cast<char>(ch);
            } else {
                raw.overflow = true;
                raw.late_equals = raw.late_equals || ch == '=';
            }
        };
        for (; c != EOF && c != '\n'; c = get()) {
            if (c == '\r') {
                ++carriage_returns;
                continue;
            }
            // A carriage return inside a line ends a line on its own: no pair holds one
            // (the writer refuses them), and reading on would join lines into one.
            if (carriage_returns && (raw.comment || !leading)) {
                return objdiag_fail("a carriage return ends the line without a line feed");
            }
            if (raw.empty) {
                // Only the very first character can start a comment; a '#' after white space is
                // ordinary content.
                raw.comment = carriage_returns == 0 && c == '#';
            }
            raw.empty = false;
            // Held carriage returns get this far only while nothing but white space has come
            // before, so put drops them and the loop brings the count back to zero.
            for (; carriage_returns; --carriage_returns) {
                put('\r');
            }
            if (raw.comment) {
                continue;
            }
            raw.nul = raw.nul || c == '\0';
            put(c);
        }
        if (raw.empty || raw.comment) {
            continue;
        }
        raw.content[raw.length] = '\0';
        if (raw.nul) {
            return objdiag_fail("the line holds a NUL character");
        }
        // The search goes by length, and the first '=' splits the pair, so a value may itself
        // contain '='.
        const char* equals = static_cast<const char*>(std::memchr(raw.content, '=', raw.length));
        if (!equals && !raw.late_equals) {
            return objdiag_fail("the line has no \"=\"");
        }
        std::size_t name_length =
            equals ? static_cast<std::size_t>(equals - raw.content) : raw.length;
        // This also catches a '=' seen only beyond the buffer: name_length is then the full 287,
        // so past this point equals is not null and the subtraction below cannot wrap.
        if (name_length > OBJ_LINE_NAME_MAX) {
            return objdiag_fail("the name is longer than %zu characters", OBJ_LINE_NAME_MAX);
        }
        // For "ab=xyz" this is 6 - 2 - 1 = 3. The overflow flag alone is not enough: after a
        // 2-character name, 284 value characters still fit the buffer.
        std::size_t value_length = raw.length - name_length - 1;
        if (raw.overflow || value_length > OBJ_LINE_VALUE_MAX) {
            return objdiag_fail("the value of %.*s is longer than %zu characters",
                                static_cast<int>(name_length), raw.content, OBJ_LINE_VALUE_MAX);
        }
        std::memcpy(name, raw.content, name_length);
        name[name_length] = '\0';
        std::memcpy(value, equals + 1, value_length);
        value[value_length] = '\0';
        return 0;
    }
}

namespace {

int next_pair(void* state, const char** name, const char** value) {
    auto* reader = static_cast<line_reader*>(state);
    if (reader->pushed_back) {
        reader->pushed_back = false;
    } else if (reader->read_pair() != 0) {
        reader->has_pair = false;
        return -1;
    } else {
        reader->has_pair = true;
    }
    *name = reader->name;
    *value = reader->value;
    return 0;
}

// Has an effect only after a successful read, and there is room for one pair: a second call before
// the next read changes nothing.
void push_back(void* state) {
    auto* reader = static_cast<line_reader*>(state);
    reader->pushed_back = reader->has_pair;
}

// lib_malloc gives raw memory, so the reader is constructed in place; line_reader_close must undo
// both steps in reverse.
line_reader* make_reader() {
    void* block = lib_malloc(sizeof(line_reader), __FILE__, __LINE__);
    return block ? new (block) line_reader : nullptr;
}

} // namespace

const obj_pair_reader line_pair_reader = {next_pair, push_back};

line_reader* line_reader_open(std::FILE* file) {
    line_reader* reader = make_reader();
    if (reader) {
        reader->file = file;
    }
    return reader;
}

line_reader* line_reader_open_memory(const char* data, std::size_t size) {
    line_reader* reader = make_reader();
    if (reader) {
        reader->data = data;
        reader->size = size;
    }
    return reader;
}

void line_reader_close(line_reader* reader) {
    if (reader) {
        reader->~line_reader();
        lib_free(reader, __FILE__, __LINE__);
    }
}

int line_reader_line(const line_reader* reader) {
    return reader ? reader->line : 0;
}
