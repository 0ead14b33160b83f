/*
 * Maps the process's real uid to a lower-case login name through the password database; the first
 * call of user_login_name does the lookup, and later calls return the same static string.
 */
#include "client/user.h"

#include <cctype>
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
    std::string name(found->pw_name);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

const char* user_login_name() {
    static const std::string name = lookUpLoginName();
    return name.c_str();
}
