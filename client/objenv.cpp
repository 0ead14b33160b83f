// The text hooks of obj-env, the fax envelope. A caller fills an envelope by name alone:
// each name goes to the object of the envelope that has such a field (the destinations,
// the files, the cover, the parameters, the request id), creating it where needed.
#include "client/objhooks.h"

#include <cstring>

namespace {

// The envelope's objects that take names of their own fields, with the field holding
// each of them.
struct part {
    const char* type;
    const char* field;
};
constexpr part single_parts[] = {
    {"obj-cover", "coverptr"}, {"obj-param", "paramptr"}, {"obj-reqid", "reqidptr"}};

// The lookup also accepts a field's long name; short_name receives the table's own name, so
// callers can compare it exactly. It is left untouched when the type has no such field.
bool field_of(const char* type, const char* name, const char** short_name = nullptr) {
    const obj_field* field = obj_type_find_field(obj_find_type(type), name);
    if (field && short_name) {
        *short_name = field->name;
    }
    return field != nullptr;
}

obj_t* last_element(const obj_t* env, const char* list_field) {
    return lst_element(lst_last(obj_get_ref(env, list_field)));
}

// On failure the element still belongs to the caller, who must free it. On success the list owns
// it, and the head is stored again because appending to an empty list makes the new node the head.
int append(obj_t* env, const char* list_field, obj_t* element) {
    obj_t* node = lst_node(element);
    if (!node) {
        return -1;
    }
    obj_set_ref(env, list_field, lst_append(obj_get_ref(env, list_field), node));
    return 0;
}

int append_new(obj_t* env, const char* list_field, const char* type) {
    obj_t* element = obj_create(type);
    if (!element || append(env, list_field, element) != 0) {
        obj_free(element);
        return -1;
    }
    return 0;
}

// The object in that reference field, created when missing.
obj_t* single(obj_t* env, const char* field, const char* type) {
    obj_t* object = obj_get_ref(env, field);
    if (!object) {
        object = obj_create(type);
        if (object) {
            obj_set_ref(env, field, object);
        }
    }
    return object;
}

// The names that go to the last element of a list: a first name starts a new one.
int set_on_last(obj_t* env, const char* list_field, const char* type, const char* starter,
                const char* field, const char* short_name, const void* text) {
    // With starter "tofnum", setting tofnum, toname, tofnum makes two destinations, and the toname
    // lands on the first. The short name is compared, so the long form of the starter opens a new
    // element too. Any other name given while the list is still empty fails with -1.
    if (std::strcmp(short_name, starter) == 0 && append_new(env, list_field, type) != 0) {
        return -1;
    }
    obj_t* last = last_element(env, list_field);
    return last ? obj_set_text(last, field, text) : -1;
}

// Turns a recipient's fields into the sender fields of the cover, creating the cover if needed.
// The sender object is only read, so it stays with the caller. A failure midway leaves the pairs
// already copied in place.
int set_sender(obj_t* env, const obj_t* sender) {
    static constexpr const char* copied[][2] = {
        {"toname", "frname"}, {"tocomp", "frcomp"}, {"tofnum", "frfnum"}, {"tovnum", "frvnum"}};
    obj_t* cover = single(env, "coverptr", "obj-cover");
    if (!cover) {
        return -1;
    }
    for (const auto& pair : copied) {
        if (obj_set_text(cover, pair[1], obj_get_str(sender, pair[0])) != 0) {
            return -1;
        }
    }
    return 0;
}

bool is_reference_field(const obj_t* env, const char* name) {
    const obj_field* field = obj_find_field(env, name);
    return field && field->stored && (field->kind == TYP_LIST || field->kind == TYP_OBJ);
}

bool is_copy_name(const char* name) {
    return obj_name_plain(name, "icc") || obj_name_plain(name, "ncc");
}

} // namespace

