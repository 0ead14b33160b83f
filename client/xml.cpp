/*
 * Builds, queries and frees the XML tree: siblings are doubly linked under their parent, names and
 * texts sit in fixed arrays inside the node, and data lives in a separate block. The setters check
 * lengths and allocate before they change anything, so a refused call leaves the node as it was. A
 * new node is the caller's to free until xml_append_child links it; from then on it goes with its
 * tree.
 */
#include "client/xml.h"

#include "client/alloc.h"
#include "client/obj.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

xml_node* xml_node_new(const char* name, xml_kind kind) {
    if (std::strlen(name) > XML_NAME_MAX)
        return nullptr;
    auto* node = static_cast<xml_node*>(lib_malloc(sizeof(xml_node), __FILE__, __LINE__));
    if (!node)
        return nullptr;
    // Field by field: the text buffer is most of the node and only its first byte matters.
    std::strcpy(node->name, name);
    node->kind = kind;
    node->attrs = node->last_attr = nullptr;
    node->text[0] = '\0';
    node->data = nullptr;
    node->datalen = 0;
    node->child = node->last_child = node->next = node->prev = node->parent = nullptr;
    return node;
}

void xml_append_child(xml_node* parent, xml_node* child) {
    child->parent = parent;
    child->next = nullptr;
    child->prev = parent->last_child;
    if (parent->last_child)
        parent->last_child->next = child;
    else
        parent->child = child;
    parent->last_child = child;
}

int xml_add_attr(xml_node* node, const char* name, const char* value) {
    if (std::strlen(name) > XML_NAME_MAX || std::strlen(value) > XML_TEXT_MAX)
        return -1;
    auto* attr = static_cast<xml_attr*>(lib_malloc(sizeof(xml_attr), __FILE__, __LINE__));
    if (!attr)
        return -1;
    std::strcpy(attr->name, name);
    std::strcpy(attr->value, value);
    attr->next = nullptr;
    if (node->last_attr)
        node->last_attr->next = attr;
    else
        node->attrs = attr;
    node->last_attr = attr;
    return 0;
}

const char* xml_attr_value(const xml_node* node, const char* name) {
    for (const xml_attr* attr = node->attrs; attr; attr = attr->next)
        if (obj_name_plain(attr->name, name))
            return attr->value;
    return nullptr;
}

int xml_set_text(xml_node* node, const char* text) {
    std::size_t len = std::strlen(text);
    // A text of 255 characters just fits the 256-byte array with its terminator; one of 256 is
    // refused before a byte is written.
    if (len > XML_TEXT_MAX)
        return -1;
    std::memcpy(node->text, text, len + 1);
    return 0;
}

int xml_set_data(xml_node* node, const void* bytes, std::size_t len) {
    auto* block = static_cast<unsigned char*>(lib_malloc(len, __FILE__, __LINE__));
    if (!block)
        return -1;
    if (len)
        std::memcpy(block, bytes, len);
    // The old block is released only after the copy, so a failed allocation keeps the old data and
    // bytes may even point into the old block.
    if (node->data)
        lib_free(node->data, __FILE__, __LINE__);
    node->data = block;
    node->datalen = len;
    return 0;
}

void xml_free(xml_node* tree) {
    while (tree) {
        // Siblings are walked by the loop and only children recurse, so stack use grows with
        // nesting and not with the length of a list.
        xml_node* next = tree->next;
        xml_free(tree->child);
        for (xml_attr* attr = tree->attrs; attr;) {
            xml_attr* after = attr->next;
            lib_free(attr, __FILE__, __LINE__);
            attr = after;
        }
        if (tree->data)
            lib_free(tree->data, __FILE__, __LINE__);
        lib_free(tree, __FILE__, __LINE__);
        tree = next;
    }
}

int xml_set_msg(char* msg, const char* format, ...) {
    if (msg) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(msg, XML_MSG_SIZE, format, args);
        va_end(args);
    }
    return -1;
}
