/*
 * Returns two compile-time constants, kept private to this source file.
 */
#include "client/lib_version.h"

namespace {

constexpr int LIB_MAJOR = 6;
constexpr int LIB_MINOR = 3;

} // namespace

int lib_version_major() {
    return LIB_MAJOR;
}

int lib_version_minor() {
    return LIB_MINOR;
}
