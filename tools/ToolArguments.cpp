/*
 * Sorts a command's arguments in a single pass from left to right and stops at the first option it
 * cannot place. A result with a problem therefore holds only what came before it, so problem has
 * to be looked at first. value gives null for an option that was not given, which keeps it apart
 * from one given an empty value.
 */
#include "tools/ToolArguments.h"

#include <algorithm>

const std::string* ToolArguments::value(std::string_view option) const {
    const auto found = values.find(option);
    return found == values.end() ? nullptr : &found->second;
}

ToolArguments toolParseArguments(std::span<char*> args,
                                 std::initializer_list<std::string_view> valueOptions,
                                 std::initializer_list<std::string_view> flagOptions) {
    ToolArguments parsed;
    const auto named = [](std::initializer_list<std::string_view> names, std::string_view arg) {
        return std::find(names.begin(), names.end(), arg) != names.end();
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.positional.emplace_back(arg);
        } else if (named(flagOptions, arg)) {
            parsed.flags.emplace(arg);
        } else if (!named(valueOptions, arg)) {
            parsed.problem = ToolArguments::Problem::UnknownOption;
            parsed.problemOption = arg;
            return parsed;
        } else if (i + 1 == args.size()) {
            parsed.problem = ToolArguments::Problem::MissingValue;
            parsed.problemOption = arg;
            return parsed;
        } else {
            // The next argument is taken as the value whatever it looks like: when --to takes a
            // value, "--to -- x" stores "--" under --to and does not end the options.
            parsed.values[std::string(arg)] = args[++i];
        }
    }
    return parsed;
}
