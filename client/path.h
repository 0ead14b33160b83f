// Small path helpers. Paths are built with "/"; every reader accepts both "/" and "\"
// as separators, so paths stored by older installations still split correctly. Helpers
// that build a path write into the caller's buffer of size bytes and return it, or null
// when the result does not fit.
#pragma once

#include <cstddef>

// dir without its trailing separators, one "/", then name without its leading ones.
char* path_join(char* buffer, std::size_t size, const char* dir, const char* name);

// The part after the last separator (the whole path when there is none); points into path.
const char* path_base(const char* path);

// The part before the last separator; "/" when that is the first character, "." when
// there is no separator.
char* path_dir(char* buffer, std::size_t size, const char* path);

// The text after the last "." of the last component, or the empty string; points into
// path.
const char* path_ext(const char* path);

// path with its extension replaced by ext (a leading "." of ext is optional), added when
// it had none, or removed when ext is null or empty.
char* path_set_ext(char* buffer, std::size_t size, const char* path, const char* ext);

// Creates every missing directory along path, its last component included; only "/"
// separates, so the directory made is the one path names. 0, or -1 (errno set) when one
// cannot be created or a file of that name is in the way.
int path_make_dirs(const char* path);
