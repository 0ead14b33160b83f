// The server's log: one line per command or event, on standard error (the journal, when
// the server runs as a service) or, once toFile() is called, in a file kept under a size:
// a line that takes the file past it moves the file to FILE.1 (replacing the one before)
// and starts a fresh FILE. Standard error itself follows the file, so that what else the
// process writes there (start-up messages, warnings) lands beside the log lines.
#pragma once

#include <cstddef>
#include <string>

class ServerLog {
public:
    // From now on logs to path, rotated past cap bytes; false with error set.
    static bool toFile(const std::string& path, std::size_t cap, std::string& error);
    // Writes one line (the format's text and a line feed); safe from any thread.
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
