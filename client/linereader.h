// The line reader: one name=value pair per line, from a file or from memory. Blank lines
// and lines beginning with '#' are skipped; LF and CR LF line ends both read, and so do
// lines ended by a carriage return alone when the input's first line ends that way.
// Elsewhere a carriage return inside a line stays in its text. Names over 31 and values
// over 255 characters are refused, as is a line without '=' or with a NUL. What the line
// writer never writes is read with a warning (objdiag.h).
#pragma once

#include "client/obj.h"

#include <cstddef>
#include <cstdio>

struct line_reader;

// A reader of the open file (not closed by the reader) or of size bytes of memory (not
// copied: it must outlive the reader). Null when out of memory.
line_reader* line_reader_open(std::FILE* file);
line_reader* line_reader_open_memory(const char* data, std::size_t size);
void line_reader_close(line_reader* reader);

// The number of the line the last pair came from (1 for the first line).
int line_reader_line(const line_reader* reader);

// The pair stream over a line_reader (the state argument).
extern const obj_pair_reader line_pair_reader;
