// Name matching, shared by the catalogue, the field tables and the enumeration table.
#pragma once

#include <string>

// Plain: equal after folding ASCII case. Loose: plain, also skipping white space, '-'
// and '_' in both. Null equals nothing.
bool obj_name_plain(const char* a, const char* b);
bool obj_name_loose(const char* a, const char* b);

// The ASCII case folding of both, and the characters loose matching skips.
inline char obj_name_folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
inline bool obj_name_skipped_loosely(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '-' ||
           c == '_';
}

// Keys of names for indexes: two names match plainly (loosely) exactly when their plain
// (loose) keys are equal.
std::string obj_name_plain_key(const char* name);
std::string obj_name_loose_key(const char* name);
