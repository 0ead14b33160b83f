/*
 * Each function writes its message to stderr and returns the exit status, so a command can report
 * and quit in one return statement.
 */
#include "tools/ToolReport.h"

#include <cstdio>

int toolFailure(const std::string& text) {
    std::fprintf(stderr, "cvrtool: %s\n", text.c_str());
    return 1;
}

int toolFailure(const QString& file, const QString& why) {
    // Local 8-bit encoding suits the terminal; characters it lacks are replaced.
    return toolFailure((file + QStringLiteral(": ") + why).toLocal8Bit().toStdString());
}

int toolUsage(std::string_view usage, const std::string& why) {
    if (!why.empty())
        std::fprintf(stderr, "cvrtool: %s\n", why.c_str());
    // A string_view need not end in a null, so %.*s bounds the read, and its precision must be an
    // int.
    std::fprintf(stderr, "usage: cvrtool %.*s\n", int(usage.size()), usage.data());
    return 2;
}
