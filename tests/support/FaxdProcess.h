// A tarn-faxd of a test's own: a scratch data directory, accounts added through the
// server's own --add-user, an ephemeral loopback port, and the process stopped (SIGTERM)
// when the object goes. Header-only, for every test program that needs a real server.
#pragma once

#include "support/ScratchFolder.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#ifndef QUILLARD_BINARY_DIR
#error "tests need QUILLARD_BINARY_DIR"
#endif

class FaxdProcess {
public:
    struct Account {
        std::string clientId;
        std::string password; // empty: no password
        bool admin = false;
    };

    // Lays out a data directory below a fresh scratch folder and adds the accounts.
    explicit FaxdProcess(const std::vector<Account>& accounts = {{"demo", "demo", false}}) {
        m_root = makeScratchFolder("faxd-test");
        m_dataDir = m_root + "/data";
        for (const Account& account : accounts)
            addUser(account);
    }

    ~FaxdProcess() {
        stop();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    FaxdProcess(const FaxdProcess&) = delete;
    FaxdProcess& operator=(const FaxdProcess&) = delete;

    static std::string binary() { return QUILLARD_BINARY_DIR "/server/tarn-faxd"; }

    // Serves dir instead of the scratch folder's "data"; set before any account is added.
    void setDataDir(std::string dir) { m_dataDir = std::move(dir); }

    // The server started next may open at most count descriptors (0: the test's own limit).
    void setDescriptorLimit(rlim_t count) { m_descriptorLimit = count; }

    // Adds or replaces an account; the server reads the password from standard input.
    void addUser(const Account& account) {
        std::string command = binary() + " --data '" + m_dataDir + "' --add-user '" +
                              account.clientId + "'" + (account.admin ? " --admin" : "") +
                              (account.password.empty() ? " --no-password" : "") + " > /dev/null";
        FILE* pipe = ::popen(command.c_str(), "w");
        if (!pipe)
            return;
        std::fprintf(pipe, "%s\n", account.password.c_str());
        m_lastStatus = ::pclose(pipe);
    }

    // Starts serving with the extra options (such as "--fault", "drop@1"); true once the
    // server listens, which it says by writing its port into a pipe.
    bool start(const std::vector<std::string>& options = {}) {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return false;
        std::vector<std::string> args = {binary(),
                                         "--data",
                                         m_dataDir,
                                         "--listen",
                                         "127.0.0.1:0",
                                         "--ready-fd",
                                         std::to_string(ready[1])};
        args.insert(args.end(), options.begin(), options.end());
        m_pid = ::fork();
        if (m_pid == 0) {
            // The write end, and only it, goes over to the server.
            ::fcntl(ready[1], F_SETFD, 0);
            std::string log = m_root + "/faxd.log";
            std::freopen(log.c_str(), "a", stderr);
            if (m_descriptorLimit > 0) {
                const rlimit limit{m_descriptorLimit, m_descriptorLimit};
                if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
                    ::_exit(126);
            }
            std::vector<char*> argv;
            for (std::string& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(ready[1]);
        m_port = readPort(ready[0]);
        ::close(ready[0]);
        if (m_port > 0)
            return true;
        // It ended, or never said it listens within the limit.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
        return false;
    }

    // Stops the server with the signal and waits for it; its exit status (-1 when it was
    // not running).
    int stop(int signal = SIGTERM) {
        if (m_pid <= 0)
            return -1;
        ::kill(m_pid, signal);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

    int port() const { return m_port; }
    pid_t pid() const { return m_pid; }
    const std::string& dataDir() const { return m_dataDir; }
    const std::string& scratchRoot() const { return m_root; }
    int lastAdminStatus() const { return m_lastStatus; }
    std::string log() const {
        std::ifstream in(m_root + "/faxd.log");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Waits until the log holds text (at most 10 s); true when it came.
    bool waitForLog(const std::string& text) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (log().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            ::usleep(10 * 1000);
        }
        return true;
    }

private:
    // The port the server wrote before closing the pipe, or 0 when it closed it without
    // one (it failed to start) or said nothing for 10 s.
    static int readPort(int fd) {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd readable{fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&readable, 1, int(left.count())) <= 0)
                return 0;
            char bytes[16];
            const ssize_t n = ::read(fd, bytes, sizeof bytes);
            if (n <= 0)
                return text.empty() ? 0 : std::atoi(text.c_str());
            text.append(bytes, std::size_t(n));
        }
    }

    std::string m_root;
    std::string m_dataDir;
    pid_t m_pid = -1;
    int m_port = 0;
    int m_lastStatus = -1;
    rlim_t m_descriptorLimit = 0;
};
