// How a cvrtool command ends when it cannot do its work, on stderr: a failure prints
// "cvrtool: TEXT" and gives status 1; a misuse prints "cvrtool: WHY" (when there is a
// reason) and the command's usage line, and gives status 2. Both texts go out through
// toolPrintable, since they may quote what a server or a file said.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// text (UTF-8, the locale's encoding) with every control character written as an escape,
// so that what a server or a file says can neither forge an output line nor steer the
// terminal: tab, line feed and carriage return as \t, \n and \r, other C0 controls and DEL
// as \xHH, C1 controls as \u00HH, and each byte that is no UTF-8 as \xHH.
std::string toolPrintable(std::string_view text);

int toolFailure(const std::string& text);
// "cvrtool: FILE: WHY".
int toolFailure(const QString& file, const QString& why);
// usage is the command's usage after "cvrtool ", as --help lists it.
int toolUsage(std::string_view usage, const std::string& why = {});
