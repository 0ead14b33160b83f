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

// obj_get_text needs a caller's buffer of at least this many characters.
constexpr std::size_t OBJ_TEXT_BUF = 16;

// Limits of the line form: longer names or values are refused, never cut.
constexpr std::size_t OBJ_LINE_NAME_MAX = 31;
constexpr std::size_t OBJ_LINE_VALUE_MAX = 255;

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

// --- Names -------------------------------------------------------------------------
// Plain: equal after folding ASCII case. Loose: plain, also skipping white space, '-'
// and '_' in both. Null equals nothing.
bool obj_name_plain(const char* a, const char* b);
bool obj_name_loose(const char* a, const char* b);

// --- Catalogue -----------------------------------------------------------------------
// The type of that canonical name (plain) or alias (loose), first match; null if none.
const obj_type* obj_find_type(const char* name);
const char* obj_canonical_type(const char* name);
// Every type of the catalogue, in order, for walkers.
const obj_type* obj_catalogue(std::size_t* count);
// The field of that short name (plain) or long name (loose), first match; null if none.
const obj_field* obj_type_find_field(const obj_type* type, const char* name);

// --- Objects -------------------------------------------------------------------------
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

// Text accessors, through the type's hook or the generic operation. For typ-ddat,
// typ-sdat, typ-list and typ-obj the "text" is a reference, passed and returned as is.
// buf must hold OBJ_TEXT_BUF characters; the result may point into it.
int obj_set_text(obj_t* obj, const char* field, const void* text);
const char* obj_get_text(const obj_t* obj, const char* field, char* buf);

// The generic operations, for hooks that handle some names themselves.
obj_t* obj_generic_create(const obj_type* type);
int obj_generic_free(obj_t* obj);
obj_t* obj_generic_copy(const obj_t* obj);
int obj_generic_set_text(obj_t* obj, const char* field, const void* text);
const char* obj_generic_get_text(const obj_t* obj, const char* field, char* buf);

// The time parse of the text accessors: 0 with *seconds set, or -1.
int obj_parse_time(const char* text, int32_t* seconds);

// --- Lists ---------------------------------------------------------------------------
// A list is a chain of obj-list nodes; null is the empty list. A node owns its element.
obj_t* lst_node(obj_t* element);
obj_t* lst_append(obj_t* list, obj_t* chain);
obj_t* lst_insert_after(obj_t* node, obj_t* chain);
obj_t* lst_last(obj_t* list);
obj_t* lst_unlink(obj_t* list, obj_t* node);
obj_t* lst_delete(obj_t* list, obj_t* node);
void lst_free_node(obj_t* node);
void lst_free_chain(obj_t* list);
obj_t* lst_copy_chain(const obj_t* list);
// Walking: for (obj_t* n = list; n; n = lst_next(n)) use(lst_element(n));
obj_t* lst_next(const obj_t* node);
obj_t* lst_prev(const obj_t* node);
obj_t* lst_element(const obj_t* node);
void lst_set_element(obj_t* node, obj_t* element); // the old element is not freed
std::size_t lst_count(const obj_t* list);

// --- Line form -----------------------------------------------------------------------
// type null or "": taken from the file's first objbeg. path "-": standard input or
// output. Files are read with LF or CR LF line ends and written with LF.
obj_t* obj_read_file(const char* type, const char* path);
int obj_write_file(const obj_t* obj, const char* path);
// The line form from memory (same rules as obj_read_file, directory dir, may be null).
obj_t* obj_read_text(const char* type, const char* text, std::size_t size, const char* dir);
// Generic over any pair stream; use the type's read or write hook when it has one.
obj_t* obj_read(const char* type, const obj_pair_reader* reader, void* state, const char* dir);
int obj_write(const obj_t* obj, obj_pair_writer writer, void* state, bool include_files);
obj_t* obj_generic_read(const char* type, const obj_pair_reader* reader, void* state,
                        const char* dir);
int obj_generic_write(const obj_t* obj, obj_pair_writer writer, void* state, bool include_files);

// Why the last failed read or write of this thread failed: the text (empty when the
// last one succeeded) and, when line is not null, the line number (0 when the failure
// is not tied to a line, such as a file that cannot be opened).
const char* obj_io_error(int* line);
