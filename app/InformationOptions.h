// quillard --help and quillard --version: answered on standard output before anything
// else starts (no display is needed), so that every other argument keeps the designer's
// own command-line rules.
#pragma once

#include <optional>

// The exit status when the only argument is --help, -h or --version; nothing otherwise.
std::optional<int> RunInformationOption(int argc, char** argv);
