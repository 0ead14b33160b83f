// Writing an XML tree as text: no declaration, one tab of indentation per level, texts
// escaped byte by byte, data blocks and (with include_files) the content of file nodes in
// base64 lines of 64 characters.
#pragma once

#include "client/xml.h"

// Writes every top-level node of the tree and its descendants through writer. 0, the
// writer's non-zero result, or -1 with a message in msg. With leaf_names, files are named
// by the last component of their path only, in the text and in messages alike (a
// receiver keeps no more of it, and the folders are the writer's own business).
int xml_write(void* sink, xml_byte_writer writer, const xml_node* tree, bool include_files,
              char* msg, bool leaf_names = false);

// Writes the tree into the file at path ("-": standard output). 0 or -1 with a message.
int xml_write_file(const char* path, const xml_node* tree, bool include_files, char* msg);
