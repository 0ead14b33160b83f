#include "RegistryFixture.h"
#include "platform/DirectoryEntries.h"
#include "platform/Registry.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

using platform::RegistryAccess;
using platform::RegistryKey;
using platform::RegistryRoot;
using platform::RegistryValue;

namespace {

constexpr RegistryRoot kUser = RegistryRoot::CurrentUser;
constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;

std::vector<std::string> valueNames(const RegistryKey& key) {
    std::vector<std::string> names;
    for (const auto& entry : key.values())
        names.push_back(entry.name);
    return names;
}

} // namespace

class RegistryTest : public RegistryFixture {
protected:
    // Points the user root at a copy of its file, so the next read parses it afresh.
    void reloadFromCopy() {
        std::string copy = m_dir + "/copy" + std::to_string(++m_copies) + ".reg";
        writeFile(copy, readFile(m_userFile));
        m_environment.set("QUILLARD_USER_REG", copy);
    }
    int m_copies = 0;
};

TEST_F(RegistryTest, EveryValueTypeSurvivesTheFile) {
    std::vector<std::uint8_t> longBinary(300);
    for (std::size_t i = 0; i < longBinary.size(); ++i)
        longBinary[i] = static_cast<std::uint8_t>(i * 7);
    const std::vector<std::pair<std::string, RegistryValue>> cases = {
        {"Plain", RegistryValue::string("fax1.example")},
        {"Empty", RegistryValue::string("")},
        {"Quote \"and\\ backslash", RegistryValue::string("C:\\Tarn\\\"x\"\\")},
        {"Lines", RegistryValue::string(std::string("one\r\ntwo\0three\0", 15))},
        {"Utf8", RegistryValue::string("Caf\xC3\xA9")},
        {"", RegistryValue::string("the default value")},
        {"Zero", RegistryValue::dword(0)},
        {"Max", RegistryValue::dword(0xffffffffu)},
        {"Size", RegistryValue::dword(10)},
        {"NoBytes", RegistryValue::binary({})},
        {"Toolbar_Settings", RegistryValue::binary(longBinary)},
    };
    auto key = RegistryKey::create(kUser, "Software\\Tarn\\Quillard\\Settings");
    ASSERT_TRUE(key);
    for (const auto& [name, value] : cases)
        ASSERT_EQ(key->setValue(name, value), 0) << name;
    // The same values written in one go make the same file.
    const std::string oneByOne = readFile(m_userFile);
    ASSERT_EQ(key->deleteSubKey(""), EINVAL);
    ASSERT_EQ(RegistryKey::open(kUser, "Software\\Tarn\\Quillard", RegistryAccess::Full)
                  ->deleteSubKey("Settings"),
              0);
    auto batch = RegistryKey::create(kUser, "Software\\Tarn\\Quillard\\Settings");
    std::vector<platform::RegistryEntry> entries;
    for (const auto& [name, value] : cases)
        entries.push_back({name, value});
    ASSERT_EQ(batch->setValues(entries), 0);
    EXPECT_EQ(readFile(m_userFile), oneByOne);
    EXPECT_EQ(batch->setValues({{"ok", RegistryValue::dword(1)}, {"bad\n", {}}}), EINVAL);

    reloadFromCopy();
    auto reread =
        RegistryKey::open(kUser, "Software\\Tarn\\Quillard\\Settings", RegistryAccess::Read);
    ASSERT_TRUE(reread);
    for (const auto& [name, value] : cases) {
        auto got = reread->value(name);
        ASSERT_TRUE(got) << name;
        EXPECT_EQ(*got, value) << name;
    }
    EXPECT_EQ(reread->dwordValue("Size"), 10u);
    EXPECT_EQ(reread->stringValue("Plain"), "fax1.example");
    EXPECT_EQ(reread->binaryValue("Toolbar_Settings"), longBinary);
    int error = 0;
    EXPECT_FALSE(reread->dwordValue("Plain", &error));
    EXPECT_EQ(error, EINVAL);
}

