/*
 * Converts objects to XML trees and back by walking the fields of their types. Writing runs from
 * treeOf through addField to one helper per kind of field, and each helper links its node into the
 * parent only once that node is complete. Reading runs from objectOf through setField to the
 * matching setter. Nested objects and lists lead back into treeOf or objectOf. A step that fails
 * frees what it had built and reports failure upwards, so the caller gets a whole result or null.
 */
#include "client/xml_obj.h"

#include "client/alloc.h"
#include "client/objstore.h"

#include <cstdio>
#include <cstring>

namespace {

// Object to tree

xml_node* treeOf(const obj_t* obj, const char* name, char* msg);

// A text of more than XML_TEXT_MAX characters makes xml_set_text fail, and with it the whole
// field; nothing is cut short.
bool addValue(xml_node* parent, const char* name, const char* text, xml_kind kind) {
    xml_node* node = xml_node_new(name, kind);
    if (!node || xml_set_text(node, text) != 0) {
        xml_free(node);
        return false;
    }
    xml_append_child(parent, node);
    return true;
}

// The whole capacity is written, whatever part of the block is in use: a field of capacity 20
// gives 20 bytes and a content-length of "20".
bool addData(xml_node* parent, const char* name, const void* block, uint32_t capacity) {
    char length[16];
    std::snprintf(length, sizeof length, "%u", capacity);
    xml_node* node = xml_node_new(name, XML_VALUE);
    if (!node || xml_set_data(node, block, capacity) != 0 ||
        xml_add_attr(node, "content-transfer-encoding", "base64") != 0 ||
        xml_add_attr(node, "content-length", length) != 0) {
        xml_free(node);
        return false;
    }
    xml_append_child(parent, node);
    return true;
}

// A group named name holding an obj-list group with the tree of each element. Null
// elements have no tree and are left out.
bool addList(xml_node* parent, const char* name, const obj_t* list, char* msg) {
    xml_node* field = xml_node_new(name, XML_GROUP);
    xml_node* items = xml_node_new("obj-list", XML_GROUP);
    // xml_free accepts null, so both calls are right whichever of the two nodes could not be made.
    if (!field || !items) {
        xml_free(field);
        xml_free(items);
        return false;
    }
    // Linked before it is filled, so that freeing field on a later failure also frees the items
    // already added.
    xml_append_child(field, items);
    for (const obj_t* node = list; node; node = lst_next(node)) {
        const obj_t* element = lst_element(node);
        if (!element)
            continue;
        xml_node* tree = treeOf(element, obj_type_name(element), msg);
        if (!tree) {
            xml_free(field);
            return false;
        }
        xml_append_child(items, tree);
    }
    xml_append_child(parent, field);
    return true;
}

} // namespace

bool xml_path_is_value(const obj_t* obj, const char* field, const char* path) {
    if (!obj_is_type(obj, "obj-file"))
        return false;
    if (obj_name_plain(field, "pathname"))
        return obj_get_bool(obj, "filesrv") > 0 || std::strcmp(path, "*dummy*") == 0;
    if (obj_name_plain(field, "ovlfile"))
        return obj_get_bool(obj, "ovlsrv") > 0;
    if (obj_name_plain(field, "fsgfile"))
        return obj_get_bool(obj, "fsgsrv") > 0;
    return false;
}

