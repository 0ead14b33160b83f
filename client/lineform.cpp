// The generic read and write of the line form, and the dispatch to the types' hooks.
#include "client/lineform.h"

#include "client/lineform_detail.h"
#include "client/objdiag.h"
#include "client/objhooks.h"
#include "client/objstore.h"

#include <cstring>

namespace {

// Objects nest a handful of levels in any real document; far deeper input is refused
// before it can exhaust the stack.
constexpr int max_depth = 100;

// Levels now open in this thread. Reads and writes are counted apart, so each has its own limit
// and its own outermost call.
thread_local int read_depth = 0;
thread_local int write_depth = 0;

// Holds one level for as long as it lives, so every return path gives the level back. Only the
// guard that finds 0 clears the earlier diagnosis; an inner one leaves alone what the outer levels
// have recorded.
struct depth_guard {
    int& depth;
    explicit depth_guard(int& d) : depth(d) {
        if (depth++ == 0) {
            objdiag_reset();
        }
    }
    ~depth_guard() { --depth; }
    depth_guard(const depth_guard&) = delete;
    depth_guard& operator=(const depth_guard&) = delete;
};

// Refuses instead of cutting. The terminator needs a byte too: with room 32, a text of 31
// characters fits and one of 32 does not.
bool copy_text(char* to, std::size_t room, const char* from) {
    std::size_t length = std::strlen(from);
    if (length >= room) {
        return false;
    }
    std::memcpy(to, from, length + 1);
    return true;
}

// Stores one pair according to its field's kind. Path, list and object fields may take further
// pairs from the reader, so after success the stream stands at the next pair of obj's own body.
int read_field(obj_t* obj, const lineform_pair& pair, const obj_pair_reader* reader, void* state,
               const char* dir) {
    const obj_field* field = obj_find_field(obj, pair.name);
    if (!field) {
        return lineform_skip_unknown(reader, state, pair);
    }
    switch (field->kind) {
    case TYP_STR:
    case TYP_ENUM:
    case TYP_WORD:
    case TYP_LONG:
    case TYP_BOOL:
    case TYP_TIME:
        if (obj_set_text(obj, pair.name, pair.value) != 0) {
            return objdiag_fail("\"%s\" is not a valid value for %s", pair.value, pair.name);
        }
        return 0;
    case TYP_PATH:
        return lineform_read_path(obj, field, pair, reader, state, dir);
    case TYP_LIST:
    case TYP_OBJ: {
        // Without storage the nested object has nowhere to go, yet its pairs must still be
        // consumed, or they would be read as fields of obj.
        if (!field->stored) {
            return lineform_skip_unknown(reader, state, pair);
        }
        // Read into a local first: a failed read leaves the field's earlier value in place, while
        // an empty list succeeds with null, which then replaces that value.
        obj_t* nested = nullptr;
        if (lineform_read_nested(pair.value, reader, state, dir, &nested) != 0) {
            return -1;
        }
        obj_free(obj_get_ref(obj, pair.name)); // a field given twice keeps the last value
        obj_set_ref(obj, pair.name, nested);
        return 0;
    }
    default:
        return 0; // data blocks do not travel in the generic line form
    }
}

} // namespace

int lineform_next(const obj_pair_reader* reader, void* state, lineform_pair* pair) {
    const char* name = nullptr;
    const char* value = nullptr;
    if (reader->next(state, &name, &value) != 0) {
        return objdiag_fail("the input ends before the object is complete");
    }
    if (!copy_text(pair->name, sizeof pair->name, name)) {
        return objdiag_fail("the name is longer than %zu characters", OBJ_LINE_NAME_MAX);
    }
    if (!copy_text(pair->value, sizeof pair->value, value ? value : "")) {
        return objdiag_fail("the value of %s is longer than %zu characters", pair->name,
                            OBJ_LINE_VALUE_MAX);
    }
    return 0;
}

// The object's own objbeg is optional, and a repeated one is passed over without being counted, so
// the first objend met here ends the object.
int lineform_next_field(const obj_pair_reader* reader, void* state, const char* type,
                        lineform_pair* pair) {
    for (;;) {
        if (lineform_next(reader, state, pair) != 0) {
            return -1;
        }
        if (std::strcmp(pair->name, "objend") == 0) {
            // objend ends the object it stands in, whatever it names.
            if (std::strcmp(pair->value, type) != 0) {
                objdiag_warn("objend=%s ends an object of type %s", pair->value, type);
            }
            return 0;
        }
        if (std::strcmp(pair->name, "objbeg") != 0) {
            return 1;
        }
        if (std::strcmp(pair->value, type) != 0) {
            return objdiag_fail("objbeg=%s where objbeg=%s was expected", pair->value, type);
        }
    }
}

int lineform_skip_unknown(const obj_pair_reader* reader, void* state, const lineform_pair& pair) {
    if (std::strncmp(pair.value, "obj-", 4) != 0) {
        return 0;
    }
    // Looking ahead takes one pair, which goes back to the reader if it opens no object; a reader
    // must therefore be able to return its latest pair.
    lineform_pair skipped;
    if (lineform_next(reader, state, &skipped) != 0) {
        return -1;
    }
    if (std::strcmp(skipped.name, "objbeg") != 0) {
        reader->push_back(state); // no nested object after all
        return 0;
    }
    // The objbeg just taken counts as 1. If objbeg, objend, objend follow, open goes 2, 1, 0 and
    // the stream stands just behind the matching objend. Type names are not compared.
    for (long open = 1; open > 0;) {
        if (lineform_next(reader, state, &skipped) != 0) {
            return -1;
        }
        if (std::strcmp(skipped.name, "objbeg") == 0) {
            ++open;
        } else if (std::strcmp(skipped.name, "objend") == 0) {
            --open;
        }
    }
    return 0;
}

