#include "app/QuillardCommandLineInfo.h"
#include "app/session/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, PasswordsAreWipedFromTheArgumentMemory) {
    // Writable arrays, not pointers to literals, because the wipe changes the characters in place.
    char program[] = "quillard", file[] = "File=Sales", password[] = "-Password=secret",
         clientId[] = "ClientId=bob";
    char* argv[] = {program, file, password, clientId, nullptr};
    CQuillardCommandLineInfo::WipePasswords(4, argv);
    EXPECT_STREQ(password, "-Password=");
    // STREQ stops at the first zero byte and would miss leftovers behind it. This compares all 17
    // bytes: 10 for "-Password=", 6 for the wiped "secret" and the terminator. The explicit length
    // keeps the zeros in the expected string.
    EXPECT_EQ(std::string(password, sizeof password), std::string("-Password=\0\0\0\0\0\0\0", 17));
    EXPECT_STREQ(file, "File=Sales");
    EXPECT_STREQ(clientId, "ClientId=bob");
}

TEST(CommandLine, KeysAreFoundAnywhereAndCaseSensitively) {
    const struct {
        const char* name;
        QStringList arguments;
        // True once File, ClientId and Password have been given; Server is optional. A key with
        // nothing after it still counts, as "Password=" in the first case shows.
        bool complete;
        bool hasServer;
        const char* file;
        const char* server;
        const char* clientId;
        const char* password; // expected plain password behind the hash
    } cases[] = {
        {"three keys, empty password",
         {"/File=Sales", "ClientId=bob", "Password="},
         true,
         false,
         "Sales",
         "",
         "bob",
         ""},
        {"all four",
         {"-Server=fax1", "File=Sales", "ClientId=bob", "Password=secret"},
         true,
         true,
         "Sales",
         "fax1",
         "bob",
         "secret"},
        {"no client id", {"File=Sales", "Server=fax1"}, false, true, "Sales", "fax1", "", ""},
        {"key inside the argument",
         {"xFile=abc", "ClientId=a", "Password=p"},
         true,
         false,
         "abc",
         "",
         "a",
         "p"},
        {"lower-case key",
         {"file=abc", "ClientId=a", "Password=p"},
         false,
         false,
         "",
         "",
         "a",
         "p"},
        {"later value wins",
         {"File=one", "File=two", "ClientId=a", "Password=p"},
         true,
         false,
         "two",
         "",
         "a",
         "p"},
        {"first key of an argument only",
         {"File=Server=x", "ClientId=a", "Password=p"},
         true,
         false,
         "Server=x",
         "",
         "a",
         "p"},
        {"File before Server in one argument",
         {"Server=File=y", "ClientId=a", "Password=p"},
         true,
         false,
         "y",
         "",
         "a",
         "p"},
        {"one leading switch mark only",
         {"//File=z", "ClientId=a", "Password=p"},
         true,
         false,
         "z",
         "",
         "a",
         "p"},
        {"unknown switches ignored", {"-p", "/dde", "Other=1"}, false, false, "", "", "", ""},
    };
    for (const auto& c : cases) {
        CQuillardCommandLineInfo info;
        info.Parse(c.arguments);
        EXPECT_EQ(info.IsComplete(), c.complete) << c.name;
        EXPECT_EQ(info.HasServer(), c.hasServer) << c.name;
        EXPECT_EQ(info.File().toStdString(), c.file) << c.name;
        EXPECT_EQ(info.Server().toStdString(), c.server) << c.name;
        EXPECT_EQ(info.ClientId().toStdString(), c.clientId) << c.name;
        // A missing password and an empty one both hash to the empty string, so IsComplete is what
        // tells them apart.
        EXPECT_EQ(info.PasswordHash(), HashPassword(QString::fromUtf8(c.password))) << c.name;
    }
}

// Expected hashes computed with Perl's crypt() over the code page bytes, salt "tf".
TEST(PasswordHash, TheFirstEightCharactersAreCodePageBytes) {
    // In UTF-8 the four umlauts alone would fill eight bytes, and this password would hash like
    // the next one. As single code page bytes they leave room for "abcd" and "wxyz", so the two
    // hashes differ.
    EXPECT_EQ(HashPassword(QStringLiteral("\u00E4\u00E4\u00E4\u00E4abcd")), "nxs8cxqXE.Q");
    EXPECT_EQ(HashPassword(QStringLiteral("\u00E4\u00E4\u00E4\u00E4wxyz")), "aKx2yzciaYc");
    EXPECT_EQ(HashPassword(QStringLiteral("Soci\u00E9t\u00E9")), "vb1AIYjIRSE");
    EXPECT_EQ(HashPassword(QStringLiteral("\u0100bc")), "") << "outside the code page";
}

TEST(CommandLine, ValuesThatCannotBeUsedAreNamed) {
    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {
        {"user id with a folder", {QStringLiteral("ClientId=../../../evil")}},
        {"user id with a backslash", {QStringLiteral("ClientId=a\\b")}},
        {"password outside the code page", {QStringLiteral("Password=\u0100")}},
        {"server outside the code page", {QStringLiteral("Server=\u4E2D")}},
    };
    for (const auto& c : cases) {
        CQuillardCommandLineInfo info;
        info.Parse(c.arguments);
        EXPECT_FALSE(info.Problem().isEmpty()) << c.name;
    }
    // The accepted counterpart: an accented letter is no problem as long as the code page has it.
    CQuillardCommandLineInfo fine;
    fine.Parse({QStringLiteral("ClientId=Soci\u00E9t\u00E9"), QStringLiteral("Password=x"),
                QStringLiteral("File=a"), QStringLiteral("Server=fax1")});
    EXPECT_TRUE(fine.Problem().isEmpty());
}

TEST(PasswordHash, ElevenCharactersOfTheFirstEight) {
    const std::string hash = HashPassword(QStringLiteral("password"));
    // Traditional crypt() returns 13 characters, the two of the salt first; the hash is the 11
    // after them.
    EXPECT_EQ(hash.size(), 11u);
    EXPECT_EQ(HashPassword(QStringLiteral("password")), hash);
    EXPECT_EQ(HashPassword(QStringLiteral("password-and-more")), hash);
    // Differs in the eighth character, the last one that counts.
    EXPECT_NE(HashPassword(QStringLiteral("passwore")), hash);
    EXPECT_EQ(HashPassword(QString()), "");
    for (char c : hash)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '/') << hash;
}

} // namespace
