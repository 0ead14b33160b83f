// cvrtool: the command-line companion of the designer.
#include "QuillardBuildInfo.h"
#include "tools/ToolCommand.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

void printHelp(FILE* out) {
    std::fputs("usage: cvrtool [SERVER OPTIONS] COMMAND [ARGS...]\n"
               "       cvrtool --help | --version\n\ncommands:\n",
               out);
    for (const ToolCommand& command : toolCommands())
        std::fprintf(out, "  %.*s\n      %.*s\n", int(command.usage.size()), command.usage.data(),
                     int(command.help.size()), command.help.data());
    std::fputs("\nA FILE of '-' means standard input.\n"
               "\nserver options (list, get, put, delete, tags, fonts):\n"
               "  --server HOST[:PORT]  the fax server (port 2996 unless given)\n"
               "  --user ID             the client id to log in with\n"
               "  --password-stdin      read the password from standard input instead of\n"
               "                        asking for it on the terminal\n",
               out);
}

// How many arguments a server option before the command takes with it, or -1 for an
// argument that is no such option.
int serverOptionArgs(std::string_view arg) {
    if (arg == "--server" || arg == "--user")
        return 1;
    return arg == "--password-stdin" ? 0 : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printHelp(stderr);
        return 2;
    }
    // Server options come before the command and go to it ahead of its own arguments.
    std::vector<char*> args;
    int at = 1;
    for (int n; at < argc && (n = serverOptionArgs(argv[at])) >= 0 && at + n < argc; at += n + 1)
        args.insert(args.end(), argv + at, argv + at + n + 1);
    if (at >= argc) {
        printHelp(stderr);
        return 2;
    }
    std::string_view name = argv[at];
    if (name == "--version") {
        std::printf("cvrtool %s\n", QUILLARD_VERSION);
        return 0;
    }
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(stdout);
        return 0;
    }
    args.insert(args.end(), argv + at + 1, argv + argc);
    for (const ToolCommand& command : toolCommands())
        if (command.name == name)
            return command.run(args);
    std::fprintf(stderr, "cvrtool: unknown command '%s' (see cvrtool --help)\n", argv[at]);
    return 2;
}
