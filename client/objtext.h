// The text accessors of objects: each field read and written as text, through the
// type's own hook or the generic conversion of its kind.
#pragma once

#include <cstddef>
#include <cstdint>

struct obj_t;

// obj_get_text needs a caller's buffer of at least this many characters.
constexpr std::size_t OBJ_TEXT_BUF = 16;

// Text accessors, through the type's hook or the generic operation. For typ-ddat,
// typ-sdat, typ-list and typ-obj the "text" is a reference, passed and returned as is.
// buf must hold OBJ_TEXT_BUF characters; the result may point into it.
int obj_set_text(obj_t* obj, const char* field, const void* text);
const char* obj_get_text(const obj_t* obj, const char* field, char* buf);

// The generic conversions, for hooks that handle some names themselves.
int obj_generic_set_text(obj_t* obj, const char* field, const void* text);
const char* obj_generic_get_text(const obj_t* obj, const char* field, char* buf);

// The time parse of the text accessors: 0 with *seconds set, or -1.
int obj_parse_time(const char* text, int32_t* seconds);
