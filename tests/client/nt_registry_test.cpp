/*
 * Checks the C registry calls by what they return, what they leave in the caller's buffer and
 * length, and the trace lines they write. Tracing is switched on for the whole fixture, and traced
 * runs a body while catching standard error, so a test can compare the lines exactly. Keys are
 * opened from a null-terminated array of path parts and closed by the test. The first argument of
 * the open call selects read-only access with 1 and full access with 0.
 */
#include "client/nt_registry.h"
#include "support_fixture.h"

#include <cerrno>
#include <cstring>
#include <regex>

using platform::RegistryRoot;

class NtRegistryTest : public SupportFixture {
protected:
    void SetUp() override {
        SupportFixture::SetUp();
        ::setenv("TARN_DEBUG_TRACE", "1", 1);
    }
    // The trace lines written while body runs, without their thread prefix.
    template <typename Body> std::string traced(Body body) {
        ::testing::internal::CaptureStderr();
        body();
        std::string raw = ::testing::internal::GetCapturedStderr();
        return std::regex_replace(raw, std::regex("T *[0-9]+: "), "");
    }
};

TEST_F(NtRegistryTest, ReadOnlyOpenJoinsTheParts) {
    writeMachineRegistry("\"InstallDir\"=\"/opt/tarn\"\n\"Level\"=dword:01020304\n"
                         "\"Blob\"=hex:de,ad\n");
    const char* const parts[] = {"Software", "TARN-FAX\\FaxServer", nullptr};
    nt_registry_key* key = nullptr;
    EXPECT_EQ(traced([&] { key = nt_registry_open_key(1, RegistryRoot::LocalMachine, parts); }),
              "nt_registry_open_key: open R/O \"Software\\TARN-FAX\\FaxServer\"\r\n"
              "nt_registry_open_key: OK\r\n");
    ASSERT_NE(key, nullptr);

    char buffer[64];
    // The length goes in as the buffer's size and comes out as the bytes used, so it is set again
    // before each later read.
    std::size_t length = sizeof buffer;
    void* got = nullptr;
    // Value names match whatever their case: installdir finds InstallDir.
    EXPECT_EQ(traced([&] { got = nt_registry_get_value(key, "installdir", buffer, &length); }),
              "nt_registry_get_value: get \"installdir\"\r\nnt_registry_get_value: OK\r\n");
    EXPECT_EQ(got, buffer);
    EXPECT_EQ(length, 10u); // with its zero byte
    EXPECT_STREQ(buffer, "/opt/tarn");

    length = sizeof buffer;
    ASSERT_EQ(nt_registry_get_value(key, "Level", buffer, &length), buffer);
    EXPECT_EQ(length, 4u);
    // The dword arrives with its lowest byte first, so 01020304 becomes 04 03 02 01.
    EXPECT_EQ(std::memcmp(buffer, "\x04\x03\x02\x01", 4), 0);
    length = sizeof buffer;
    ASSERT_EQ(nt_registry_get_value(key, "Blob", buffer, &length), buffer);
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(std::memcmp(buffer, "\xde\xad", 2), 0);

    // Five bytes cannot hold the ten of "/opt/tarn" and its zero byte, so the call returns null
    // and reports the size needed.
    length = 5;
    EXPECT_EQ(traced([&] { got = nt_registry_get_value(key, "InstallDir", buffer, &length); }),
              "nt_registry_get_value: get \"InstallDir\"\r\n"
              "nt_registry_get_value: error " +
                  std::to_string(ERANGE) + "\r\n");
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(length, 10u); // what it needs

    length = sizeof buffer;
    EXPECT_EQ(nt_registry_get_value(key, "Missing", buffer, &length), nullptr);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(traced([&] { EXPECT_EQ(nt_registry_close_key(key), 0); }),
              "nt_registry_close_key\r\n");
}

TEST_F(NtRegistryTest, FullAccessOpenCreatesEachPrefix) {
    // Three parts give three opens, each path one part longer than the last, so that a missing
    // parent exists before its child is created.
    const char* const parts[] = {"Software", "Tarn", "Quillard", nullptr};
    nt_registry_key* key = nullptr;
    EXPECT_EQ(traced([&] { key = nt_registry_open_key(0, RegistryRoot::CurrentUser, parts); }),
              "nt_registry_open_key: open \"Software\"\r\nnt_registry_open_key: OK\r\n"
              "nt_registry_open_key: open \"Software\\Tarn\"\r\nnt_registry_open_key: OK\r\n"
              "nt_registry_open_key: open \"Software\\Tarn\\Quillard\"\r\n"
              "nt_registry_open_key: OK\r\n");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(nt_registry_close_key(key), 0);
    EXPECT_TRUE(platform::RegistryKey::open(RegistryRoot::CurrentUser, "Software\\Tarn\\Quillard",
                                            platform::RegistryAccess::Read));
}

TEST_F(NtRegistryTest, FailuresGiveNullAndTheErrorCode) {
    // One part may hold a backslash; the trace shows it opened as a whole. Read-only access
    // creates nothing, so the missing key gives ENOENT, while full access under the machine root
    // is refused with EACCES.
    const char* const missing[] = {"Software\\Nobody", nullptr};
    const char* const none[] = {nullptr};
    nt_registry_key* key = nullptr;
    EXPECT_EQ(traced([&] { key = nt_registry_open_key(1, RegistryRoot::CurrentUser, missing); }),
              "nt_registry_open_key: open R/O \"Software\\Nobody\"\r\n"
              "nt_registry_open_key: error " +
                  std::to_string(ENOENT) + "\r\n");
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(traced([&] { key = nt_registry_open_key(0, RegistryRoot::LocalMachine, missing); }),
              "nt_registry_open_key: open \"Software\\Nobody\"\r\n"
              "nt_registry_open_key: error " +
                  std::to_string(EACCES) + "\r\n");
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(traced([&] { key = nt_registry_open_key(1, RegistryRoot::CurrentUser, none); }),
              "nt_registry_open_key: no key\r\n");
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(nt_registry_close_key(nullptr), -1);
}
