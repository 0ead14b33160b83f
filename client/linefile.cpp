// Object files: the line form read from and written to files and memory.
#include "client/linereader.h"
#include "client/linewriter.h"
#include "client/objdiag.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// With no type given, the type comes from the first objbeg, which is then read again.
obj_t* read_lines(const char* type, line_reader* reader, const char* dir) {
    objdiag_reset_warnings();
    obj_t* obj = nullptr;
    char first_type[OBJ_LINE_VALUE_MAX + 1];
    if (!type || !*type) {
        objdiag_reset();
        const char* name = nullptr;
        const char* value = nullptr;
        if (line_pair_reader.next(reader, &name, &value) != 0) {
            objdiag_fail("the input holds no object");
        } else if (std::strcmp(name, "objbeg") != 0) {
            objdiag_fail("the input does not begin with objbeg");
        } else {
            std::snprintf(first_type, sizeof first_type, "%s", value);
            line_pair_reader.push_back(reader);
            type = first_type;
        }
    }
    if (type && *type) {
        obj = obj_read(type, &line_pair_reader, reader, dir);
    }
    if (!obj) {
        objdiag_set_line(line_reader_line(reader));
    }
    return obj;
}

// Up to the end or the first read error, which ferror then tells.
void read_whole(std::FILE* file, std::vector<char>& text) {
    constexpr std::size_t chunk = 64 * 1024;
    std::size_t size = 0;
    for (;;) {
        text.resize(size + chunk);
        const std::size_t got = std::fread(text.data() + size, 1, chunk, file);
        size += got;
        if (got < chunk) {
            break;
        }
    }
    text.resize(size);
}

int refuse_file(const char* what, const char* path) {
    objdiag_reset();
    objdiag_fail("cannot %s %s: %s", what, path, std::strerror(errno));
    objdiag_set_line(0);
    return -1;
}

// Checks the pairs of a write without writing them, so that a pair the line writer would
// refuse is found before a file is truncated.
int check_pair(void*, int event, const char* name, const char* value) {
    if (event == OBJ_EV_DOCBEG || event == OBJ_EV_DOCEND) {
        return 0;
    }
    return line_check_pair(name, value);
}

} // namespace

obj_t* obj_read_file(const char* type, const char* path) {
    if (!path) {
        return nullptr;
    }
    bool standard = std::strcmp(path, "-") == 0;
    std::FILE* file = standard ? stdin : std::fopen(path, "rb");
    if (!file) {
        refuse_file("open", path);
        return nullptr;
    }
    // A file is read whole and its lines taken from memory: through stdio each character
    // would cost a call and a lock. Standard input is read as it comes.
    std::vector<char> text;
    line_reader* reader = nullptr;
    int read_error = 0;
    if (standard) {
        reader = line_reader_open(file);
    } else {
        read_whole(file, text);
        read_error = errno; // told as the reason when the read failed, after the parse
        reader = line_reader_open_memory(text.data(), text.size());
    }
    obj_t* obj = reader ? read_lines(type, reader, ".") : nullptr;
    if (!obj && std::ferror(file)) {
        if (!standard) {
            errno = read_error;
        }
        refuse_file("read", path); // the reason is the system's, not what the lines lack
    }
    line_reader_close(reader);
    if (!standard) {
        std::fclose(file);
    }
    return obj;
}

obj_t* obj_read_text(const char* type, const char* text, std::size_t size, const char* dir) {
    line_reader* reader = text ? line_reader_open_memory(text, size) : nullptr;
    obj_t* obj = reader ? read_lines(type, reader, dir) : nullptr;
    line_reader_close(reader);
    return obj;
}

int obj_write_file(const obj_t* obj, const char* path) {
    if (!obj || !path) {
        return -1;
    }
    if (obj_write(obj, check_pair, nullptr, false) != 0) {
        return -1; // the old file stays as it was
    }
    bool standard = std::strcmp(path, "-") == 0;
    std::FILE* file = standard ? stdout : std::fopen(path, "wb");
    if (!file) {
        return refuse_file("open", path);
    }
    line_writer writer{file, 0, 0};
    int result = line_write_pair(&writer, OBJ_EV_DOCBEG, "", "");
    if (result == 0) {
        result = obj_write(obj, line_write_pair, &writer, false);
    }
    if (result == 0) {
        result = line_write_pair(&writer, OBJ_EV_DOCEND, "", "");
    }
    if (std::fflush(file) != 0 || std::ferror(file)) {
        result = result ? result : refuse_file("write", path);
    }
    if (!standard && std::fclose(file) != 0 && result == 0) {
        result = refuse_file("write", path);
    }
    return result;
}