TEST_F(RegistryTest, FileIsPlainRegedit4) {
    auto key = RegistryKey::create(kUser, "Software\\Tarn\\Quillard");
    ASSERT_TRUE(key);
    key->setString("HostName", "fax1");
    key->setDword("Port", 2996);
    key->setBinary("Bar", {0x00, 0x01, 0xff});
    key->createSubKey("Server Tags");
    EXPECT_EQ(readFile(m_userFile), "REGEDIT4\n"
                                    "\n"
                                    "[HKEY_CURRENT_USER\\Software]\n"
                                    "\n"
                                    "[HKEY_CURRENT_USER\\Software\\Tarn]\n"
                                    "\n"
                                    "[HKEY_CURRENT_USER\\Software\\Tarn\\Quillard]\n"
                                    "\"HostName\"=\"fax1\"\n"
                                    "\"Port\"=dword:00000bb4\n"
                                    "\"Bar\"=hex:00,01,ff\n"
                                    "\n"
                                    "[HKEY_CURRENT_USER\\Software\\Tarn\\Quillard\\Server Tags]\n"
                                    "\n");
    struct stat st;
    ASSERT_EQ(::stat(m_userFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(RegistryTest, EnumerationKeepsInsertionOrder) {
    auto key = RegistryKey::create(kUser, "Software\\Tarn\\Quillard\\Server Tags");
    ASSERT_TRUE(key);
    for (const char* name : {"stt", "arf", "npg", "fnm"})
        ASSERT_EQ(key->setString(name, "x"), 0);
    ASSERT_EQ(key->setString("ARF", "rewritten"), 0); // keeps its place and its spelling
    auto parent = RegistryKey::open(kUser, "Software\\Tarn\\Quillard", RegistryAccess::Full);
    ASSERT_TRUE(parent);
    for (const char* sub : {"Settings", "Font Mappings", "Recent File List"})
        ASSERT_TRUE(parent->createSubKey(sub));

    reloadFromCopy();
    auto tags =
        RegistryKey::open(kUser, "software\\TARN\\quillard\\server tags", RegistryAccess::Read);
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->path(), "Software\\Tarn\\Quillard\\Server Tags");
    EXPECT_EQ(valueNames(*tags), (std::vector<std::string>{"stt", "arf", "npg", "fnm"}));
    EXPECT_EQ(tags->stringValue("Arf"), "rewritten");
    EXPECT_EQ(tags->valueAt(3)->name, "fnm");
    int error = 0;
    EXPECT_FALSE(tags->valueAt(4, &error));
    EXPECT_EQ(error, ENOENT);

    parent = RegistryKey::open(kUser, "Software\\Tarn\\Quillard", RegistryAccess::Read);
    EXPECT_EQ(
        parent->subKeyNames(),
        (std::vector<std::string>{"Server Tags", "Settings", "Font Mappings", "Recent File List"}));
    EXPECT_EQ(parent->subKeyName(1), "Settings");
    EXPECT_FALSE(parent->subKeyName(4, &error));
    EXPECT_EQ(error, ENOENT);
}

TEST_F(RegistryTest, OpenCreateAndDelete) {
    int error = 0;
    EXPECT_FALSE(
        RegistryKey::open(kUser, "Software\\Ondrell\\Quillard", RegistryAccess::Full, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(RegistryKey::create(kUser, "Software\\Bad\nName", &error));
    EXPECT_EQ(error, EINVAL);

    auto settings = RegistryKey::create(kUser, "Software\\Tarn\\Quillard\\Settings");
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->setString("FontFace", "Arial"), 0);
    ASSERT_EQ(settings->setString("Italic", "0"), 0);

    auto readOnly =
        RegistryKey::open(kUser, "Software\\Tarn\\Quillard\\Settings", RegistryAccess::Read);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->setString("FontFace", "Courier"), EACCES);
    EXPECT_EQ(readOnly->deleteValue("FontFace"), EACCES);
    EXPECT_FALSE(readOnly->createSubKey("Sub", &error));
    EXPECT_EQ(error, EACCES);

    EXPECT_EQ(settings->deleteValue("FontFace"), 0);
    EXPECT_EQ(settings->deleteValue("FontFace"), ENOENT);
    EXPECT_EQ(valueNames(*settings), std::vector<std::string>{"Italic"});

    auto program = RegistryKey::open(kUser, "Software\\Tarn", RegistryAccess::Full);
    ASSERT_TRUE(program);
    EXPECT_EQ(program->deleteSubKey("Quillard"), 0); // with everything below it
    EXPECT_EQ(program->deleteSubKey("Quillard"), ENOENT);
    EXPECT_FALSE(
        RegistryKey::open(kUser, "Software\\Tarn\\Quillard\\Settings", RegistryAccess::Read));
    // A handle outlives its key, but says so.
    EXPECT_EQ(settings->setString("Bold", "1"), ENOENT);
    EXPECT_FALSE(settings->value("Italic", &error));
    EXPECT_EQ(error, ENOENT);
}

TEST_F(RegistryTest, MachineRootIsReadOnly) {
    writeFile(m_machineFile, "REGEDIT4\r\n\r\n"
                             "; written by the server installation\r\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\TARN-FAX\\FaxServer]\r\n"
                             "\"InstallDir\"=\"/opt/tarn\"\r\n"
                             "\"PasswordSalt\"=\"tf\"\r\n");
    const std::string before = readFile(m_machineFile);
    int error = 0;
    auto key = RegistryKey::open(kMachine, "Software\\TARN-FAX\\FaxServer", RegistryAccess::Read);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->stringValue("InstallDir"), "/opt/tarn");
    EXPECT_EQ(key->setString("InstallDir", "/tmp"), EACCES);
    EXPECT_FALSE(
        RegistryKey::open(kMachine, "Software\\TARN-FAX\\FaxServer", RegistryAccess::Full, &error));
    EXPECT_EQ(error, EACCES);
    EXPECT_FALSE(RegistryKey::create(kMachine, "Software\\New", &error));
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(readFile(m_machineFile), before);
}

TEST_F(RegistryTest, ChangesOfAnotherProcessAreSeen) {
    auto key = RegistryKey::create(kUser, "Software\\Tarn\\Quillard");
    ASSERT_TRUE(key);
    ASSERT_EQ(key->setString("User", "before"), 0);
    ASSERT_EQ(key->stringValue("User"), "before");
    EXPECT_EQ(inChild([&] { return key->setString("User", "after"); }), 0);
    EXPECT_EQ(key->stringValue("User"), "after");
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing) {
    auto key = RegistryKey::create(kUser, "Software\\Tarn\\Quillard\\Recent File List");
    ASSERT_TRUE(key);
    constexpr int kWriters = 3;
    constexpr int kValuesEach = 60;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0; i < kValuesEach; ++i) {
                std::string name = "w" + std::to_string(w) + "_" + std::to_string(i);
                if (key->setDword(name, static_cast<std::uint32_t>(i)) != 0)
                    ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(key->values().size(), static_cast<std::size_t>(kWriters * kValuesEach));
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(key->dwordValue("w" + std::to_string(w) + "_" + std::to_string(kValuesEach - 1)),
                  static_cast<std::uint32_t>(kValuesEach - 1));
}

TEST_F(RegistryTest, DamagedFileIsLeftUntouched) {
    struct Case {
        const char* name;
        const char* text;
        const char* where; // expected ":LINE: reason"
    };
    const Case cases[] = {
        {"no header", "[HKEY_CURRENT_USER\\Software]\n", ":1: missing REGEDIT4 header"},
        {"open section", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\n", ":3: unterminated key name"},
        {"other root", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software]\n",
         ":2: key outside HKEY_CURRENT_USER"},
        {"value first", "REGEDIT4\n\"a\"=\"b\"\n", ":2: value outside a key"},
        {"bad name", "REGEDIT4\n[HKEY_CURRENT_USER]\n\"a=1\n", ":3: bad value name"},
        {"no equals", "REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\" \"b\"\n",
         ":3: missing '=' after the value name"},
        {"bad string", "REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=\"b\n", ":3: bad string"},
        {"bad dword", "REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=dword:12345678a\n", ":3: bad dword"},
        {"bad hex", "REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=hex:01,0g\n", ":3: bad hex data"},
        {"hex over lines", "REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=hex:01,\\\n  02,zz\n",
         ":4: bad hex data"},
        {"other type", "REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=hex(7):00\n",
         ":3: unsupported value type"},
        {"bad data", "REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=42\n", ":3: bad value data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir + "/" + c.name + ".reg";
        writeFile(path, c.text);
        m_environment.set("QUILLARD_USER_REG", path);
        int error = 0;
        EXPECT_FALSE(RegistryKey::open(kUser, "Software", RegistryAccess::Read, &error));
        auto root = RegistryKey::open(kUser, "", RegistryAccess::Full);
        ASSERT_TRUE(root); // the program runs on an empty registry
        EXPECT_TRUE(root->values().empty());
        EXPECT_EQ(RegistryKey::loadError(kUser), path + c.where) << RegistryKey::loadError(kUser);
        EXPECT_EQ(root->setString("a", "b"), EBADMSG);
        EXPECT_FALSE(RegistryKey::create(kUser, "Software\\Tarn", &error));
        EXPECT_EQ(error, EBADMSG);
        EXPECT_EQ(readFile(path), c.text);
    }
}

TEST_F(RegistryTest, DamagedFileIsReportedOncePerVersion) {
    writeFile(m_userFile, "REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=42\n");
    const auto reportsOf = [](const auto& body) {
        ::testing::internal::CaptureStderr();
        body();
        return ::testing::internal::GetCapturedStderr();
    };
    const std::string report = "quillard: " + m_userFile +
                               ":3: bad value data; the registry file is left as it is, "
                               "defaults apply\n";
    EXPECT_EQ(reportsOf([] {
                  RegistryKey::open(kUser, "Software", RegistryAccess::Read);
                  RegistryKey::open(kUser, "", RegistryAccess::Full)->setString("a", "b");
                  RegistryKey::open(kUser, "Software", RegistryAccess::Read);
              }),
              report);
    writeFile(m_userFile, "REGEDIT4\n\n[HKEY_CURRENT_USER]\n\"a\"=42\n"); // another version
    EXPECT_EQ(reportsOf([] { RegistryKey::open(kUser, "Software", RegistryAccess::Read); }),
              "quillard: " + m_userFile +
                  ":4: bad value data; the registry file is left as it is, defaults apply\n");
}

TEST_F(RegistryTest, FailedWriteKeepsTheOldFileWhole) {
    auto key = RegistryKey::create(kUser, "Software\\Tarn\\Quillard");
    ASSERT_TRUE(key);
    ASSERT_EQ(key->setString("HostName", "fax1"), 0);
    const std::string before = readFile(m_userFile);
    // A file size limit makes the new file's write fail halfway.
    EXPECT_EQ(inChild([&] {
                  std::signal(SIGXFSZ, SIG_IGN);
                  const rlimit limit{200, 200};
                  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                      return 2;
                  return key->setBinary("Toolbar_Settings", std::vector<std::uint8_t>(400)) == EFBIG
                             ? 0
                             : 1;
              }),
              0);
    EXPECT_EQ(readFile(m_userFile), before);
    std::vector<std::string> left;
    platform::forEachDirectoryEntry(
        m_dir.c_str(),
        [&](const char* name) {
            left.emplace_back(name);
            return 0;
        },
        [](platform::DirectoryStep, int code) { return code; });
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"user.reg", "user.reg.lock"})); // no temporary file
    EXPECT_EQ(key->stringValue("HostName"), "fax1");
}

