/*
 * Writes bytes to standard output and flushes, so that buffered output's errors count too.
 */
#include "tools/ToolOutput.h"

#include <cstdio>

bool toolWriteStandardOutput(const QByteArray& bytes) {
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) ==
               std::size_t(bytes.size()) &&
           std::fflush(stdout) == 0;
}
