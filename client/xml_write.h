// Writing an XML tree as text: no declaration, one tab of indentation per level, texts
// escaped byte by byte, data blocks and (with include_files) the content of file nodes in
// base64 lines of 64 characters.
#pragma once

#include "client/xml.h"

// Writes every top-level node of the tree and its descendants through writer. 0, the
// writer's non-zero result, or -1 with a message in msg.
int xml_write(void* sink, xml_byte_writer writer, const xml_node* tree, bool include_files,
              char* msg);

// Writes the tree into the file at path ("-": standard output). 0 or -1 with a message.
int xml_write_file(const char* path, const xml_node* tree, bool include_files, char* msg);
