// From exec to the first painted main window, under Qt's offscreen platform: the designer
// (its stored connection pointing at a tarn-faxd of the benchmark's own, no dialog at
// start-up) against the floor, a bare Qt main window with the same menus
// (bench-bare-window). Each program says it is up on a pipe (QUILLARD_SHOWN_FD). The
// designer's cases also start the floor once per iteration, outside the timing, and give
// the ratio of the two as x_bare, so that the budget reads off one run of a calm or a
// loaded machine alike. On one core: taskset -c 0 build-bench/bench/bench_startup_bench.
#include "app/session/PasswordHash.h"
#include "support/FaxdProcess.h"
#include "support/ScratchFolder.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const std::string kDesigner = QUILLARD_BINARY_DIR "/app/quillard";
const std::string kBareWindow = QUILLARD_BINARY_DIR "/bench/bench-bare-window";
constexpr int kShownFd = 3;

// The world both programs start in: their own home, data, temporary and settings folders.
class StartupWorld {
public:
    StartupWorld() {
        // The password is hashed here under the salt the designer will read.
        ::setenv("QUILLARD_MACHINE_REG", m_root.file("machine.reg").c_str(), 1);
        for (const char* folder : {"home", "data", "config", "tmp"})
            std::filesystem::create_directories(m_root.file(folder));
        m_environment = {"QT_QPA_PLATFORM=offscreen",
                         "HOME=" + m_root.file("home"),
                         "XDG_DATA_HOME=" + m_root.file("data"),
                         "XDG_CONFIG_HOME=" + m_root.file("config"),
                         "XDG_RUNTIME_DIR=" + m_root.file("tmp"),
                         "TMPDIR=" + m_root.file("tmp"),
                         "QUILLARD_USER_REG=" + m_root.file("user.reg"),
                         "QUILLARD_MACHINE_REG=" + m_root.file("machine.reg"),
                         "QUILLARD_SHOWN_FD=" + std::to_string(kShownFd)};
        if (const char* path = std::getenv("PATH"))
            m_environment.push_back(std::string("PATH=") + path);
    }

    // The stored connection: demo with its password on 127.0.0.1:port; the preferences
    // stored, with the Cover Page Options dialog turned off.
    void storeConnection(int port) const {
        std::ofstream out(m_root.file("user.reg"));
        out << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Tarn\\Quillard]\n"
            << "\"HostName\"=\"127.0.0.1\"\n\"Port\"=\"" << port << "\"\n"
            << "\"User\"=\"demo\"\n\"Pwd\"=\"" << HashPassword(QStringLiteral("demo")) << "\"\n\n"
            << "[HKEY_CURRENT_USER\\Software\\Tarn\\Quillard\\Settings]\n"
            << "\"FontFace\"=\"Arial\"\n";
        for (const char* name : {"Italic", "Bold", "Wizard", "TagPlacement"})
            out << '"' << name << "\"=dword:00000000\n";
        for (const char* name : {"PageType", "VertGrid", "HorizGrid", "Visible", "SnapOn"})
            out << '"' << name << "\"=dword:00000001\n";
        out << "\"Size\"=dword:0000000a\n\"TextWidth\"=dword:0000000a\n";
    }

    // Starts the program and waits for its first painted window; the seconds that took.
    // The program is ended and reaped before returning.
    double timeFirstWindow(const std::string& program) const {
        int shown[2];
        if (::pipe2(shown, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
        std::vector<std::string> environment = m_environment;
        const std::string workDir = m_root.file("home");
        const Clock::time_point start = Clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(shown[1], kShownFd); // dup2 clears close-on-exec on the copy
            if (::chdir(workDir.c_str()) != 0)
                ::_exit(126);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            std::vector<char*> envp;
            for (std::string& variable : environment)
                envp.push_back(variable.data());
            envp.push_back(nullptr);
            char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
            ::execve(argv[0], argv, envp.data());
            ::_exit(127);
        }
        ::close(shown[1]);
        const bool up = waitForShown(shown[0]);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        ::close(shown[0]);
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        if (!up)
            throw std::runtime_error(program + " never showed its window");
        return seconds;
    }

private:
    static bool waitForShown(int fd) {
        std::string said;
        pollfd readable{fd, POLLIN, 0};
        while (said.find('\n') == std::string::npos) {
            if (::poll(&readable, 1, 20000) <= 0)
                return false;
            char bytes[16];
            const ssize_t n = ::read(fd, bytes, sizeof bytes);
            if (n <= 0)
                return false;
            said.append(bytes, std::size_t(n));
        }
        return said == "shown\n";
    }

    ScratchFolder m_root{"startup-bench"};
    std::vector<std::string> m_environment;
};

void BM_FirstWindowBare(benchmark::State& state) {
    const StartupWorld world;
    for (auto _ : state)
        state.SetIterationTime(world.timeFirstWindow(kBareWindow));
}

// The designer against a server that answers at once, or faultDelayMs late every time.
void FirstWindowDesigner(benchmark::State& state, int faultDelayMs) {
    FaxdProcess server;
    std::vector<std::string> options;
    if (faultDelayMs > 0)
        options = {"--fault", "delay=" + std::to_string(faultDelayMs)};
    if (!server.start(options)) {
        state.SkipWithError("tarn-faxd did not start");
        return;
    }
    const StartupWorld world;
    world.storeConnection(server.port());
    double designer = 0;
    double bare = 0;
    for (auto _ : state) {
        const double seconds = world.timeFirstWindow(kDesigner);
        state.SetIterationTime(seconds);
        designer += seconds;
        state.PauseTiming();
        bare += world.timeFirstWindow(kBareWindow);
        state.ResumeTiming();
    }
    state.counters["x_bare"] = bare > 0 ? designer / bare : 0;
}

void BM_FirstWindowDesigner(benchmark::State& state) {
    FirstWindowDesigner(state, 0);
}

void BM_FirstWindowDesignerSlowServer(benchmark::State& state) {
    FirstWindowDesigner(state, 500);
}

BENCHMARK(BM_FirstWindowBare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_FirstWindowDesigner)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_FirstWindowDesignerSlowServer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

} // namespace
