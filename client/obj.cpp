/*
 * Creates, copies, frees and accesses records whose layout is given by a type's field table. Each
 * object is one block, a header followed by the field storage, and a value is reached by looking
 * its name up in that table. The create, copy and free calls hand over to the type's hook when
 * there is one, and otherwise to the generic loop over the table. Nested lists and objects go back
 * through the same calls, so a tree is handled recursively with each type's own hook. The typed
 * accessors share one check of storage and kind before they touch the record.
 */
#include "client/obj.h"

#include "client/alloc.h"
#include "client/objstore.h"

#include <cstring>

namespace {

// The stored field of that name and one of the two kinds, or null.
const obj_field* typed_field(const obj_t* obj, const char* name, int32_t kind,
                             int32_t other_kind = 0) {
    const obj_field* field = obj_find_field(obj, name);
    if (!field || !field->stored || (field->kind != kind && field->kind != other_kind)) {
        return nullptr;
    }
    return field;
}

int set_number(obj_t* obj, const char* name, int32_t kind, int32_t value) {
    const obj_field* field = typed_field(obj, name, kind);
    if (!field) {
        return -1;
    }
    *objstore_int(obj, field) = value;
    return 0;
}

// A field that is missing or of another kind gives the same OBJ_UNSET as a field never set, so the
// result alone does not tell them apart.
int32_t get_number(const obj_t* obj, const char* name, int32_t kind) {
    const obj_field* field = typed_field(obj, name, kind);
    return field ? objstore_int(obj, field) : OBJ_UNSET;
}

} // namespace

obj_t* obj_generic_create(const obj_type* type) {
    auto* obj = static_cast<obj_t*>(lib_malloc(sizeof(obj_t) + type->size, __FILE__, __LINE__));
    if (!obj) {
        return nullptr;
    }
    // Zero bytes leave strings empty and references null. Numbers need the pass below, since 0 is
    // a value of its own and unset is -1.
    std::memset(obj, 0, sizeof(obj_t) + type->size);
    obj->type = type;
    for (uint32_t i = 0; i < type->field_count; ++i) {
        const obj_field* field = &type->fields[i];
        if (field->stored && objstore_is_number(field->kind)) {
            *objstore_int(obj, field) = OBJ_UNSET;
        }
    }
    return obj;
}

obj_t* obj_create(const char* name) {
    const obj_type* type = obj_find_type(name);
    if (!type) {
        return nullptr;
    }
    return type->create ? type->create(type) : obj_generic_create(type);
}

// Frees the values the object owns, then the record itself. A nested failure does not stop the
// loop: the rest is still freed, and the last nonzero result is returned. The object and its type
// must not be null, which obj_free has checked.
int obj_generic_free(obj_t* obj) {
    int result = 0;
    const obj_type* type = obj->type;
    for (uint32_t i = 0; i < type->field_count; ++i) {
        const obj_field* field = &type->fields[i];
        if (!field->stored || !objstore_is_ref(field->kind)) {
            continue;
        }
        void* value = objstore_ptr(static_cast<const obj_t*>(obj), field);
        if (!value) {
            continue;
        }
        if (field->kind == TYP_DDAT) {
            lib_free(value, __FILE__, __LINE__);
        } else if (field->kind == TYP_LIST || field->kind == TYP_OBJ) {
            int nested = obj_free(static_cast<obj_t*>(value));
            if (nested != 0) {
                result = nested;
            }
        }
    }
    lib_free(obj, __FILE__, __LINE__);
    return result;
}

int obj_free(obj_t* obj) {
    if (!obj) {
        return 0;
    }
    if (!obj->type) {
        return -1;
    }
    return obj->type->free ? obj->type->free(obj) : obj_generic_free(obj);
}

// The byte copy brings over numbers, strings and pointers alike, so at first both records point at
// the same nested values. The loop then replaces the owned pointers; otherwise freeing both
// objects would free those values twice. A typ-ddat block is not duplicated but null in the copy,
// while a typ-sdat pointer stays shared.
obj_t* obj_generic_copy(const obj_t* obj) {
    const obj_type* type = obj->type;
    auto* copy = static_cast<obj_t*>(lib_malloc(sizeof(obj_t) + type->size, __FILE__, __LINE__));
    if (!copy) {
        return nullptr;
    }
    std::memcpy(copy, obj, sizeof(obj_t) + type->size);
    for (uint32_t i = 0; i < type->field_count; ++i) {
        const obj_field* field = &type->fields[i];
        if (!field->stored) {
            continue;
        }
        if (field->kind == TYP_DDAT) {
            *objstore_ptr(copy, field) = nullptr;
        } else if (field->kind == TYP_LIST || field->kind == TYP_OBJ) {
            auto* value = static_cast<const obj_t*>(objstore_ptr(obj, field));
            // A nested value that cannot be copied stays null in the copy.
            *objstore_ptr(copy, field) = value ? obj_copy(value) : nullptr;
        }
    }
    return copy;
}

