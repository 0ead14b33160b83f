// A program the journeys start (Xvfb, the window manager, the designer): forked with the
// test's environment plus its own variables, standard output and error appended to a log
// file, and ended when the object goes (SIGTERM, then SIGKILL if it lingers).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] with the variables (NAME=VALUE) set on top of the test's own; keepFd,
    // when not -1, stays open in the child. False when the program could not be forked.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& logPath, int keepFd = -1);

    void signal(int number) const;
    // The wait status once the program has ended within the time, else nothing.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // Ends the program (SIGTERM, SIGKILL after a grace time) and reaps it.
    void stop();

    bool running();
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};
