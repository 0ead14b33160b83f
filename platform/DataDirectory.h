// Where the programs find the files installed with them: the shipped template, the
// defaults a new user's settings start from, the help pages. They live in the data
// directory, <prefix>/share/quillard.
#pragma once

#include <string>

namespace platform {

// The data directory: $QUILLARD_DATA_DIR when it is set; else share/quillard beside the
// program's own folder when that exists (<prefix>/bin/../share/quillard once installed,
// also in a staged or moved installation, and the build tree's share/quillard when run
// from the build tree); else the data directory of the configured installation prefix.
std::string dataDirectory();

// The settings defaults a user's settings file is seeded from on the first start: the
// site's own defaults.reg beside the machine registry file (/etc/quillard) when an
// administrator has put one there, else the shipped defaults.reg of the data directory.
std::string settingsDefaultsFile();

} // namespace platform
