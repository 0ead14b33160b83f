// How a cvrtool command ends when it cannot do its work, on stderr: a failure prints
// "cvrtool: TEXT" and gives status 1; a misuse prints "cvrtool: WHY" (when there is a
// reason) and the command's usage line, and gives status 2.
#pragma once

#include <QString>
#include <string>
#include <string_view>

int toolFailure(const std::string& text);
// "cvrtool: FILE: WHY".
int toolFailure(const QString& file, const QString& why);
// usage is the command's usage after "cvrtool ", as --help lists it.
int toolUsage(std::string_view usage, const std::string& why = {});
