// The REGEDIT4 text form of one registry root:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Tarn\Quillard]
//   "HostName"="fax1"
//   "Size"=dword:0000000a
//   "Toolbar_Settings"=hex:00,01,ff
//
// Every key has its own section, parents before children, so that empty keys and the
// order of sub-keys survive. Strings escape "\" and '"'; a string holding a line break or
// a zero byte is written as hex(1): with its bytes and a closing 00. Long hex data wraps
// with a trailing "\". ";" starts a comment line.
#pragma once

#include "platform/RegistryTree.h"

#include <string>
#include <string_view>

namespace platform {

struct RegFileError {
    int line = 0; // 1-based line of the fault
    std::string reason;
};

// Parses text into root (which must be empty). Sections must lie below rootName. An empty
// or blank text is an empty root. On failure returns false with the fault in error; root
// is then left in an unspecified state.
bool parseRegFile(std::string_view text, std::string_view rootName, RegistryNode& root,
                  RegFileError& error);

std::string formatRegFile(const RegistryNode& root, std::string_view rootName);

} // namespace platform
