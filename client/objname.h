// Name matching, shared by the catalogue, the field tables and the enumeration table.
#pragma once

// Plain: equal after folding ASCII case. Loose: plain, also skipping white space, '-'
// and '_' in both. Null equals nothing.
bool obj_name_plain(const char* a, const char* b);
bool obj_name_loose(const char* a, const char* b);
