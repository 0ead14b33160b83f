// The machine the process runs on.
#pragma once

#include <cstddef>

// The machine's host name with trailing white space removed, into buffer of size bytes.
// Returns buffer, or null when the name cannot be read or does not fit.
char* host_name(char* buffer, std::size_t size);
