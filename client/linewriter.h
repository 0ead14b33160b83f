// The line writer: each pair becomes one line, indented by one tab per open object, and
// ends in LF. Names over 31 characters, values over 255 and values holding a line end
// are refused, so that every file written reads back as written.
#pragma once

#include <cstdio>

struct line_writer {
    std::FILE* file;
    int level;
    int line; // lines written so far
};

// 0 when the pair can be written as a line; -1 with the reason recorded otherwise.
int line_check_pair(const char* name, const char* value);

// The pair writer over a line_writer (the state argument): 0, or -1 on a refused pair or
// a failed write.
int line_write_pair(void* state, int event, const char* name, const char* value);
