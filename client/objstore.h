// The record behind every object: a header naming the type, then the field storage at
// the offsets of the type's field table. Only the library's own files look inside.
#pragma once

#include "client/obj.h"

struct obj_t {
    const obj_type* type;
};

// Storage sizes of the kinds; a field's slot is aligned to its own size.
constexpr uint32_t objstore_slot_size(const obj_field& field) {
    switch (field.kind) {
    case TYP_STR:
    case TYP_PATH:
        return field.capacity;
    case TYP_DDAT:
    case TYP_SDAT:
    case TYP_LIST:
    case TYP_OBJ:
        return sizeof(void*);
    default:
        return sizeof(int32_t);
    }
}

constexpr uint32_t objstore_slot_align(const obj_field& field) {
    uint32_t size = objstore_slot_size(field);
    return field.kind == TYP_STR || field.kind == TYP_PATH ? 1 : size;
}

inline unsigned char* objstore_slot(obj_t* obj, const obj_field* field) {
    return reinterpret_cast<unsigned char*>(obj + 1) + field->offset;
}

inline const unsigned char* objstore_slot(const obj_t* obj, const obj_field* field) {
    return reinterpret_cast<const unsigned char*>(obj + 1) + field->offset;
}

inline char* objstore_str(obj_t* obj, const obj_field* field) {
    return reinterpret_cast<char*>(objstore_slot(obj, field));
}

inline const char* objstore_str(const obj_t* obj, const obj_field* field) {
    return reinterpret_cast<const char*>(objstore_slot(obj, field));
}

inline int32_t* objstore_int(obj_t* obj, const obj_field* field) {
    return reinterpret_cast<int32_t*>(objstore_slot(obj, field));
}

inline int32_t objstore_int(const obj_t* obj, const obj_field* field) {
    return *reinterpret_cast<const int32_t*>(objstore_slot(obj, field));
}

inline void** objstore_ptr(obj_t* obj, const obj_field* field) {
    return reinterpret_cast<void**>(objstore_slot(obj, field));
}

inline void* objstore_ptr(const obj_t* obj, const obj_field* field) {
    return *reinterpret_cast<void* const*>(objstore_slot(obj, field));
}

// Kinds whose storage is a reference.
constexpr bool objstore_is_ref(int32_t kind) {
    return kind == TYP_DDAT || kind == TYP_SDAT || kind == TYP_LIST || kind == TYP_OBJ;
}

// Kinds whose storage is a 32-bit number, unset at -1.
constexpr bool objstore_is_number(int32_t kind) {
    return kind == TYP_ENUM || kind == TYP_WORD || kind == TYP_LONG || kind == TYP_BOOL ||
           kind == TYP_TIME;
}

// The generic text of one field (a field found by position, not by name, so that a
// table holding a name twice still writes each entry's own value).
const char* objstore_field_text(const obj_t* obj, const obj_field* field, char* buf);