obj_t* obj_copy(const obj_t* obj) {
    if (!obj || !obj->type) {
        return nullptr;
    }
    return obj->type->copy ? obj->type->copy(obj) : obj_generic_copy(obj);
}

const obj_type* obj_type_of(const obj_t* obj) {
    return obj ? obj->type : nullptr;
}

const char* obj_type_name(const obj_t* obj) {
    return obj && obj->type ? obj->type->name : nullptr;
}

// The canonical name is compared with obj_name_plain, the aliases with obj_name_loose. A null
// alias table simply ends the search.
int obj_is_type(const obj_t* obj, const char* name) {
    if (!obj || !obj->type || !name) {
        return 0;
    }
    const obj_type* type = obj->type;
    if (obj_name_plain(type->name, name)) {
        return 1;
    }
    for (const char* const* alias = type->aliases; alias && *alias; ++alias) {
        if (obj_name_loose(*alias, name)) {
            return 1;
        }
    }
    return 0;
}

const obj_field* obj_find_field(const obj_t* obj, const char* name) {
    return obj ? obj_type_find_field(obj->type, name) : nullptr;
}

int obj_set_word(obj_t* obj, const char* name, int32_t value) {
    return set_number(obj, name, TYP_WORD, value);
}
int obj_set_long(obj_t* obj, const char* name, int32_t value) {
    return set_number(obj, name, TYP_LONG, value);
}
int obj_set_bool(obj_t* obj, const char* name, int32_t value) {
    return set_number(obj, name, TYP_BOOL, value);
}
int obj_set_time(obj_t* obj, const char* name, int32_t value) {
    return set_number(obj, name, TYP_TIME, value);
}
int obj_set_enum(obj_t* obj, const char* name, int32_t value) {
    return set_number(obj, name, TYP_ENUM, value);
}

int obj_set_str(obj_t* obj, const char* name, const char* text) {
    const obj_field* field = typed_field(obj, name, TYP_STR, TYP_PATH);
    if (!field) {
        return -1;
    }
    std::size_t length = text ? std::strlen(text) : 0;
    // The capacity counts the terminator, so 32 takes at most 31 characters. A longer text is
    // refused and the old value stays.
    if (length >= field->capacity) {
        return -1;
    }
    char* slot = objstore_str(obj, field);
    // The text may lie in this very slot, as when a value from obj_get_str is set again, so the
    // ranges may overlap.
    std::memmove(slot, text ? text : "", length);
    slot[length] = '\0';
    return 0;
}

int obj_set_data(obj_t* obj, const char* name, void* data) {
    const obj_field* field = typed_field(obj, name, TYP_DDAT, TYP_SDAT);
    if (!field) {
        return -1;
    }
    *objstore_ptr(obj, field) = data;
    return 0;
}

int obj_set_ref(obj_t* obj, const char* name, obj_t* ref) {
    const obj_field* field = typed_field(obj, name, TYP_LIST, TYP_OBJ);
    if (!field) {
        return -1;
    }
    *objstore_ptr(obj, field) = ref;
    return 0;
}

int32_t obj_get_word(const obj_t* obj, const char* name) {
    return get_number(obj, name, TYP_WORD);
}
int32_t obj_get_long(const obj_t* obj, const char* name) {
    return get_number(obj, name, TYP_LONG);
}
int32_t obj_get_bool(const obj_t* obj, const char* name) {
    return get_number(obj, name, TYP_BOOL);
}
int32_t obj_get_time(const obj_t* obj, const char* name) {
    return get_number(obj, name, TYP_TIME);
}
int32_t obj_get_enum(const obj_t* obj, const char* name) {
    return get_number(obj, name, TYP_ENUM);
}

const char* obj_get_str(const obj_t* obj, const char* name) {
    const obj_field* field = typed_field(obj, name, TYP_STR, TYP_PATH);
    if (!field) {
        return nullptr;
    }
    const char* text = objstore_str(obj, field);
    // An empty string reads as null, just like a missing field, so setting null or "" clears the
    // field for readers.
    return *text ? text : nullptr;
}

void* obj_get_data(const obj_t* obj, const char* name) {
    const obj_field* field = typed_field(obj, name, TYP_DDAT, TYP_SDAT);
    return field ? objstore_ptr(obj, field) : nullptr;
}

obj_t* obj_get_ref(const obj_t* obj, const char* name) {
    const obj_field* field = typed_field(obj, name, TYP_LIST, TYP_OBJ);
    return field ? static_cast<obj_t*>(objstore_ptr(obj, field)) : nullptr;
}
