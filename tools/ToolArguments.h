// A command's arguments sorted into options that take a value ("--to xml"), flags
// ("--include-files") and positional arguments, in any order. An argument that begins with
// '-' is an option, except "-" itself (standard input or output) and every argument after
// "--"; a repeated option keeps its last value. ("--opt=value" reaches a command as two
// arguments: main splits it.)
#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ToolArguments {
    enum class Problem { None, MissingValue, UnknownOption };

    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> flags;
    std::vector<std::string> positional;
    Problem problem = Problem::None;
    std::string problemOption; // the option the problem is about

    const std::string* value(std::string_view option) const;
    bool flag(std::string_view option) const { return flags.contains(option); }
};

ToolArguments toolParseArguments(std::span<char*> args,
                                 std::initializer_list<std::string_view> valueOptions,
                                 std::initializer_list<std::string_view> flagOptions = {});
