/*
 * Checks how the install and temporary directories are chosen from environment variables, the
 * registry and the file system. A test first sets variables and registry values, then runs the
 * lookups in a fresh process, so answers found earlier in the test process cannot take part. The
 * results go to a file in the test's folder as "install|temp", which the test reads back and
 * compares. Settings must therefore be in place before recordDirectories is called.
 */
#include "client/dbg.h"
#include "client/env.h"
#include "support_fixture.h"

#include <regex>
#include <sys/stat.h>

namespace {

bool isDirectory(const std::string& dir) {
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

class EnvTest : public SupportFixture {
protected:
    // Records what a fresh process answers, for the test to read back.
    void recordDirectories() {
        const std::string out = path("answer");
        inFreshProcess([out] {
            const char* install = env_install_dir();
            const char* temp = env_temp_dir();
            // A null install directory is spelled "(none)" because a std::string cannot be built
            // from null.
            writeFile(out, std::string(install ? install : "(none)") + "|" + temp);
        });
    }
    std::string answer() { return readFile(path("answer")); }
};

TEST_F(EnvTest, InstallDirComesFromTheEnvironmentThenTheMachineRegistry) {
    writeMachineRegistry("\"InstallDir\"=\"/opt/tarn-fax\"\n");
    ::setenv("TMP", m_dir.c_str(), 1);
    ::setenv("VUZUVIR", "/srv/tarn", 1);
    recordDirectories();
    EXPECT_EQ(answer(), "/srv/tarn|" + m_dir);

    ::setenv("VUZUVIR", "", 1); // empty counts as unset
    recordDirectories();
    EXPECT_EQ(answer(), "/opt/tarn-fax|" + m_dir);

    writeMachineRegistry("\"InstallDir\"=\"\"\n");
    recordDirectories();
    EXPECT_EQ(answer(), "(none)|" + m_dir);
}

TEST_F(EnvTest, InstallDirFromTheRegistryHoldsAtMost256Bytes) {
    ::setenv("TMP", m_dir.c_str(), 1);
    // One slash and 254 letters make 255 characters, 256 with the zero byte; one more letter below
    // gives 257, and the value is then dropped whole, not cut.
    const std::string longest = "/" + std::string(254, 'd'); // 256 bytes with its zero byte
    writeMachineRegistry("\"InstallDir\"=\"" + longest + "\"\n");
    recordDirectories();
    EXPECT_EQ(answer(), longest + "|" + m_dir);

    writeMachineRegistry("\"InstallDir\"=\"" + longest + "d\"\n");
    recordDirectories();
    EXPECT_EQ(answer(), "(none)|" + m_dir);
}

TEST_F(EnvTest, TempDirFollowsTheFiveRulesInOrder) {
    const std::string install = path("install");
    const std::string spool = install + "/spool/temp";
    struct Case {
        const char* name;
        bool tarnTemp, spoolExists, tmp, temp;
        std::string expected;
    };
    // Each row after the first takes away the source that answered in the row before and leaves
    // the lower ones set, so a wrong order shows as a wrong path.
    const Case cases[] = {
        {"TARNTEMP first", true, true, true, true, path("tarntemp")},
        {"spool temp of the install dir", false, true, true, true, spool},
        {"TMP when spool temp is missing", false, false, true, true, path("tmp")},
        {"TEMP next", false, false, false, true, path("temp")},
        {"then /tmp", false, false, false, false, "/tmp"},
    };
    ::setenv("VUZUVIR", install.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh install directory keeps the spool/temp of an earlier row from answering for a
        // later one.
        std::system(("rm -rf '" + install + "' && mkdir -p '" + install + "'").c_str());
        if (c.spoolExists)
            std::system(("mkdir -p '" + spool + "'").c_str());
        auto set = [](const char* name, bool on, const std::string& value) {
            on ? ::setenv(name, value.c_str(), 1) : ::unsetenv(name);
        };
        set("TARNTEMP", c.tarnTemp, path("tarntemp"));
        set("TMP", c.tmp, path("tmp"));
        set("TEMP", c.temp, path("temp"));
        recordDirectories();
        EXPECT_EQ(answer(), install + "|" + c.expected);
    }
}

TEST_F(EnvTest, MissingTempDirIsCreatedOneLevel) {
    ::setenv("TARNTEMP", path("new").c_str(), 1);
    recordDirectories();
    EXPECT_EQ(answer(), "(none)|" + path("new"));
    EXPECT_TRUE(isDirectory(path("new")));

    // Two missing levels cannot be made; the directory is still the answer.
    ::setenv("TARNTEMP", path("a/b").c_str(), 1);
    recordDirectories();
    EXPECT_EQ(answer(), "(none)|" + path("a/b"));
    EXPECT_FALSE(isDirectory(path("a")));
}

TEST_F(EnvTest, InstallDirLookupKeepsTheTraceQuiet) {
    writeMachineRegistry("\"InstallDir\"=\"/opt/tarn-fax\"\n");
    ::setenv("TARN_DEBUG_TRACE", "1", 1);
    const std::string out = path("trace");
    inFreshProcess([out] {
        ::testing::internal::CaptureStderr();
        const char* install = env_install_dir();
        dbg_trace("after %s", install);
        writeFile(out, ::testing::internal::GetCapturedStderr());
    });
    // The thread number changes from run to run, so it is stripped. An exact match shows that the
    // lookup traced nothing while the later line still came through.
    EXPECT_EQ(std::regex_replace(readFile(out), std::regex("T *[0-9]+: "), ""),
              "after /opt/tarn-fax\r\n");
}
