// The registry tests' fixture: a scratch registry, and a child process for what must not
// touch the test program itself (resource limits, a crash halfway through a write).
#pragma once

#include "support/ScratchRegistry.h"

#include <sys/wait.h>
#include <unistd.h>

class RegistryFixture : public ScratchRegistryTest {
protected:
    // Runs body in a child process; its exit status.
    template <typename Body> static int inChild(Body body) {
        pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(body());
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
    }
};
