/*
 * Forks and executes a program, then follows it by polling until its wait status is known.
 * waitForExit is the one place that reaps the child; it stores the status in m_status, and running
 * and stop both go through it. A later call is answered from the stored status, because a child
 * can be reaped only once.
 */
#include "e2e/ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr auto kPollStep = std::chrono::milliseconds(10);
constexpr auto kStopGrace = std::chrono::seconds(5);

std::vector<std::string> mergedEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable(*entry);
        // The name keeps its equals sign, so an override of HOME= replaces HOME=/root but leaves
        // HOMEPAGE=x alone.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        bool overridden = false;
        for (const std::string& o : overrides)
            overridden = overridden || o.compare(0, name.size(), name) == 0;
        if (!overridden)
            merged.push_back(variable);
    }
    merged.insert(merged.end(), overrides.begin(), overrides.end());
    return merged;
}

// The pointers lead into the given strings, which must stay alive and unchanged until execve. The
// closing null marks the end of the list, as execve requires.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

ChildProcess::~ChildProcess() {
    stop();
}

bool ChildProcess::start(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment, const std::string& logPath,
                         int keepFd) {
    // Everything the child needs is built before the fork: only async-signal-safe calls
    // may follow it in a threaded test program.
    std::vector<std::string> args = argv;
    std::vector<std::string> env = mergedEnvironment(environment);
    std::vector<char*> argp = pointers(args);
    std::vector<char*> envp = pointers(env);
    const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Forgets the status of an earlier run, which waitForExit would otherwise return at once for
    // the new child.
    m_status.reset();
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        // The flag is cleared in the child only, so the parent's descriptor still closes on exec
        // in other children.
        if (keepFd >= 0)
            ::fcntl(keepFd, F_SETFD, 0);
        // A process group of its own, so that a signal the test sends reaches nothing else;
        // and no program outlives a test program that dies.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::execve(argp[0], argp.data(), envp.data());
        ::_exit(127);
    }
    ::close(log);
    ::close(devNull);
    // True means only that the fork worked. A program that cannot be executed shows up later as
    // exit status 127.
    return m_pid > 0;
}

// Before a start m_pid is -1, and kill with -1 would signal every process the user may reach.
void ChildProcess::signal(int number) const {
    if (m_pid > 0)
        ::kill(m_pid, number);
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!m_status && m_pid > 0) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_status = status;
            break;
        }
        // Checked after waitpid, so a timeout of zero still looks once; running depends on that.
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kPollStep);
    }
    return m_status;
}

bool ChildProcess::running() {
    return m_pid > 0 && !waitForExit(std::chrono::milliseconds(0));
}

void ChildProcess::stop() {
    if (!running())
        return;
    signal(SIGTERM);
    if (!waitForExit(kStopGrace)) {
        signal(SIGKILL);
        // SIGKILL cannot be caught or ignored, so the hour is just an upper bound and the wait
        // normally ends at once.
        waitForExit(std::chrono::hours(1));
    }
}
