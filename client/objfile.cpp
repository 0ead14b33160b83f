// The write hook of obj-file: a path whose file stays on the server, or the placeholder
// "*dummy*", travels as a plain value without the file's content.
#include "client/lineform_detail.h"
#include "client/objhooks.h"

#include <cstring>

namespace {

// Each path field of obj-file and the flag that says its file is on the server.
constexpr struct {
    const char* path;
    const char* on_server;
} server_flags[] = {{"pathname", "filesrv"}, {"ovlfile", "ovlsrv"}, {"fsgfile", "fsgsrv"}};

bool content_travels(const obj_t* file, const obj_field* field) {
    for (const auto& flag : server_flags) {
        if (std::strcmp(field->name, flag.path) == 0) {
            const char* value = obj_get_str(file, flag.path);
            return !(value && std::strcmp(value, "*dummy*") == 0) &&
                   obj_get_bool(file, flag.on_server) <= 0;
        }
    }
    return true;
}

} // namespace

int objfile_write(const obj_t* file, obj_pair_writer writer, void* state, bool include_files) {
    return lineform_write_fields(file, writer, state, include_files, content_travels);
}
