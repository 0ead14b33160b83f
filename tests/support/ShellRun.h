// Runs a shell command and collects what it writes on standard output, for tests that
// drive the programs from outside.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct ShellRun {
    int status; // the exit status, -1 when it did not exit
    std::string out;
};

inline ShellRun shellRun(const std::string& command) {
    ShellRun run{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
