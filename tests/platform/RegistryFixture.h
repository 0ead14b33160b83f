// A scratch directory holding the registry files of one test, pointed to by
// QUILLARD_USER_REG and QUILLARD_MACHINE_REG for the test's duration.
#pragma once

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/quillard-reg-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        dir_ = templ;
        userFile_ = dir_ + "/user.reg";
        machineFile_ = dir_ + "/machine.reg";
        ::setenv("QUILLARD_USER_REG", userFile_.c_str(), 1);
        ::setenv("QUILLARD_MACHINE_REG", machineFile_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("QUILLARD_USER_REG");
        ::unsetenv("QUILLARD_MACHINE_REG");
        std::string command = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void writeFile(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    // Runs body in a child process; its exit status.
    template <typename Body> static int inChild(Body body) {
        pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(body());
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
    }

    std::string dir_;
    std::string userFile_;
    std::string machineFile_;
};