int lineform_read_nested(const char* type_name, const obj_pair_reader* reader, void* state,
                         const char* dir, obj_t** out) {
    // Comes before the checks, because the outermost guard's reset would otherwise wipe the reason
    // they record.
    depth_guard guard(read_depth);
    *out = nullptr;
    // The guard has already counted this object: the outermost one runs at depth 1, depth 100
    // still passes and 101 is refused.
    if (read_depth > max_depth) {
        return objdiag_fail("objects are nested more than %d deep", max_depth);
    }
    const obj_type* type = obj_find_type(type_name);
    if (!type) {
        return objdiag_fail("unknown object type \"%s\"", type_name);
    }
    // The hooks get this copy, so the name they compare with objend holds even if type_name points
    // into a buffer the reader reuses.
    char wanted[OBJ_LINE_VALUE_MAX + 1];
    if (!copy_text(wanted, sizeof wanted, type_name)) {
        return objdiag_fail("unknown object type \"%s\"", type_name);
    }
    // Lists bypass the hook call because a bare pointer cannot tell an empty list from a failure.
    // The chain call returns a status and sets out separately; for the other types null means
    // failure.
    if (type->read == objlist_read) {
        return objlist_read_chain(wanted, reader, state, dir, out);
    }
    *out = type->read ? type->read(wanted, reader, state, dir)
                      : obj_generic_read(wanted, reader, state, dir);
    return *out ? 0 : -1;
}

obj_t* obj_read(const char* type, const obj_pair_reader* reader, void* state, const char* dir) {
    if (!type || !reader) {
        return nullptr;
    }
    obj_t* obj = nullptr;
    // Status 0 with a null object is the empty list. This function returns only the pointer, so a
    // reason is recorded to explain the null.
    if (lineform_read_nested(type, reader, state, dir, &obj) == 0 && !obj) {
        objdiag_fail("the list is empty: there is no object to return");
    }
    return obj;
}

// Owns the object until objend hands it to the caller. When a pair fails, the partly filled object
// is freed and null returned, so callers never see half an object.
obj_t* obj_generic_read(const char* type, const obj_pair_reader* reader, void* state,
                        const char* dir) {
    obj_t* obj = obj_create(type);
    if (!obj) {
        objdiag_fail("cannot create an object of type \"%s\"", type);
        return nullptr;
    }
    for (;;) {
        lineform_pair pair;
        int got = lineform_next_field(reader, state, type, &pair);
        if (got == 0) {
            return obj;
        }
        if (got < 0 || read_field(obj, pair, reader, state, dir) != 0) {
            break;
        }
    }
    obj_free(obj);
    return nullptr;
}

// Emits objbeg, the stored fields in the order of the type's table, then objend. The first nonzero
// result from the writer stops the output and becomes -1; pairs already written are not taken
// back.
int lineform_write_fields(const obj_t* obj, obj_pair_writer writer, void* state, bool include_files,
                          lineform_path_rule travels) {
    const obj_type* type = obj_type_of(obj);
    if (writer(state, OBJ_EV_OBJBEG, "objbeg", type->name) != 0) {
        return -1;
    }
    for (uint32_t i = 0; i < type->field_count; ++i) {
        const obj_field* field = &type->fields[i];
        if (!field->stored || field->kind == TYP_DDAT || field->kind == TYP_SDAT) {
            continue;
        }
        char buf[OBJ_TEXT_BUF];
        const char* text = type->get_text ? obj_get_text(obj, field->name, buf)
                                          : objstore_field_text(obj, field, buf);
        // A field without text is left out altogether, not written as an empty value.
        if (!text) {
            continue;
        }
        int result = 0;
        if (field->kind == TYP_LIST || field->kind == TYP_OBJ) {
            // For these two kinds the pointer is the nested object itself, not characters. The
            // field's pair carries that object's type name, which read_field passes on to choose
            // the reader, and the object's own objbeg to objend follows.
            auto* value = reinterpret_cast<const obj_t*>(text);
            result = writer(state, OBJ_EV_FIELD, field->name, obj_type_name(value));
            if (result == 0) {
                result = obj_write(value, writer, state, include_files);
            }
        } else if (field->kind == TYP_PATH) {
            // Content goes along only if the caller asked for files and the type's rule agrees; a
            // null rule agrees to every path field.
            bool with_content = include_files && (!travels || travels(obj, field));
            result =
                writer(state, with_content ? OBJ_EV_PATHFILE : OBJ_EV_FIELD, field->name, text);
        } else {
            result = writer(state, OBJ_EV_FIELD, field->name, text);
        }
        if (result != 0) {
            return -1;
        }
    }
    return writer(state, OBJ_EV_OBJEND, "objend", type->name) != 0 ? -1 : 0;
}

int obj_generic_write(const obj_t* obj, obj_pair_writer writer, void* state, bool include_files) {
    return lineform_write_fields(obj, writer, state, include_files, nullptr);
}

// Nested values come back through here from lineform_write_fields, so each level is counted and
// gets its own type's write hook.
int obj_write(const obj_t* obj, obj_pair_writer writer, void* state, bool include_files) {
    depth_guard guard(write_depth);
    const obj_type* type = obj_type_of(obj);
    if (!type || !writer) {
        return objdiag_fail("no object to write");
    }
    if (write_depth > max_depth) {
        return objdiag_fail("objects are nested more than %d deep", max_depth);
    }
    return type->write ? type->write(obj, writer, state, include_files)
                       : obj_generic_write(obj, writer, state, include_files);
}
