// The library's registry readers over the registry store (platform/Registry.h). Each
// step leaves a trace line (support_trace.h); failures give null or -1, errno holds the
// reason.
#pragma once

#include "platform/Registry.h"

#include <cstddef>

struct nt_registry_key;

// Opens the key named by the null-terminated list of path parts below root. With
// read_only the joined path is opened for reading; otherwise each prefix is created or
// opened in turn with full access and the last is returned. An empty list gives null.
// The key is closed with nt_registry_close_key.
nt_registry_key* nt_registry_open_key(int read_only, platform::RegistryRoot root,
                                      const char* const* parts);

// Reads a value into buffer. *length holds the buffer's size on entry and the value's
// length on return: a string with its terminating zero byte, a DWORD as 4 bytes in
// little-endian order, binary data as it is. Too small a buffer gives null (ERANGE) with
// the needed length in *length. Returns buffer, or null.
void* nt_registry_get_value(nt_registry_key* key, const char* name, void* buffer,
                            std::size_t* length);

// 0, or -1 for a null key.
int nt_registry_close_key(nt_registry_key* key);
