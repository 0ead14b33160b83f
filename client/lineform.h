// The line form: objects as lines of name=value pairs, nested between objbeg and objend.
// Object files (cover pages, templates) use it.
#pragma once

#include "client/obj.h"

#include <cstddef>

// Limits of the line form: longer names or values are refused, never cut.
constexpr std::size_t OBJ_LINE_NAME_MAX = 31;
constexpr std::size_t OBJ_LINE_VALUE_MAX = 255;

// type null or "": taken from the file's first objbeg. path "-": standard input or
// output. Files are read with LF or CR LF line ends and written with LF.
obj_t* obj_read_file(const char* type, const char* path);
int obj_write_file(const obj_t* obj, const char* path);
// The line form from memory (same rules as obj_read_file, directory dir, may be null).
obj_t* obj_read_text(const char* type, const char* text, std::size_t size, const char* dir);
// Generic over any pair stream; use the type's read or write hook when it has one.
obj_t* obj_read(const char* type, const obj_pair_reader* reader, void* state, const char* dir);
int obj_write(const obj_t* obj, obj_pair_writer writer, void* state, bool include_files);
obj_t* obj_generic_read(const char* type, const obj_pair_reader* reader, void* state,
                        const char* dir);
int obj_generic_write(const obj_t* obj, obj_pair_writer writer, void* state, bool include_files);

// Why the last failed read or write of this thread failed: the text (empty when the
// last one succeeded) and, when line is not null, the line number (0 when the failure
// is not tied to a line, such as a file that cannot be opened).
const char* obj_io_error(int* line);

// What the last read of an object file or text of this thread accepted although the line
// writer never writes it (a carriage return kept in a value, lines ended by a carriage
// return alone, an objend naming another type): the number of warnings, and each one's
// text (null past the last) with, when line is not null, its line number.
std::size_t obj_io_warning_count();
const char* obj_io_warning(std::size_t index, int* line);
