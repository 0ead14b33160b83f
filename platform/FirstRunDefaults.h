// The first start of a user: a new user must not meet the messages about missing
// settings, so the user's registry file is seeded from the installed defaults file
// (REGEDIT4, HKEY_CURRENT_USER sections) when it does not exist at all; a file that exists is never
// touched, so a value missing from it is still reported.
#pragma once

#include <string>

namespace platform {

// Writes the defaults file's keys and values as the user's registry file when that file
// does not exist. True when it did, or when the file exists already; false with the
// reason in problem when the defaults cannot be read or written (the user then starts
// without settings).
bool seedUserRegistry(const std::string& defaultsFile, std::string& problem);

} // namespace platform