// The first match decides, so the order of the tests is part of the behaviour: a name known to
// both obj-dest and obj-file goes to the destination. Destinations and files are filled at the end
// of their lists, whereas cover, parameters and request id exist once and are created on first
// use.
int objenv_set_text(obj_t* env, const char* field, const void* text) {
    const char* short_name = nullptr;
    if (field_of("obj-dest", field, &short_name)) {
        return set_on_last(env, "destptr", "obj-dest", "tofnum", field, short_name, text);
    }
    if (field_of("obj-file", field, &short_name)) {
        return set_on_last(env, "fileptr", "obj-file", "pathname", field, short_name, text);
    }
    for (const part& p : single_parts) {
        if (field_of(p.type, field)) {
            obj_t* object = single(env, p.field, p.type);
            return object ? obj_set_text(object, field, text) : -1;
        }
    }
    // For the names file, body, recipient and sender the argument is not text but an object
    // pointer. A file, body or recipient that is appended belongs to the envelope from then on;
    // after -1 it is still the caller's.
    auto* reference = static_cast<obj_t*>(const_cast<void*>(text));
    if (obj_name_plain(field, "file") || obj_name_plain(field, "body")) {
        return reference ? append(env, "fileptr", reference) : -1;
    }
    if (obj_name_plain(field, "recipient")) {
        return reference ? append(env, "destptr", reference) : -1;
    }
    if (obj_name_plain(field, "sender")) {
        return reference ? set_sender(env, reference) : -1;
    }
    if (is_reference_field(env, field)) {
        return obj_generic_set_text(env, field, text);
    }
    // Accepted without effect: list elements are started by tofnum and pathname, not by the type
    // name.
    if (obj_name_plain(field, "obj-dest") || obj_name_plain(field, "obj-file")) {
        return 0;
    }
    // Each nonempty value becomes a new local tag in iccptr, named as the caller wrote it. An
    // empty value succeeds without adding one.
    if (is_copy_name(field)) {
        const char* value = static_cast<const char*>(text);
        if (!value || !*value) {
            return 0;
        }
        obj_t* tag = obj_create("obj-localtag");
        // The append comes last in the chain, so on any failure the tag is not yet in the list and
        // can be freed here.
        if (!tag || obj_set_str(tag, "tagname", field) != 0 ||
            obj_set_text(tag, "tagvalue", value) != 0 || append(env, "iccptr", tag) != 0) {
            obj_free(tag);
            return -1;
        }
        return 0;
    }
    // A name that nothing above took is passed to the last destination, and fails when there is
    // none yet.
    obj_t* last = last_element(env, "destptr");
    return last ? obj_set_text(last, field, text) : -1;
}

// Lookups follow the same order as objenv_set_text but read the first destination or file, where
// setting fills the last. With two recipients, toname therefore returns the earlier one's name.
// Nothing is created here: a part that is absent gives null.
const char* objenv_get_text(const obj_t* env, const char* field, char* buf) {
    if (field_of("obj-dest", field)) {
        obj_t* first = lst_element(obj_get_ref(env, "destptr"));
        return first ? obj_get_text(first, field, buf) : nullptr;
    }
    if (field_of("obj-file", field)) {
        obj_t* first = lst_element(obj_get_ref(env, "fileptr"));
        return first ? obj_get_text(first, field, buf) : nullptr;
    }
    for (const part& p : single_parts) {
        if (field_of(p.type, field)) {
            obj_t* object = obj_get_ref(env, p.field);
            return object ? obj_get_text(object, field, buf) : nullptr;
        }
    }
    if (is_reference_field(env, field)) {
        return obj_generic_get_text(env, field, buf);
    }
    if (is_copy_name(field)) {
        // The earliest tag of that name answers, and its stored text is returned directly without
        // using buf.
        for (obj_t* node = obj_get_ref(env, "iccptr"); node; node = lst_next(node)) {
            const char* name = obj_get_str(lst_element(node), "tagname");
            if (name && std::strcmp(name, field) == 0) {
                return obj_get_str(lst_element(node), "tagvalue");
            }
        }
    }
    return nullptr;
}
