// cvrtool: the command-line companion of the designer.
#include "tools/ToolCommand.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

void printHelp(FILE* out) {
    std::fputs("usage: cvrtool COMMAND [ARGS...]\n\ncommands:\n", out);
    for (const ToolCommand& command : toolCommands())
        std::fprintf(out, "  %.*s\n      %.*s\n", int(command.usage.size()), command.usage.data(),
                     int(command.help.size()), command.help.data());
    std::fputs("\nA FILE of '-' means standard input.\n", out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printHelp(stderr);
        return 2;
    }
    std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(stdout);
        return 0;
    }
    for (const ToolCommand& command : toolCommands())
        if (command.name == name)
            return command.run(std::span<char*>(argv + 2, argv + argc));
    std::fprintf(stderr, "cvrtool: unknown command '%s' (see cvrtool --help)\n", argv[1]);
    return 2;
}
