// The operation hooks of the catalogue types that do not behave generically. Each type's
// hooks live in a file named after it; the catalogue wires them into the type table.
#pragma once

#include "client/obj.h"

// obj-list: nodes of a chain.
obj_t* objlist_create(const obj_type* type);
int objlist_free(obj_t* list);
obj_t* objlist_copy(const obj_t* list);
int objlist_set_text(obj_t* list, const char* field, const void* text);
const char* objlist_get_text(const obj_t* list, const char* field, char* buf);
obj_t* objlist_read(const char* type, const obj_pair_reader* reader, void* state, const char* dir);
// The list's nodes: 0 with *out the first node (null when the list has none), or -1.
int objlist_read_chain(const char* type, const obj_pair_reader* reader, void* state,
                       const char* dir, obj_t** out);
int objlist_write(const obj_t* list, obj_pair_writer writer, void* state, bool include_files);

// obj-thumb: the 112 x 136 one-bit picture of a cover page.
constexpr int OBJTHUMB_WIDTH = 112;
constexpr int OBJTHUMB_HEIGHT = 136;
constexpr int OBJTHUMB_XSPAN = 16;
constexpr uint32_t OBJTHUMB_BYTES = OBJTHUMB_HEIGHT * OBJTHUMB_XSPAN;
obj_t* objthumb_create(const obj_type* type);
int objthumb_free(obj_t* thumb);
obj_t* objthumb_copy(const obj_t* thumb);
int objthumb_set_text(obj_t* thumb, const char* field, const void* text);
const char* objthumb_get_text(const obj_t* thumb, const char* field, char* buf);
obj_t* objthumb_read(const char* type, const obj_pair_reader* reader, void* state, const char* dir);
int objthumb_write(const obj_t* thumb, obj_pair_writer writer, void* state, bool include_files);

// obj-cmdrsp: names it does not know go to the object it carries.
int objcmdrsp_set_text(obj_t* cmd, const char* field, const void* text);

// obj-env: the fax envelope, filled by name.
int objenv_set_text(obj_t* env, const char* field, const void* text);
const char* objenv_get_text(const obj_t* env, const char* field, char* buf);

// obj-dest: values that do not fit a field become local tags.
int objdest_set_text(obj_t* dest, const char* field, const void* text);

// obj-file: paths that stay on the server travel without content.
int objfile_write(const obj_t* file, obj_pair_writer writer, void* state, bool include_files);
