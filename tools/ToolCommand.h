// One command of cvrtool: its name, a one-line usage, the text of --help, and the
// function that runs it with the arguments after the command name. A command returns
// the process exit status and prints its own errors as "cvrtool: ..." on stderr.
#pragma once

#include <span>
#include <string_view>

struct ToolCommand {
    std::string_view name;
    std::string_view usage;
    std::string_view help;
    int (*run)(std::span<char*> args);
};

// Every command cvrtool knows, in the order --help lists them (ToolCommands.cpp).
std::span<const ToolCommand> toolCommands();
