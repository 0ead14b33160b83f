// Helpers of the object model tests: owning holders and the line form as a string.
#pragma once

#include "client/linewriter.h"
#include "client/obj_ptr.h"

#include <cstdio>
#include <cstdlib>
#include <string>

inline obj_ptr makeObj(const char* type) {
    return obj_ptr(obj_create(type));
}

// The object in the line form, as obj_write_file would write it.
inline std::string lineText(const obj_t* obj, int* result = nullptr) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    line_writer writer{file, 0, 0};
    int written = obj_write(obj, line_write_pair, &writer, false);
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    if (result) {
        *result = written;
    }
    return text;
}

inline obj_ptr readText(const std::string& text, const char* type = nullptr,
                        const char* dir = nullptr) {
    return obj_ptr(obj_read_text(type, text.data(), text.size(), dir));
}

inline std::string text(const obj_t* obj, const char* field) {
    char buf[OBJ_TEXT_BUF];
    const char* value = obj_get_text(obj, field, buf);
    return value ? value : "(null)";
}
