#include "client/objname.h"

namespace {

char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool skipped_loosely(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '-' ||
           c == '_';
}

} // namespace

bool obj_name_plain(const char* a, const char* b) {
    if (!a || !b) {
        return false;
    }
    for (; *a && *b; ++a, ++b) {
        if (folded(*a) != folded(*b)) {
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
        while (skipped_loosely(*a)) {
            ++a;
        }
        while (skipped_loosely(*b)) {
            ++b;
        }
        if (!*a || !*b) {
            return !*a && !*b;
        }
        if (folded(*a++) != folded(*b++)) {
            return false;
        }
    }
}

std::string obj_name_plain_key(const char* name) {
    std::string key;
    for (; *name; ++name) {
        key += folded(*name);
    }
    return key;
}

std::string obj_name_loose_key(const char* name) {
    std::string key;
    for (; *name; ++name) {
        if (!skipped_loosely(*name)) {
            key += folded(*name);
        }
    }
    return key;
}
