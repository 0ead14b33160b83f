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
    // How the input ends its lines, told by its first line end: LF (or CR LF), or a
    // carriage return alone, as some older programs write.
    enum class line_end { unknown, line_feed, carriage_return };

    std::FILE* file = nullptr;
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    int line = 0;
    line_end ends = line_end::unknown;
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

    int peek() {
        if (file) {
            return std::ungetc(std::getc(file), file);
        }
        return at < size ? static_cast<unsigned char>(data[at]) : EOF;
    }

    // Whether a carriage return followed by c (neither LF nor EOF nor another CR) ends
    // the line: only in input whose lines end that way.
    bool carriage_return_ends_line() {
        if (ends == line_end::unknown) {
            ends = line_end::carriage_return;
            objdiag_warn("the lines end in a carriage return without a line feed");
        }
        return ends == line_end::carriage_return;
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
    bool kept_return = false; // holds a carriage return that does not end it
    std::size_t length = 0;   // content, leading white space skipped
    char content[content_max + 1];
};

} // namespace

int line_reader::read_pair() {
    for (;;) {
        int c = get();
        if (c == EOF) {
            return -1; // the end of input; the caller says what was missing
        }
        ++line;
        objdiag_set_current_line(line);
        raw_line raw;
        bool leading = true;
        auto put = [&](int ch) {
            if (raw.empty) {
                raw.comment = ch == '#';
            }
            raw.empty = false;
            if (raw.comment) {
                return;
            }
            raw.nul = raw.nul || ch == '\0';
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
            if (c != '\r') {
                put(c);
                continue;
            }
            // Carriage returns before the line feed (or the end) are the line end's.
            std::size_t carriage_returns = 1;
            while (peek() == '\r') {
                get();
                ++carriage_returns;
            }
            const int next = peek();
            if (next == '\n' || next == EOF) {
                continue;
            }
            if (carriage_return_ends_line()) {
                break;
            }
            // Inside a line a carriage return is part of the text, as the line form has
            // always read it.
            raw.kept_return = raw.kept_return || !(leading || raw.comment);
            for (; carriage_returns; --carriage_returns) {
                put('\r');
            }
        }
        if (ends == line_end::unknown && c == '\n') {
            ends = line_end::line_feed;
        }
        if (raw.empty || raw.comment) {
            continue;
        }
        raw.content[raw.length] = '\0';
        if (raw.nul) {
            return objdiag_fail("the line holds a NUL character");
        }
        if (raw.kept_return) {
            objdiag_warn("a carriage return inside the line is kept in its text");
        }
        const char* equals = static_cast<const char*>(std::memchr(raw.content, '=', raw.length));
        if (!equals && !raw.late_equals) {
            return objdiag_fail("the line has no \"=\"");
        }
        std::size_t name_length =
            equals ? static_cast<std::size_t>(equals - raw.content) : raw.length;
        if (name_length > OBJ_LINE_NAME_MAX) {
            return objdiag_fail("the name is longer than %zu characters", OBJ_LINE_NAME_MAX);
        }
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
        objdiag_set_current_line(reader->line);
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
