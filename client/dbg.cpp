/*
 * Builds the whole line in memory and writes it with a single fwrite; while the switch is on, the
 * environment variable is read anew at each call.
 */
#include "client/dbg.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::atomic<bool> traceOn{true};

} // namespace

void dbg_trace(const char* format, ...) {
    if (!traceOn.load(std::memory_order_relaxed) || !std::getenv("TARN_DEBUG_TRACE"))
        return;
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "T%4d: ", static_cast<int>(::gettid()));
    std::string line(prefix);

    va_list args;
    va_start(args, format);
    va_list again;
    // Measuring the length uses up `args`, so the second pass needs a copy of its own.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length > 0) {
        const std::size_t start = line.size();
        // The extra byte takes vsnprintf's terminator: for "abc" the line grows by 4, and pop_back
        // then removes 1.
        line.resize(start + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(line.data() + start, static_cast<std::size_t>(length) + 1, format, again);
        line.pop_back();
    }
    va_end(again);

    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\n' ||
                             line.back() == '\r'))
        line.pop_back();
    line.append("\r\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

bool dbg_trace_enable(bool on) {
    return traceOn.exchange(on);
}
