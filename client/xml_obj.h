// Objects to and from XML trees: one element per field, walking the type's field table
// in order. Unset and empty fields make no element; lists nest as an obj-list element
// holding one element per item; data blocks travel in base64 with their length; typ-path
// fields become file nodes, whose content xml_write can carry inline.
#pragma once

#include "client/obj.h"
#include "client/xml.h"

// The tree of obj (owned by the caller, freed with xml_free), or null with a message.
xml_node* xml_from_obj(const obj_t* obj, char* msg);

// Whether a typ-path field of obj travels as a plain value rather than as a file whose
// content can go inline: the three paths of obj-file that name a file already on the
// server, or none at all ("*dummy*").
bool xml_path_is_value(const obj_t* obj, const char* field, const char* path);

// The object the tree describes (owned by the caller, freed with obj_free), or null with
// a message. The object keeps copies of the tree's data blocks.
obj_t* xml_to_obj(const xml_node* tree, char* msg);
