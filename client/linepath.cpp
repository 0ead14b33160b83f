// typ-path values read from the line form: a file's content may follow a "*" path, and
// paths in the server's spool directory "$NETSPOOL" are moved into the reader's.
#include "client/lineform_detail.h"
#include "client/objdiag.h"
#include "client/uucode.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t path_max = 4096;

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

// The last component of a path written with either separator.
const char* last_component(const char* path) {
    const char* leaf = path;
    for (const char* c = path; *c; ++c) {
        if (is_separator(*c)) {
            leaf = c + 1;
        }
    }
    return leaf;
}

// dir, one separator, then name without its leading separators.
bool join(const char* dir, const char* name, char* out, std::size_t room) {
    std::size_t dir_length = std::strlen(dir);
    while (dir_length > 0 && is_separator(dir[dir_length - 1])) {
        --dir_length;
    }
    while (is_separator(*name)) {
        ++name;
    }
    int written = std::snprintf(out, room, "%.*s/%s", static_cast<int>(dir_length), dir, name);
    return written >= 0 && static_cast<std::size_t>(written) < room;
}

bool in_netspool(const char* path) {
    const char* leaf = last_component(path);
    std::size_t dir_length = leaf == path ? 0 : static_cast<std::size_t>(leaf - path - 1);
    return dir_length == 9 && std::strncmp(path, "$NETSPOOL", 9) == 0;
}

int expect(const obj_pair_reader* reader, void* state, lineform_pair* pair, const char* name) {
    if (lineform_next(reader, state, pair) != 0) {
        return -1;
    }
    if (std::strcmp(pair->name, name) != 0) {
        return objdiag_fail("%s where %s was expected in a file's content", pair->name, name);
    }
    return 0;
}

// The content after "*": filebeg, filedata lines up to an empty one, fileend. The file
// is made in dir under the last component of its original name; a file that exists
// already is never replaced, so a document cannot overwrite what lies beside it.
int read_inline_file(const obj_pair_reader* reader, void* state, const char* dir, char* path) {
    lineform_pair pair;
    if (expect(reader, state, &pair, "filebeg") != 0) {
        return -1;
    }
    const char* leaf = last_component(pair.value);
    if (!*leaf || std::strcmp(leaf, ".") == 0 || std::strcmp(leaf, "..") == 0) {
        return objdiag_fail("\"%s\" names no file", pair.value);
    }
    if (!join(dir, leaf, path, path_max)) {
        return objdiag_fail("the path for %s is too long", leaf);
    }
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return objdiag_fail("cannot create %s: %s", path, std::strerror(errno));
    }
    int result = 0;
    for (;;) {
        if (expect(reader, state, &pair, "filedata") != 0) {
            result = -1;
            break;
        }
        unsigned char bytes[UUCODE_LINE_BYTES];
        int count = uucode_decode(pair.value, bytes);
        if (count < 0) {
            result = objdiag_fail("a line of a file's content is not uuencoded");
            break;
        }
        if (count == 0) {
            result = expect(reader, state, &pair, "fileend");
            break;
        }
        if (write(fd, bytes, static_cast<std::size_t>(count)) != count) {
            result = objdiag_fail("cannot write %s: %s", path, std::strerror(errno));
            break;
        }
    }
    if (close(fd) != 0 && result == 0) {
        result = objdiag_fail("cannot write %s: %s", path, std::strerror(errno));
    }
    if (result != 0) {
        unlink(path);
    }
    return result;
}

} // namespace

int lineform_read_path(obj_t* obj, const obj_field* field, const lineform_pair& pair,
                       const obj_pair_reader* reader, void* state, const char* dir) {
    char path[path_max];
    const char* value = pair.value;
    bool inline_file = false;
    if (dir && std::strcmp(value, "*") == 0) {
        if (read_inline_file(reader, state, dir, path) != 0) {
            return -1;
        }
        value = path;
        inline_file = true;
    } else if (dir && in_netspool(value)) {
        if (!join(dir, last_component(value), path, sizeof path)) {
            return objdiag_fail("the path for %s is too long", value);
        }
        value = path;
    }
    int result =
        field->stored ? obj_set_str(obj, pair.name, value) : obj_set_text(obj, pair.name, value);
    if (result != 0) {
        if (inline_file) {
            unlink(path);
        }
        return objdiag_fail("the path %s does not fit %s", value, pair.name);
    }
    return 0;
}
