// The XML tree: the in-between form of objects on their way to and from XML text. Each
// element is a node that is a group (child elements), a value (text or a data block) or a
// file (its text is a local path whose content is the element's content; a file node given
// a data block carries that content in memory, and no file is read for it).
//
// Ownership: a tree owns its nodes, their attributes and their data blocks; xml_free
// releases all of it. Everything is allocated with lib_malloc.
//
// Companions: xml_write.h (tree to text), xml_parse.h (text to tree), xml_obj.h (tree to
// and from objects). Every "msg" argument of the xml_ family is a caller's buffer of at
// least XML_MSG_SIZE characters; a failing call leaves its reason there.
#pragma once

#include <cstddef>

constexpr std::size_t XML_MSG_SIZE = 256;
constexpr std::size_t XML_NAME_MAX = 31;  // element and attribute names
constexpr std::size_t XML_TEXT_MAX = 255; // texts and attribute values

// Fills buf with up to size bytes: the count, 0 at the end of input, or -1 with a message.
using xml_byte_reader = int (*)(void* source, char* buf, std::size_t size, char* msg);
// Takes len bytes: 0, or non-zero with a message.
using xml_byte_writer = int (*)(void* sink, const char* bytes, std::size_t len, char* msg);

enum xml_kind { XML_GROUP, XML_VALUE, XML_FILE };

struct xml_attr {
    char name[XML_NAME_MAX + 1];
    char value[XML_TEXT_MAX + 1];
    xml_attr* next;
};

struct xml_node {
    char name[XML_NAME_MAX + 1];
    xml_kind kind;
    xml_attr* attrs;     // in order
    xml_attr* last_attr; // kept so that appending does not walk the attributes
    char text[XML_TEXT_MAX + 1];
    unsigned char* data; // optional data block of datalen bytes
    std::size_t datalen;
    xml_node* child;      // first child
    xml_node* last_child; // kept so that appending does not walk the siblings
    xml_node* next;
    xml_node* prev;
    xml_node* parent;
};

// A new node without attributes, text or children; null when the name has more than
// XML_NAME_MAX characters or memory runs out.
xml_node* xml_node_new(const char* name, xml_kind kind);

// Appends child (a detached node) as the last child of parent.
void xml_append_child(xml_node* parent, xml_node* child);

// Appends an attribute; -1 when the name or value is too long or memory runs out.
int xml_add_attr(xml_node* node, const char* name, const char* value);

// The value of the first attribute of that name (ASCII case ignored), or null.
const char* xml_attr_value(const xml_node* node, const char* name);

// Sets the node's text; -1 (text unchanged) when it has more than XML_TEXT_MAX characters.
int xml_set_text(xml_node* node, const char* text);

// Gives the node a copy of len bytes as its data block (replacing any old one); -1 when
// memory runs out.
int xml_set_data(xml_node* node, const void* bytes, std::size_t len);

// Formats a message into msg (XML_MSG_SIZE characters) and returns -1, so that every
// failure of the family is one line.
int xml_set_msg(char* msg, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Frees the node, its following siblings and all their descendants, with their
// attributes and data. Null is allowed.
void xml_free(xml_node* tree);
