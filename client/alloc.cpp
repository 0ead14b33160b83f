#include "client/alloc.h"

#include <cstdlib>

void* lib_malloc(std::size_t size, const char*, int) { return std::malloc(size ? size : 1); }

void lib_free(void* block, const char*, int) { std::free(block); }
