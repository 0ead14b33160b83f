/*
 * Keeps one failure per thread, a text and a line, which the first objdiag_fail fills and
 * obj_io_error reads until objdiag_reset clears it.
 */
#include "client/objdiag.h"

#include "client/lineform.h"

#include <cstdarg>
#include <cstdio>

namespace {

struct diagnostic {
    bool failed = false;
    int line = -1; // -1: not tied to a line yet
    char text[512] = "";
};

thread_local diagnostic last;

} // namespace

int objdiag_fail(const char* format, ...) {
    if (last.failed) {
        return -1;
    }
    va_list args;
    va_start(args, format);
    std::vsnprintf(last.text, sizeof last.text, format, args);
    va_end(args);
    last.failed = true;
    last.line = -1;
    return -1;
}

void objdiag_reset() {
    last = diagnostic{};
}

// Only the first line sticks: after 0, a later 12 is ignored and obj_io_error reports 0.
void objdiag_set_line(int line) {
    if (last.failed && last.line < 0) {
        last.line = line;
    }
}

bool objdiag_failed() {
    return last.failed;
}

const char* obj_io_error(int* line) {
    if (line) {
        *line = last.line > 0 ? last.line : 0;
    }
    return last.text;
}
