// The set-text hook of obj-dest: a value that does not fit or parse in its field is kept
// as a local tag of the same name, so that nothing given for a recipient is lost.
#include "client/objhooks.h"

namespace {

obj_t* tag_named(obj_t* tags, const char* name) {
    for (obj_t* node = tags; node; node = lst_next(node)) {
        obj_t* tag = lst_element(node);
        const char* tag_name = obj_get_str(tag, "tagname");
        if (tag_name && obj_name_plain(tag_name, name)) {
            return tag;
        }
    }
    return nullptr;
}

} // namespace

int objdest_set_text(obj_t* dest, const char* field, const void* text) {
    int result = obj_generic_set_text(dest, field, text);
    const obj_field* definition = obj_find_field(dest, field);
    if (result == 0 || !definition) {
        return result;
    }
    obj_t* tags = obj_get_ref(dest, "ltags");
    if (obj_t* tag = tag_named(tags, definition->name)) {
        return obj_set_text(tag, "tagvalue", text);
    }
    obj_t* tag = obj_create("obj-localtag");
    obj_t* node = nullptr;
    if (tag && obj_set_str(tag, "tagname", definition->name) == 0 &&
        obj_set_text(tag, "tagvalue", text) == 0 && (node = lst_node(tag)) != nullptr) {
        obj_set_ref(dest, "ltags", lst_append(tags, node));
    } else {
        obj_free(tag);
    }
    return result;
}
