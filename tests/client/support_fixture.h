// The support tests' fixture: a scratch registry with every environment variable the
// support functions read cleared. Values the library remembers once per process (install
// and temporary directories, the allocator's switches) are tested in a fresh copy of the
// test program: inFreshProcess runs a body there (gtest's re-executing death test style);
// the copy adopts the scratch folder, so the test reads back what the body wrote.
#pragma once

#include "support/ScratchRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class SupportFixture : public ScratchRegistryTest {
protected:
    SupportFixture() : ScratchRegistryTest(inheritedFolder()) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        m_environment.set(kScratchVariable, m_dir);
        for (const char* name : kClearedVariables)
            m_environment.unset(name);
        std::vector<std::string> allocatorSwitches;
        for (char** entry = environ; *entry; ++entry) {
            const std::string setting = *entry;
            if (setting.rfind("V_MALLOC_", 0) == 0)
                allocatorSwitches.push_back(setting.substr(0, setting.find('=')));
        }
        for (const std::string& name : allocatorSwitches)
            m_environment.unset(name.c_str());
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

    void writeMachineRegistry(const std::string& values) const {
        ScratchRegistryTest::writeMachineRegistry(
            "[HKEY_LOCAL_MACHINE\\Software\\TARN-FAX\\FaxServer]\n" + values);
    }

private:
    static constexpr const char* kScratchVariable = "QUILLARD_SUPPORT_SCRATCH";
    static constexpr const char* kClearedVariables[] = {
        "VUZUVIR", "TARNTEMP", "TMP", "TEMP", "SystemDrive", "TARN_DEBUG_TRACE", "V_NO_THREADS"};

    static std::string inheritedFolder() {
        const char* inherited = std::getenv(kScratchVariable);
        return inherited ? inherited : "";
    }
};
