// Objects of the client library: records of named, typed fields whose layout comes from
// the built-in type catalogue. Cover pages, their tags and images, the connection, every
// command and every answer are objects.
//
// Results: 0 or a pointer on success, -1 or null on failure; nothing throws.
// Ownership: an object owns the values of its typ-ddat, typ-list and typ-obj fields and
// frees them with itself. Getters hand out references that stay owned by the object; a
// caller that keeps one must first set the field to null. obj_set_ref/obj_set_data never
// free the value they replace. Everything the library allocates goes through lib_malloc.
#pragma once

#include "client/enums.h"

#include <cstddef>
#include <cstdint>

// The value a numeric field holds while unset.
constexpr int32_t OBJ_UNSET = -1;

// The catalogue's two common string widths, in characters without the terminator: names
// and ids (cvrname, tagname, rname, clientid) and texts (tagdesc, rdesc, errmsg, paths).
constexpr std::size_t OBJ_NAME_MAX = 31;
constexpr std::size_t OBJ_TEXT_MAX = 255;

struct obj_t;
struct obj_type;

// One entry of a type's field table. The table's order is the order the encodings write.
struct obj_field {
    const char* name;      // short name, used by both encodings
    int32_t kind;          // TYP_STR ... TYP_OBJ (members of enm-field-code)
    uint32_t capacity;     // str/path: array size with terminator; ddat: block size; else 0
    bool stored;           // false: virtual (no storage; writers skip it)
    const char* declared;  // list: element type; obj: object type; "" when any type goes
    const char* long_name; // second name accepted on lookup, or nullptr
    uint32_t offset;       // where the value lives in the record (stored fields only)
};

// Pair stream events, as a writer receives them.
enum : int {
    OBJ_EV_OBJBEG = 1,  // an object begins (name "objbeg", value the type name)
    OBJ_EV_OBJEND = 2,  // an object ends (name "objend")
    OBJ_EV_FIELD = 3,   // a field and its text
    OBJ_EV_DOCBEG = 7,  // the document begins
    OBJ_EV_DOCEND = 8,  // the document ends
    OBJ_EV_PATHFILE = 9 // a typ-path field whose file content should go with it
};

// A source of (name, value) pairs. next() gives one pair per call (the texts stay valid
// until the following call) and -1 at the end of input or on an error; push_back() makes
// the next call return the last pair again.
struct obj_pair_reader {
    int (*next)(void* state, const char** name, const char** value);
    void (*push_back)(void* state);
};

// A sink of pairs: 0, or -1 to end the write.
using obj_pair_writer = int (*)(void* state, int event, const char* name, const char* value);

// One entry of the type catalogue. A null hook means the generic operation.
struct obj_type {
    const char* name;           // canonical name, "obj-..."
    const char* const* aliases; // null-terminated, or nullptr
    uint32_t size;              // bytes of field storage after the record header
    obj_t* (*create)(const obj_type* type);
    int (*free)(obj_t* obj);
    obj_t* (*copy)(const obj_t* obj);
    int (*set_text)(obj_t* obj, const char* field, const void* text);
    const char* (*get_text)(const obj_t* obj, const char* field, char* buf);
    obj_t* (*read)(const char* type, const obj_pair_reader* reader, void* state, const char* dir);
    int (*write)(const obj_t* obj, obj_pair_writer writer, void* state, bool include_files);
    const obj_field* fields;
    uint32_t field_count;
};

obj_t* obj_create(const char* type);
int obj_free(obj_t* obj);
obj_t* obj_copy(const obj_t* obj);
const obj_type* obj_type_of(const obj_t* obj);
const char* obj_type_name(const obj_t* obj);
int obj_is_type(const obj_t* obj, const char* type);
const obj_field* obj_find_field(const obj_t* obj, const char* field);

// Typed accessors: the field must exist, have storage and be of the exact kind.
int obj_set_word(obj_t* obj, const char* field, int32_t value);
int obj_set_long(obj_t* obj, const char* field, int32_t value);
int obj_set_bool(obj_t* obj, const char* field, int32_t value);
int obj_set_time(obj_t* obj, const char* field, int32_t value);
int obj_set_enum(obj_t* obj, const char* field, int32_t value);
int obj_set_str(obj_t* obj, const char* field, const char* text); // str or path
int obj_set_data(obj_t* obj, const char* field, void* data);      // ddat or sdat
int obj_set_ref(obj_t* obj, const char* field, obj_t* ref);       // list or obj

int32_t obj_get_word(const obj_t* obj, const char* field);
int32_t obj_get_long(const obj_t* obj, const char* field);
int32_t obj_get_bool(const obj_t* obj, const char* field);
int32_t obj_get_time(const obj_t* obj, const char* field);
int32_t obj_get_enum(const obj_t* obj, const char* field);
const char* obj_get_str(const obj_t* obj, const char* field); // null when empty
void* obj_get_data(const obj_t* obj, const char* field);
obj_t* obj_get_ref(const obj_t* obj, const char* field);

// The generic operations, for hooks that handle some names themselves.
obj_t* obj_generic_create(const obj_type* type);
int obj_generic_free(obj_t* obj);
obj_t* obj_generic_copy(const obj_t* obj);

// The other families of the object model.
#include "client/lineform.h"
#include "client/lst.h"
#include "client/obj_catalogue.h"
#include "client/objname.h"
#include "client/objtext.h"
