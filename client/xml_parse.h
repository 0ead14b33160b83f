// Parsing XML text into an XML tree, over expat. The text comes through a byte reader in
// pieces of up to 1024 bytes; reading stops right after the root element ends, so a peer
// may keep its side of a connection open. Text before a first "<" is skipped as a header
// up to and including its first blank line.
//
// Content carried in base64 or raw is decoded into data blocks (content-length) or into
// files (filename) stored in the directory given, under the last component of their name.
// No DTD entity is ever declared or expanded: a document declaring one is refused.
#pragma once

#include "client/xml.h"

// The tree of the document read from source, or null with a message. dir holds received
// files (null or "" means "."); files completed before a failure stay there.
xml_node* xml_parse(void* source, xml_byte_reader reader, const char* dir, char* msg);

// Makes the directory for received files: its path, valid until the parse returns, or null
// with a message in msg (XML_MSG_SIZE).
using xml_dir_maker = const char* (*)(void* data, char* msg);

// The same as xml_parse, with the directory made by make(data, msg) when the first
// received file arrives, so that a document carrying none costs no directory. A maker that
// fails fails the parse.
xml_node* xml_parse_lazy_dir(void* source, xml_byte_reader reader, xml_dir_maker make, void* data,
                             char* msg);

// The same over len bytes in memory.
xml_node* xml_parse_buffer(const char* bytes, std::size_t len, const char* dir, char* msg);

// The same over the file at path ("-": standard input).
xml_node* xml_parse_file(const char* path, const char* dir, char* msg);

// The largest content a document may declare or send for one element, for data blocks and
// received files alike (default 64 MiB). Going over it fails the parse.
void xml_set_size_cap(std::size_t bytes);
std::size_t xml_size_cap();
