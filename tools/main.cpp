// cvrtool: the command-line companion of the designer.
#include "QuillardBuildInfo.h"
#include "client/conn.h"
#include "tools/ToolCommand.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The caller picks the stream: stdout when help was asked for, stderr when the command is missing
// and the status is 2.
void printHelp(FILE* out) {
    std::fputs("usage: cvrtool [SERVER OPTIONS] COMMAND [ARGS...]\n"
               "       cvrtool --help | --version\n\ncommands:\n",
               out);
    for (const ToolCommand& command : toolCommands())
        std::fprintf(out, "  %.*s\n      %.*s\n", int(command.usage.size()), command.usage.data(),
                     int(command.help.size()), command.help.data());
    std::fputs("\nA FILE of '-' means standard input, an output of '-' standard output.\n"
               "cvrtool COMMAND --help prints that command's usage and help. An option's\n"
               "value follows it as the next argument or after '='; after --, no argument\n"
               "is an option.\n"
               "\nserver options (list, get, put, delete, tags, fonts):\n",
               out);
    std::fprintf(out, "  --server HOST[:PORT]  the fax server (port %d unless given)\n",
                 CONN_PORT_XML);
    std::fputs("  --user ID             the client id to log in with\n"
               "  --password-stdin      read the password from standard input instead of\n"
               "                        asking for it on the terminal\n",
               out);
}

// cvrtool CMD --help: the command's usage and its help, wrapped for a terminal.
void printCommandHelp(const ToolCommand& command) {
    std::printf("usage: cvrtool %.*s\n\n", int(command.usage.size()), command.usage.data());
    std::string_view text = command.help;
    constexpr std::size_t kWidth = 78;
    while (text.size() > kWidth) {
        // The search starts at index 78, so a line can hold a full 78 characters with the space
        // right behind it. A longer word is not broken: the cut moves to the first space after it,
        // and with no space left the loop ends and the last printf writes the rest.
        std::size_t cut = text.rfind(' ', kWidth);
        if (cut == std::string_view::npos)
            cut = text.find(' ');
        if (cut == std::string_view::npos)
            break;
        std::printf("%.*s\n", int(cut), text.data());
        text.remove_prefix(cut + 1);
    }
    std::printf("%.*s\n", int(text.size()), text.data());
}

// The scan does not know which options take a value, so "--to -h" asks for help as well. After
// "--" the same words are ordinary arguments.
bool asksForHelp(std::span<char*> args) {
    for (std::string_view arg : args) {
        if (arg == "--")
            return false;
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

// "--opt=value" before "--" becomes "--opt" and "value", so that every command and
// option takes both spellings.
std::deque<std::string> splitOptionValues(int argc, char** argv) {
    std::deque<std::string> split;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The first '=' divides, so "--to=a=b" becomes "--to" and "a=b", and "--to=" gives an
        // empty value.
        const std::size_t equals = arg.find('=');
        if (!optionsEnded && arg.starts_with("--") && equals != std::string_view::npos) {
            split.emplace_back(arg.substr(0, equals));
            split.emplace_back(arg.substr(equals + 1));
        } else {
            // The "--" itself stays in the list, since toolParseArguments needs it to know where
            // the options end.
            optionsEnded = optionsEnded || arg == "--";
            split.emplace_back(arg);
        }
    }
    return split;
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
    std::deque<std::string> split = splitOptionValues(argc, argv);
    // These pointers, and later those in args, lead into the strings of split, so split must stay
    // alive and unchanged until the command has run.
    std::vector<char*> argvSplit{argv[0]};
    for (std::string& arg : split)
        argvSplit.push_back(arg.data());
    // From here on argc and argv describe the split list, with the program name still at index 0.
    argc = int(argvSplit.size());
    argv = argvSplit.data();
    if (argc < 2) {
        printHelp(stderr);
        return 2;
    }
    // Server options come before the command and go to it ahead of its own arguments.
    std::vector<char*> args;
    int at = 1;
    // For "--server h list a", n is 1: two arguments are copied and at moves from 1 to 3, onto
    // "list". Testing at + n against argc keeps the copy from running past the end when an
    // option's value is missing.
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
    // The command name is left out: "--server h list a" hands the command "--server", "h", "a".
    args.insert(args.end(), argv + at + 1, argv + argc);
    for (const ToolCommand& command : toolCommands()) {
        if (command.name != name)
            continue;
        // Only what follows the command name is searched, so a server option's value such as "-h"
        // in "--user -h list" does not bring up the help. The test comes before run, so asking for
        // help never starts the command.
        if (asksForHelp(std::span(argv + at + 1, argv + argc))) {
            printCommandHelp(command);
            return 0;
        }
        return command.run(args);
    }
    std::fprintf(stderr, "cvrtool: unknown command '%s' (see cvrtool --help)\n", argv[at]);
    return 2;
}
