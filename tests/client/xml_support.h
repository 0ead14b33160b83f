// Helpers shared by the XML tests: reading and writing whole files, writing a tree into a
// string, parsing a string in pieces of a chosen size. The sample cover page is in
// tests/support/SampleCover.h.
#pragma once

#include "client/obj.h"
#include "client/xml.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace xmltest {

std::string readFile(const std::string& path);
void writeFile(const std::string& path, std::string_view bytes);

// xml_write into a string; the result code of xml_write goes to *result when given.
std::string written(const xml_node* tree, bool includeFiles = false, int* result = nullptr,
                    char* msg = nullptr);

// Feeds text through a reader that hands out at most `piece` bytes per call.
xml_node* parse(std::string_view text, const char* dir, char* msg, std::size_t piece = 1024);

} // namespace xmltest
