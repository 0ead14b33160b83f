/*
 * Looks up the login name once for the whole process and the host name anew on each call.
 */
#include "client/support.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string lookUpLoginName() {
    std::vector<char> scratch(16384);
    passwd entry;
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, scratch.data(), scratch.size(), &found) != 0 || !found)
        return {};
    // pw_name points into scratch, so the name is copied out before that buffer goes.
    std::string name(found->pw_name);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

const char* user_login_name() {
    // A failed lookup is kept too, as an empty name, and not tried again.
    static const std::string name = lookUpLoginName();
    return name.c_str();
}

char* host_name(char* buffer, std::size_t size) {
    if (!buffer || size == 0)
        return nullptr;
    char name[HOST_NAME_MAX + 1];
    if (::gethostname(name, sizeof name) != 0)
        return nullptr;
    // A name cut by gethostname may lack its zero byte.
    name[HOST_NAME_MAX] = '\0';
    std::size_t length = std::strlen(name);
    while (length > 0 && std::isspace(static_cast<unsigned char>(name[length - 1])))
        --length;
    // The zero byte needs room as well: a name of 8 characters takes a buffer of 9.
    if (length >= size)
        return nullptr;
    std::memcpy(buffer, name, length);
    buffer[length] = '\0';
    return buffer;
}
