// The client library's one pair of allocation entry points. Every block the library
// allocates comes from lib_malloc and goes back through lib_free, so that the tracing
// allocator can account for all of them. The optional source file and line name the
// caller in the allocator's messages.
//
// Tracing is switched on by the V_MALLOC_* environment variables, read once on first
// use: with none set the entry points are the system allocator's; with any set every
// block carries a header and trailer, is kept on a chain and can be checked, counted and
// listed. V_NO_THREADS drops the allocator's lock.
#pragma once

#include <cstddef>
#include <cstdio>

void* lib_malloc(std::size_t size, const char* file = nullptr, int line = 0);
void lib_free(void* block, const char* file = nullptr, int line = 0);

// Checks the chain of live blocks. 0 when it is sound; otherwise the position (from 1)
// of the first bad block, or -1 for inconsistent counters, with the reason in message
// (size bytes). Always 0 while tracing is off.
int lib_alloc_check(char* message, std::size_t size);

// "mallocs = %d  frees = %d  cur = %d  max = %d" filled in. Valid until the next call on
// the same thread.
const char* lib_alloc_stats();

// Lists the live blocks whose serial number is at least lowest_serial: to out when it is
// given, else through the allocator's message output. With dump, each block's bytes
// follow in hex, dump_length of them (0 or less: all).
void lib_alloc_list(std::FILE* out, int dump, int dump_length, int lowest_serial);
