#include "client/objdiag.h"

#include "client/lineform.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct diagnostic {
    bool failed = false;
    int line = -1; // -1: not tied to a line yet
    char text[512] = "";
};

thread_local diagnostic last;

struct warning {
    int line;
    std::string text;
};

// A read keeps its first warnings only: a damaged file of a million odd lines must not
// hold them all.
constexpr std::size_t max_warnings = 100;

thread_local std::vector<warning> warnings;
thread_local int current_line = 0;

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

void objdiag_set_current_line(int line) {
    current_line = line;
}

void objdiag_warn(const char* format, ...) {
    if (warnings.size() >= max_warnings) {
        return;
    }
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    warnings.push_back({current_line, text});
}

void objdiag_reset_warnings() {
    warnings.clear();
    current_line = 0;
}

std::size_t obj_io_warning_count() {
    return warnings.size();
}

const char* obj_io_warning(std::size_t index, int* line) {
    if (index >= warnings.size()) {
        return nullptr;
    }
    if (line) {
        *line = warnings[index].line;
    }
    return warnings[index].text.c_str();
}
