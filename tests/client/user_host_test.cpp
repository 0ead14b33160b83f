
/*
 * Checks the login name against the lowercased password database entry of the real uid, and the
 * host name, written into a caller's buffer, against gethostname.
 */
#include "client/host.h"
#include "client/user.h"

#include <cctype>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <unistd.h>

TEST(NamesTest, LoginNameIsTheUidsNameInLowerCase) {
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    std::string expected = pw->pw_name;
    for (char& c : expected)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(user_login_name(), expected);
    EXPECT_EQ(user_login_name(), user_login_name()); // remembered
}

TEST(NamesTest, HostNameFitsOrFails) {
    char expected[256];
    ASSERT_EQ(::gethostname(expected, sizeof expected), 0);
    char buffer[256];
    EXPECT_STREQ(host_name(buffer, sizeof buffer), expected);
    // One byte holds just the terminator, so no non-empty name fits.
    char small[1];
    EXPECT_EQ(host_name(small, sizeof small), nullptr);
}
