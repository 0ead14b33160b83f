/*
 * Turns a termination signal into an ordinary exit of the Qt event loops. The handler writes one
 * byte into a socket pair, the notifier on its other end wakes the loop, and the lambda there,
 * outside signal context, sets the flag, runs the callback and calls exit.
 */
#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};
bool g_terminationRequested = false;

// Only async-signal-safe work here: the event loop picks the byte up.
void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_signalPipe[0], &byte, 1);
}

} // namespace

void QuitOnTerminationSignals(std::function<void()> beforeQuit) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [beforeQuit = std::move(beforeQuit)] {
        char byte;
        [[maybe_unused]] const ssize_t got = read(g_signalPipe[1], &byte, 1);
        if (g_terminationRequested)
            return; // a second signal while the first is handled
        // Set before beforeQuit runs: should that callback run an event loop, a second signal's
        // byte is read and dropped instead of starting it again.
        g_terminationRequested = true;
        if (beforeQuit)
            beforeQuit();
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool TerminationRequested() {
    return g_terminationRequested;
}
