#include "client/pw.h"
#include "support_fixture.h"

// Expected hashes computed with Python's crypt module and Perl's crypt().
TEST(PwCryptTest, MatchesTraditionalDesCrypt) {
    struct Case {
        const char* password;
        const char* salt;
        const char* hash;
    };
    const Case cases[] = {
        {"password", "tf", ".m7pLgFiPhE"}, {"", "tf", "6JyWleLBG06"},
        {"secret12", "ab", "hv/ZnAzL36k"}, {"Geheim!", "./", "dVyvrZGBy0o"},
        {"x", "zZ", "7ZiWSxfqAtU"},        {"caf\xC3\xA9", "tf", "0N7UlplzE72"},
    };
    for (const Case& c : cases) {
        char out[PW_CRYPT_SIZE];
        EXPECT_STREQ(pw_crypt(c.password, c.salt, out), c.hash) << c.password;
        EXPECT_STREQ(pw_crypt(c.password, c.salt, out), c.hash) << "again: " << c.password;
    }
}

TEST(PwCryptTest, OnlyTheFirstEightCharactersCount) {
    char a[PW_CRYPT_SIZE];
    char b[PW_CRYPT_SIZE];
    EXPECT_STREQ(pw_crypt("secret123456", "ab", a), "hv/ZnAzL36k");
    EXPECT_STREQ(pw_crypt("secret12", "ab", b), a);
    EXPECT_STRNE(pw_crypt("secret1", "ab", b), a);
}

TEST(PwCryptTest, RefusesASaltOutsideTheAlphabet) {
    char out[PW_CRYPT_SIZE];
    for (const char* salt : {"t", "tfx", "t!", "", "\xC3\xA9"})
        EXPECT_EQ(pw_crypt("password", salt, out), nullptr) << salt;
    EXPECT_EQ(pw_crypt("password", nullptr, out), nullptr);
    EXPECT_EQ(pw_crypt(nullptr, "tf", out), nullptr);
}

class PwSaltTest : public SupportFixture {};

TEST_F(PwSaltTest, SaltIsAMachineSetting) {
    EXPECT_STREQ(pw_salt(), "tf"); // no machine file
    writeMachineRegistry("\"PasswordSalt\"=\"Q7\"\n");
    EXPECT_STREQ(pw_salt(), "Q7");
    writeMachineRegistry("\"PasswordSalt\"=\"Q7x\"\n");
    EXPECT_STREQ(pw_salt(), "tf");
    writeMachineRegistry("\"PasswordSalt\"=dword:00000001\n");
    EXPECT_STREQ(pw_salt(), "tf");
}
