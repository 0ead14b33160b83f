/*
 * Runs the built program as a child process in the scratch environment and judges it from outside:
 * by its exit status, by what it leaves in the registry and the data directory, and by one line it
 * writes on a pipe. A test stores any settings it needs, spawns the program and ends it with
 * SIGTERM once /proc shows a handler in place. Settings are read back after the child has been
 * reaped, so its exit handling is over by then.
 */
#include "AppTestEnvironment.h"
#include "app/session/PasswordHash.h"
#include "support/FaxdProcess.h"

#include <QFileInfo>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string kTarn = "Software\\Tarn\\Quillard";

// The real program, run headless in the scratch world and ended with SIGTERM, which it
// takes as a request to quit through its exit handling.
class Program : public AppTestEnvironment {
protected:
    // Until the program has installed its handler (or 30 seconds have passed), so that
    // the signal never meets the default action.
    static void WaitUntilCatching(pid_t pid, int signal) {
        // The SigCgt line is a hexadecimal mask of the caught signals, with signal n at bit n - 1.
        // For SIGTERM, 15, the mask is shifted right by 14, so a mask of 4000 gives 1 and ends the
        // wait. After 3000 rounds of 10 ms the method returns all the same and the caller sends
        // its signal regardless.
        const std::string status = "/proc/" + std::to_string(pid) + "/status";
        for (int i = 0; i < 3000; ++i) {
            std::ifstream in(status);
            std::string line;
            while (std::getline(in, line)) {
                if (line.rfind("SigCgt:", 0) == 0 &&
                    (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1))
                    return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Starts the program; shownFd, when not -1, is handed over as QUILLARD_SHOWN_FD.
    static pid_t Spawn(const std::vector<std::string>& arguments, int shownFd = -1) {
        std::vector<std::string> args = {QUILLARD_BINARY_DIR "/app/quillard"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        const pid_t pid = fork();
        if (pid == 0) {
            // Set after the fork, so the variable reaches the program but not the test process.
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            if (shownFd >= 0) {
                dup2(shownFd, kShownFd); // the copy stays open across exec
                setenv("QUILLARD_SHOWN_FD", std::to_string(kShownFd).c_str(), 1);
            }
            // execv wants a null-terminated array of mutable pointers. These point into args,
            // which must stay unchanged until the call.
            std::vector<char*> argv;
            for (std::string& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and stream flushing
            // that belong to the test process this child was copied from.
            _exit(127);
        }
        return pid;
    }

    // Gives the exit code, or 128 plus the signal number when a signal killed the program: an
    // uncaught SIGTERM yields 143 and cannot pass for 0.
    static int Terminate(pid_t pid) {
        WaitUntilCatching(pid, SIGTERM);
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    int RunAndTerminate(const std::vector<std::string>& arguments) {
        return Terminate(Spawn(arguments));
    }

    // What the program wrote on the descriptor up to its first line (at most 30 s).
    static std::string FirstLine(int fd) {
        std::string said;
        pollfd readable{fd, POLLIN, 0};
        // Each poll waits up to 30 seconds anew. A read of 0 means that the last write end is
        // closed, so a program that dies early ends the wait at once.
        while (said.find('\n') == std::string::npos && poll(&readable, 1, 30000) > 0) {
            char bytes[16];
            const ssize_t n = read(fd, bytes, sizeof bytes);
            if (n <= 0)
                break;
            said.append(bytes, std::size_t(n));
        }
        return said;
    }

    static constexpr int kShownFd = 3;
};

TEST_F(Program, StartsAndWritesItsSettingsWhenTerminated) {
    const platform::RegistryKey key = UserKey(kTarn);
    key.setString("HostName", "no-such-host.invalid");
    key.setString("Port", "2996");
    key.setString("User", "alice");
    key.setString("Pwd", "");
    const platform::RegistryKey settings = UserKey(kTarn + "\\Settings");
    settings.setString("FontFace", "Arial");
    // With FontFace these eleven make twelve preferences. The 2 differs from the fallback 0 used
    // below, so a lost value shows.
    for (const char* name : {"Italic", "Bold", "Size", "Wizard", "PageType", "TagPlacement",
                             "TextWidth", "VertGrid", "HorizGrid", "Visible", "SnapOn"})
        settings.setDword(name, 2);

    EXPECT_EQ(RunAndTerminate({"ClientId=bob", "/File=Sales", "-Password="}), 0);
    const auto stored = ExistingUserKey(kTarn);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->stringValue("User").value_or(""), "bob");
    // The fallback text tells a value stored empty from one that is missing.
    EXPECT_EQ(stored->stringValue("HostName").value_or("<absent>"), "");
    EXPECT_EQ(stored->dwordValue("Size").value_or(0), 0u) << "preferences live under Settings";
    const auto written = ExistingUserKey(kTarn + "\\Settings");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->dwordValue("Size").value_or(0), 2u);
    EXPECT_EQ(written->stringValue("FontFace").value_or(""), "Arial");
    EXPECT_TRUE(
        QFileInfo(m_dataHome + QStringLiteral("/TARN-FAX/Quillard/Users/bob/Covers")).isDir());
}

TEST_F(Program, ShowsItsWindowBeforeALateServerAnswers) {
    FaxdProcess server;
    ASSERT_TRUE(server.start({"--fault", "delay=1500@1"}));
    const platform::RegistryKey key = UserKey(kTarn);
    key.setString("HostName", "127.0.0.1");
    key.setString("Port", std::to_string(server.port()));
    key.setString("User", "demo");
    key.setString("Pwd", HashPassword(QStringLiteral("demo")));
    const platform::RegistryKey settings = UserKey(kTarn + "\\Settings");
    settings.setString("FontFace", "Arial");
    for (const char* name : {"Italic", "Bold", "Wizard", "TagPlacement"})
        settings.setDword(name, 0);
    for (const char* name :
         {"Size", "PageType", "TextWidth", "VertGrid", "HorizGrid", "Visible", "SnapOn"})
        settings.setDword(name, 1);

    int shown[2];
    // Close-on-exec keeps both original ends out of the program, which gets just the copy made by
    // Spawn.
    ASSERT_EQ(pipe2(shown, O_CLOEXEC), 0);
    const pid_t pid = Spawn({}, shown[1]);
    // While the test held its own write end, the pipe could never report end of file to FirstLine.
    close(shown[1]);
    EXPECT_EQ(FirstLine(shown[0]), "shown\n");
    close(shown[0]);
    // The login's first request was still waiting for its answer.
    EXPECT_EQ(server.log().find(" cmd-"), std::string::npos) << server.log();
    EXPECT_EQ(Terminate(pid), 0);
}

TEST_F(Program, TerminationDuringAStartUpDialogStillExitsInOrder) {
    // A first run opens with a message box; the signal ends it and every dialog after.
    EXPECT_EQ(RunAndTerminate({}), 0);
    const auto settings = ExistingUserKey(kTarn + "\\Settings");
    ASSERT_TRUE(settings);
    // The same count as the preferences the first test stores by hand: FontFace and eleven
    // numbers.
    EXPECT_EQ(settings->values().size(), 12u);
    const auto key = ExistingUserKey(kTarn);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->stringValue("User").value_or("<absent>"), "");
}

} // namespace
