/*
 * Stores a failure's code and message in an object and picks the text to show for it.
 */
#include "client/result_obj.h"

#include "client/result.h"

#include <cstring>
#include <string>

int obj_set_result(obj_t* obj, int code) {
    return obj_set_word(obj, "result", code);
}

int obj_set_errmsg(obj_t* obj, const char* text) {
    const obj_field* field = obj_find_field(obj, "errmsg");
    // A capacity of 0 would make the subtraction below wrap around.
    if (!field || field->capacity == 0)
        return -1;
    const std::size_t length = text ? std::strlen(text) : 0;
    // The capacity includes the zero byte: with 8, a text of 7 characters fits and a longer one is
    // cut to 7.
    if (length < field->capacity)
        return obj_set_str(obj, "errmsg", text);
    const std::string cut(text, field->capacity - 1);
    return obj_set_str(obj, "errmsg", cut.c_str());
}

const char* obj_error_text(const obj_t* obj) {
    const char* message = obj_get_str(obj, "errmsg");
    if (message && *message)
        return message;
    const int32_t code = obj_get_word(obj, "result");
    // Code 0 gives an empty string, not "No error".
    return code > 0 ? result_text(code) : "";
}
