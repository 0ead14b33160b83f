// The pieces of the line form that the read and write hooks of the special types share
// with the generic read and write.
#pragma once

#include "client/lineform.h"

// A pair copied out of the reader, so that it outlives the reader's next call.
struct lineform_pair {
    char name[OBJ_LINE_NAME_MAX + 1];
    char value[OBJ_LINE_VALUE_MAX + 1];
};

// The next pair; -1 (reason recorded) at the end of input or on a pair too long.
int lineform_next(const obj_pair_reader* reader, void* state, lineform_pair* pair);

// The next pair of an object's body, skipping objbeg pairs that carry the type exactly:
// 1 for a field, 0 at objend, -1 (reason recorded) at the end of input or on an objbeg
// of another type.
int lineform_next_field(const obj_pair_reader* reader, void* state, const char* type,
                        lineform_pair* pair);

// What to do with a pair naming no field: when its value is a type name ("obj-...")
// the nested object that follows is skipped whole; otherwise the pair is ignored.
int lineform_skip_unknown(const obj_pair_reader* reader, void* state, const lineform_pair& pair);

// Reads the nested object of that type: 0 with *out set (null for a list without
// nodes), or -1 with the reason recorded.
int lineform_read_nested(const char* type, const obj_pair_reader* reader, void* state,
                         const char* dir, obj_t** out);

// Reads a typ-path value into the field: inline content after "*" and $NETSPOOL paths
// when dir is given.
int lineform_read_path(obj_t* obj, const obj_field* field, const lineform_pair& pair,
                       const obj_pair_reader* reader, void* state, const char* dir);

// True when the content of that typ-path field is to travel with it (event 9).
using lineform_path_rule = bool (*)(const obj_t* obj, const obj_field* field);

// The generic write, with the type's rule for its typ-path fields.
int lineform_write_fields(const obj_t* obj, obj_pair_writer writer, void* state, bool include_files,
                          lineform_path_rule travels);
