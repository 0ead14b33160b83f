// Name matching, shared by the catalogue, the field tables and the enumeration table.
#pragma once

#include <string>

// Plain: equal after folding ASCII case. Loose: plain, also skipping white space, '-'
// and '_' in both. Null equals nothing.
bool obj_name_plain(const char* a, const char* b);
bool obj_name_loose(const char* a, const char* b);

// Keys of names for indexes: two names match plainly (loosely) exactly when their plain
// (loose) keys are equal.
std::string obj_name_plain_key(const char* name);
std::string obj_name_loose_key(const char* name);
