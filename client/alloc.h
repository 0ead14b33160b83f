// The client library's one pair of allocation entry points. Every block the library
// allocates comes from lib_malloc and goes back through lib_free, so that the tracing
// allocator can account for all of them. The optional source file and line name the
// caller in the allocator's messages.
#pragma once

#include <cstddef>

void* lib_malloc(std::size_t size, const char* file = nullptr, int line = 0);
void lib_free(void* block, const char* file = nullptr, int line = 0);
