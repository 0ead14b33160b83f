// The scratch registry of one test: a fresh folder holding the user and machine registry
// files, pointed to by QUILLARD_USER_REG and QUILLARD_MACHINE_REG while the test runs. The
// variables are put back and the folder removed when the test ends. The platform, client,
// model and app tests all start from it.
#pragma once

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

class ScratchRegistryTest : public ::testing::Test {
protected:
    // existing: a folder to adopt instead of a fresh one (a re-executed copy of the
    // program sharing its parent's); an adopted folder is left for its maker to remove.
    explicit ScratchRegistryTest(const std::string& existing = {})
        : m_dir(existing.empty() ? makeScratchFolder("quillard-test") : existing),
          m_userFile(m_dir + "/user.reg"), m_machineFile(m_dir + "/machine.reg"),
          m_ownsDir(existing.empty()) {
        m_environment.set("QUILLARD_USER_REG", m_userFile);
        m_environment.set("QUILLARD_MACHINE_REG", m_machineFile);
    }
    ~ScratchRegistryTest() override {
        m_environment.restore();
        std::error_code ignored;
        if (m_ownsDir)
            std::filesystem::remove_all(m_dir, ignored);
    }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    static std::string readFile(const std::string& file) { return readTestFile(file); }
    static void writeFile(const std::string& file, const std::string& text) {
        writeTestFile(file, text);
    }
    // The machine root is read-only to the program; tests write its file directly.
    void writeMachineRegistry(const std::string& regedit4Body) const {
        writeFile(m_machineFile, "REGEDIT4\n\n" + regedit4Body);
    }

    ScopedEnvironment m_environment; // what else a test changes goes through it too
    const std::string m_dir;
    const std::string m_userFile;
    const std::string m_machineFile;

private:
    const bool m_ownsDir;
};
