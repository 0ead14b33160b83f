// A scratch directory for the support tests, with the registry files inside it and every
// environment variable the support functions read cleared. Values the library remembers
// once per process (install and temporary directories, the allocator's switches) are
// tested in a fresh copy of the test program: inFreshProcess runs a body there (gtest's
// re-executing death test style); the copy shares the scratch directory, so the test
// reads back what the body wrote.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

class SupportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (const char* inherited = std::getenv(kScratchVariable)) {
            dir_ = inherited;
        } else {
            char templ[] = "/tmp/quillard-support-XXXXXX";
            ASSERT_NE(::mkdtemp(templ), nullptr);
            dir_ = templ;
            ::setenv(kScratchVariable, dir_.c_str(), 1);
        }
        for (const char* name : kClearedVariables)
            save(name);
        for (char** entry = environ; *entry; ++entry)
            if (std::string(*entry).rfind("V_MALLOC_", 0) == 0)
                saved_.emplace_back(std::string(*entry).substr(0, std::string(*entry).find('=')),
                                    std::string(*entry).substr(std::string(*entry).find('=') + 1));
        for (const auto& [name, value] : saved_)
            ::unsetenv(name.c_str());
        ::setenv("QUILLARD_USER_REG", (dir_ + "/user.reg").c_str(), 1);
        ::setenv("QUILLARD_MACHINE_REG", (dir_ + "/machine.reg").c_str(), 1);
    }

    void TearDown() override {
        for (const char* name : kClearedVariables)
            ::unsetenv(name);
        for (const auto& [name, value] : saved_)
            ::setenv(name.c_str(), value.c_str(), 1);
        ::unsetenv(kScratchVariable);
        std::string command = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    // Runs body in a fresh copy of the program; its exit status must be status.
    static void inFreshProcess(const std::function<void()>& body, int status = 0) {
        EXPECT_EXIT(
            {
                body();
                std::fflush(nullptr);
                ::_exit(0);
            },
            ::testing::ExitedWithCode(status), "");
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    static std::string readFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void writeFile(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    void writeMachineRegistry(const std::string& values) {
        writeFile(path("machine.reg"),
                  "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\TARN-FAX\\FaxServer]\n" + values);
    }

    std::string dir_;

private:
    static constexpr const char* kScratchVariable = "QUILLARD_SUPPORT_SCRATCH";
    static constexpr const char* kClearedVariables[] = {
        "QUILLARD_USER_REG", "QUILLARD_MACHINE_REG", "VUZUVIR",     "TARNTEMP", "TMP", "TEMP",
        "SystemDrive",       "TARN_DEBUG_TRACE",     "V_NO_THREADS"};

    void save(const char* name) {
        if (const char* value = std::getenv(name))
            saved_.emplace_back(name, value);
    }

    std::vector<std::pair<std::string, std::string>> saved_;
};
