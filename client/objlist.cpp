// The hooks of obj-list: a list frees and copies its elements with its nodes, and reads
// and writes each element after an objptr pair.
#include "client/lineform_detail.h"
#include "client/objdiag.h"
#include "client/objhooks.h"

obj_t* objlist_create(const obj_type*) {
    return nullptr;
} // nodes come from lst_node

// Elements go first, while the nodes still link to them, then the whole chain. A failing element
// does not stop the loop; the last nonzero result is returned. A null list gives 0.
int objlist_free(obj_t* list) {
    int result = 0;
    for (obj_t* node = list; node; node = lst_next(node)) {
        int nested = obj_free(lst_element(node));
        if (nested != 0) {
            result = nested;
        }
    }
    lst_free_chain(list);
    return result;
}

obj_t* objlist_copy(const obj_t* list) {
    // An element that fails to copy leaves its node empty, as a null element would.
    return lst__copy(
        list, [](obj_t* element) { return element ? obj_copy(element) : nullptr; }, obj_free,
        objlist_free);
}

int objlist_set_text(obj_t*, const char*, const void*) {
    return -1;
}

const char* objlist_get_text(const obj_t*, const char*, char*) {
    return nullptr;
}

// Collects objptr pairs into a chain until the list ends. Other fields are skipped, and any error
// drops everything read so far.
int objlist_read_chain(const char*, const obj_pair_reader* reader, void* state, const char* dir,
                       obj_t** out) {
    obj_t* list = nullptr;
    obj_t* last = nullptr;
    for (;;) {
        lineform_pair pair;
        int got = lineform_next_field(reader, state, "obj-list", &pair);
        if (got < 0) {
            break;
        }
        if (got == 0) {
            *out = list;
            return 0;
        }
        if (!obj_name_plain(pair.name, "objptr")) {
            if (lineform_skip_unknown(reader, state, pair) != 0) {
                break;
            }
            continue;
        }
        obj_t* element = nullptr;
        // An empty value stands for a null element, matching what objlist_write emits for one, and
        // no nested object is read.
        if (*pair.value && lineform_read_nested(pair.value, reader, state, dir, &element) != 0) {
            break;
        }
        obj_t* node = lst_node(element);
        if (!node) {
            // The element is in no node yet, so freeing the list below would not reach it.
            obj_free(element);
            objdiag_fail("out of memory");
            break;
        }
        lst_insert_after(last, node);
        list = list ? list : node;
        last = node;
    }
    objlist_free(list);
    *out = nullptr;
    return -1;
}

// Null means either an empty list or a failure; objlist_read_chain tells the two apart.
obj_t* objlist_read(const char* type, const obj_pair_reader* reader, void* state, const char* dir) {
    obj_t* list = nullptr;
    objlist_read_chain(type, reader, state, dir, &list);
    return list;
}

// A list holding one obj-dest and one null element gives objbeg, objptr "obj-dest", that object's
// own pairs, objptr "" and objend. A null list gives just objbeg and objend. The first writer
// failure ends the write.
int objlist_write(const obj_t* list, obj_pair_writer writer, void* state, bool include_files) {
    if (writer(state, OBJ_EV_OBJBEG, "objbeg", "obj-list") != 0) {
        return -1;
    }
    for (const obj_t* node = list; node; node = lst_next(node)) {
        const obj_t* element = lst_element(node);
        if (writer(state, OBJ_EV_FIELD, "objptr", element ? obj_type_name(element) : "") != 0 ||
            (element && obj_write(element, writer, state, include_files) != 0)) {
            return -1;
        }
    }
    return writer(state, OBJ_EV_OBJEND, "objend", "obj-list") != 0 ? -1 : 0;
}
