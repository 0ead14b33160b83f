#include "client/objname.h"

bool obj_name_plain(const char* a, const char* b) {
    if (!a || !b) {
        return false;
    }
    for (; *a && *b; ++a, ++b) {
        if (obj_name_folded(*a) != obj_name_folded(*b)) {
            return false;
        }
    }
    return *a == *b;
}

bool obj_name_loose(const char* a, const char* b) {
    if (!a || !b) {
        return false;
    }
    for (;;) {
        while (obj_name_skipped_loosely(*a)) {
            ++a;
        }
        while (obj_name_skipped_loosely(*b)) {
            ++b;
        }
        if (!*a || !*b) {
            return !*a && !*b;
        }
        if (obj_name_folded(*a++) != obj_name_folded(*b++)) {
            return false;
        }
    }
}

std::string obj_name_plain_key(const char* name) {
    std::string key;
    for (; *name; ++name) {
        key += obj_name_folded(*name);
    }
    return key;
}

std::string obj_name_loose_key(const char* name) {
    std::string key;
    for (; *name; ++name) {
        if (!obj_name_skipped_loosely(*name)) {
            key += obj_name_folded(*name);
        }
    }
    return key;
}