namespace {

bool addField(xml_node* parent, const obj_t* obj, const obj_field& field, char* msg) {
    // By position unless the type has its own get-text: a table that holds a name twice
    // still writes each entry's own value.
    char buf[OBJ_TEXT_BUF];
    const char* text = obj_type_of(obj)->get_text ? obj_get_text(obj, field.name, buf)
                                                  : objstore_field_text(obj, &field, buf);
    // An empty string counts as unset for kinds up to TYP_TIME. For the other kinds text may point
    // to a block or an object, so its first byte says nothing about being set.
    if (!text || (field.kind <= TYP_TIME && !*text))
        return true;
    switch (field.kind) {
    case TYP_STR:
    case TYP_ENUM:
    case TYP_WORD:
    case TYP_LONG:
    case TYP_BOOL:
    case TYP_TIME:
        return addValue(parent, field.name, text, XML_VALUE);
    case TYP_PATH:
        return addValue(parent, field.name, text,
                        xml_path_is_value(obj, field.name, text) ? XML_VALUE : XML_FILE);
    case TYP_DDAT:
        return field.capacity == 0 || addData(parent, field.name, text, field.capacity);
    case TYP_LIST:
        // For list and object fields the text pointer is really the reference itself, hence the
        // cast back.
        return addList(parent, field.name, reinterpret_cast<const obj_t*>(text), msg);
    case TYP_OBJ: {
        auto* value = reinterpret_cast<const obj_t*>(text);
        if (obj_is_type(value, "obj-list"))
            return addList(parent, field.name, value, msg);
        // Two levels are needed: the outer group carries the field's name and the inner one the
        // value's type name, from which setObjectField later creates the right object.
        xml_node* holder = xml_node_new(field.name, XML_GROUP);
        if (!holder)
            return false;
        xml_node* tree = treeOf(value, obj_type_name(value), msg);
        if (!tree) {
            xml_free(holder);
            return false;
        }
        xml_append_child(holder, tree);
        xml_append_child(parent, holder);
        return true;
    }
    default:
        return true;
    }
}

// The group named name holding one node per set field of obj.
xml_node* treeOf(const obj_t* obj, const char* name, char* msg) {
    const obj_type* type = obj_type_of(obj);
    if (!type) {
        xml_set_msg(msg, "Invalid object");
        return nullptr;
    }
    xml_node* root = xml_node_new(name, XML_GROUP);
    if (!root) {
        xml_set_msg(msg, "Cannot create object %s", name);
        return nullptr;
    }
    for (uint32_t i = 0; i < type->field_count; ++i) {
        const obj_field& field = type->fields[i];
        if (!field.stored)
            continue;
        // Cleared for each field, so that a message found after a failure must come from within
        // this field and is kept as the more exact one.
        msg[0] = '\0';
        if (!addField(root, obj, field, msg)) {
            // A nested failure has already said which field of which object failed.
            if (!msg[0])
                xml_set_msg(msg, "Error processing field %s", field.name);
            xml_free(root);
            return nullptr;
        }
    }
    return root;
}

// Tree to object

obj_t* objectOf(const xml_node* node, char* msg);

bool isTextKind(int32_t kind) {
    return kind >= TYP_STR && kind <= TYP_TIME;
}

// The list made of the given nodes: an element that fails and has no children of its own
// is skipped, any other failure fails the whole list.
bool readList(const xml_node* first, obj_t** list, char* msg) {
    *list = nullptr;
    obj_t* last = nullptr;
    for (const xml_node* item = first; item; item = item->next) {
        obj_t* element = objectOf(item, msg);
        if (!element) {
            // The parser leaves an element without children as a value node, which objectOf
            // refuses, so an empty item is dropped here. The refusal has already written to msg:
            // go by the result, not by msg, to tell success.
            if (!item->child)
                continue;
            obj_free(*list);
            *list = nullptr;
            return false;
        }
        obj_t* node = lst_node(element);
        if (!node) {
            obj_free(element);
            obj_free(*list);
            *list = nullptr;
            // xml_set_msg returns -1 in every case, so comparing it with 0 sets the message and
            // yields false in one expression. The setters below use the same idiom.
            return xml_set_msg(msg, "cannot create list entry") == 0;
        }
        if (last)
            lst_append(last, node);
        else
            *list = node;
        last = node;
    }
    return true;
}

// Stores a reference in a stored list or object field, freeing what a repeated element
// had put there before.
bool storeRef(obj_t* obj, const char* name, obj_t* ref) {
    // Read before the set, since afterwards the field no longer leads to the old value. If the set
    // fails, ref still belongs to the caller, who must free it.
    obj_t* old = obj_get_ref(obj, name);
    if (obj_set_ref(obj, name, ref) != 0)
        return false;
    if (old && old != ref)
        obj_free(old);
    return true;
}

// With no items the list is null, and storing it empties the field and frees the list it held.
bool setListField(obj_t* obj, const xml_node* child, const xml_node* items, char* msg) {
    obj_t* list = nullptr;
    if (!readList(items, &list, msg))
        return false;
    if (!storeRef(obj, child->name, list)) {
        obj_free(list);
        return xml_set_msg(msg, "error storing list %s in object", child->name) == 0;
    }
    return true;
}

// The object of a group element that stands for itself (its name is a type name).
bool setObjectBySelf(obj_t* obj, const xml_node* child, char* msg) {
    obj_t* value = objectOf(child, msg);
    if (!value)
        return false;
    if (obj_set_text(obj, child->name, value) != 0) {
        obj_free(value);
        return xml_set_msg(msg, "error storing object in field %s", child->name) == 0;
    }
    return true;
}

bool setObjectField(obj_t* obj, const obj_field& field, const xml_node* child, char* msg) {
    if (child->kind != XML_GROUP)
        return true;
    const xml_node* element = child->child;
    // Without child elements, attributes decide: if there are some, the element is itself the
    // object and they are its fields; if there are none, the field stays untouched and the call
    // succeeds.
    if (!element)
        return !child->attrs || setObjectBySelf(obj, child, msg);
    if (field.stored && !element->child)
        return true;
    if (element->kind != XML_GROUP)
        return setObjectBySelf(obj, child, msg);
    // Both names are looked up and the types compared, not the spellings. The check comes before
    // the list case, so a field declared as another type refuses an obj-list as well.
    if (field.declared && *field.declared &&
        obj_find_type(element->name) != obj_find_type(field.declared))
        return xml_set_msg(msg, "invalid object type for entry %s", element->name) == 0;
    if (obj_name_plain(element->name, "obj-list"))
        return setListField(obj, child, element->child, msg);
    // Only the first child element becomes the value; siblings after it are not read.
    obj_t* value = objectOf(element, msg);
    if (!value)
        return false;
    if (!storeRef(obj, child->name, value)) {
        obj_free(value);
        return xml_set_msg(msg, "error storing object in field %s", child->name) == 0;
    }
    return true;
}

// The object keeps a block of the field's own size: short content is padded with zeros,
// so that no reader of the field runs past what the peer sent.
bool setDataField(obj_t* obj, const obj_field& field, const xml_node* child, char* msg) {
    if (!child->data)
        return obj_set_text(obj, child->name, nullptr) == 0 ||
               xml_set_msg(msg, "Error setting entry %s", child->name) == 0;
    // With a capacity of 20, content of 12 bytes is stored with 8 zeros behind it, while 21 bytes
    // are refused rather than cut.
    if (child->datalen > field.capacity)
        return xml_set_msg(msg, "Error setting entry %s", child->name) == 0;
    auto* block = static_cast<unsigned char*>(lib_malloc(field.capacity, __FILE__, __LINE__));
    if (!block)
        return xml_set_msg(msg, "Error setting entry %s", child->name) == 0;
    std::memset(block, 0, field.capacity);
    std::memcpy(block, child->data, child->datalen);
    void* old = field.stored ? obj_get_data(obj, child->name) : nullptr;
    if (obj_set_text(obj, child->name, block) != 0) {
        lib_free(block, __FILE__, __LINE__);
        return xml_set_msg(msg, "Error setting entry %s", child->name) == 0;
    }
    // A type's own hook may have taken a copy; otherwise the field now holds the block.
    void* now = field.stored ? obj_get_data(obj, child->name) : nullptr;
    // For a field that is not stored, now is null, so the block is freed here once the hook has
    // run. The old block is freed only when the field is seen to hold the new one.
    if (now != block)
        lib_free(block, __FILE__, __LINE__);
    else if (old)
        lib_free(old, __FILE__, __LINE__);
    return true;
}

bool setField(obj_t* obj, const obj_field& field, const xml_node* child, char* msg) {
    if (isTextKind(field.kind)) {
        if (obj_set_text(obj, child->name, child->text) != 0)
            return xml_set_msg(msg, "Error setting entry %s to \"%s\"", child->name, child->text) ==
                   0;
        return true;
    }
    switch (field.kind) {
    case TYP_DDAT:
        return setDataField(obj, field, child, msg);
    case TYP_OBJ:
        return setObjectField(obj, field, child, msg);
    case TYP_LIST: {
        const xml_node* first = child->child;
        if (!first || first->kind != XML_GROUP)
            return true;
        // Items may sit inside an obj-list or directly under the field's element; either way the
        // first item is passed on and readList follows its siblings.
        return setListField(obj, child,
                            obj_name_plain(first->name, "obj-list") ? first->child : first, msg);
    }
    default:
        return true;
    }
}

obj_t* objectOf(const xml_node* node, char* msg) {
    if (node->kind != XML_GROUP) {
        xml_set_msg(msg, "entry %s not a group entry", node->name);
        return nullptr;
    }
    obj_t* obj = obj_create(node->name);
    if (!obj) {
        xml_set_msg(msg, "Cannot create object %s", node->name);
        return nullptr;
    }
    // Attributes are applied before child elements, so a child of the same name is set later.
    // Names the type does not know are passed over in both loops.
    for (const xml_attr* attr = node->attrs; attr; attr = attr->next) {
        const obj_field* field = obj_find_field(obj, attr->name);
        if (!field)
            continue;
        if (field->kind == TYP_LIST || field->kind == TYP_OBJ) {
            xml_set_msg(msg, "%s attribute cannot specify list or object.", attr->name);
            obj_free(obj);
            return nullptr;
        }
        // Attributes for fields of other kinds, such as data blocks, are ignored without an error.
        if (isTextKind(field->kind) && obj_set_text(obj, attr->name, attr->value) != 0) {
            xml_set_msg(msg, "Error setting entry %s to \"%s\"", attr->name, attr->value);
            obj_free(obj);
            return nullptr;
        }
    }
    for (const xml_node* child = node->child; child; child = child->next) {
        const obj_field* field = obj_find_field(obj, child->name);
        if (field && !setField(obj, *field, child, msg)) {
            obj_free(obj);
            return nullptr;
        }
    }
    return obj;
}

} // namespace

xml_node* xml_from_obj(const obj_t* obj, char* msg) {
    if (!obj) {
        xml_set_msg(msg, "NULL object pointer");
        return nullptr;
    }
    const char* name = obj_type_name(obj);
    // Checked here because treeOf hands the name on to xml_node_new, which measures it and cannot
    // take null.
    if (!name) {
        xml_set_msg(msg, "Invalid object");
        return nullptr;
    }
    return treeOf(obj, name, msg);
}

obj_t* xml_to_obj(const xml_node* tree, char* msg) {
    if (!tree) {
        xml_set_msg(msg, "NULL xml object pointer");
        return nullptr;
    }
    return objectOf(tree, msg);
}