TEST_F(RegistryTest, FilePathsFollowTheEnvironment) {
    struct Case {
        const char* userReg;
        const char* configHome;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/x/u.reg", "/cfg", "/home/a", "/x/u.reg"},
        {nullptr, "/cfg", "/home/a", "/cfg/quillard/user.reg"},
        {nullptr, "relative", "/home/a", "/home/a/.config/quillard/user.reg"},
        {"", "", "/home/a", "/home/a/.config/quillard/user.reg"},
    };
    for (const Case& c : cases) {
        m_environment.set("QUILLARD_USER_REG", c.userReg);
        m_environment.set("XDG_CONFIG_HOME", c.configHome);
        m_environment.set("HOME", c.home);
        EXPECT_EQ(platform::registryFilePath(kUser), c.expected);
    }
    m_environment.unset("QUILLARD_MACHINE_REG");
    EXPECT_EQ(platform::registryFilePath(kMachine), "/etc/quillard/machine.reg");

    // The user file's folders are made on the first write.
    m_environment.set("XDG_CONFIG_HOME", m_dir + "/config");
    m_environment.unset("QUILLARD_USER_REG");
    ASSERT_TRUE(RegistryKey::create(kUser, "Software"));
    struct stat st;
    EXPECT_EQ(::stat((m_dir + "/config/quillard/user.reg").c_str(), &st), 0);
}
