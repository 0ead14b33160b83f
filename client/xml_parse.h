// Parsing XML text into an XML tree, over expat. The text comes through a byte reader in
// pieces of up to 64 KiB, or is pushed in pieces as it arrives (xml_push); reading stops right
// after the root element ends, so a peer may keep its side of a connection open. Text before a
// first "<" is skipped as a header up to and including its first blank line.
//
// Content carried in base64 or raw is decoded into data blocks (content-length) or into
// files (filename) stored in the directory given, under the last component of their name.
// No DTD entity is ever declared or expanded: a document declaring one is refused.
//
// What a document may cost is bounded: at most 64 attributes per element, 64 MiB of nodes
// and attributes (some 180 000 elements), a data block allocated
// as its bytes arrive (never from its declared length), and no token longer than 64 KiB.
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
// received files alike (default 64 MiB); also the most text (outside such content) a
// document may hold in all. Going over it fails the parse.
void xml_set_size_cap(std::size_t bytes);
std::size_t xml_size_cap();

// Base64 content of data blocks and received files is read past expat (the bulk of a
// large document, whose bytes expat would tokenize and count lines of one by one), with
// the same results and messages. Off, expat reads every byte: the plain path that
// comparisons check the other against. On by default.
void xml_set_content_scan(bool on);

// A parse fed with bytes as they arrive, for readers that must not block (an event loop).
// Received files go into the directory the maker makes, as with xml_parse_lazy_dir.
struct xml_push;

// A new push parse; null with a message.
xml_push* xml_push_new(xml_dir_maker make, void* data, char* msg);

// Takes the next len bytes: 1 when more are wanted, 0 when the root element has ended
// (bytes after it are ignored), -1 with a message. Once 0 or -1, every later call says so
// again.
int xml_push_feed(xml_push* push, const char* bytes, std::size_t len, char* msg);

// The end of input: 0 when the document is complete, -1 with a message.
int xml_push_end(xml_push* push, char* msg);

// The tree as far as it has been read (the root and the elements begun so far), null
// before the root starts: for checks that must come before the document ends.
const xml_node* xml_push_root(const xml_push* push);

// The bytes of memory the tree holds so far (its nodes, attributes and data blocks): what
// the document has cost, for a reader that bounds many parses together.
std::size_t xml_push_held(const xml_push* push);

// The finished tree, now the caller's (null unless a feed or the end returned 0).
xml_node* xml_push_take(xml_push* push);

// Ends the parse, removing an unfinished received file. Null is allowed.
void xml_push_free(xml_push* push);
