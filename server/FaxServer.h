// The serving side of tarn-faxd: listens on its address, hands each accepted connection to
// a bounded pool of workers, and on each connection reads one command in the XML form
// (until its root element ends, within the read time-out and the size cap), answers it
// and closes. Files that come with a command live in the scratch folder of its worker,
// emptied when the command is done.
#pragma once

#include "server/CommandHandler.h"
#include "server/FaultPlan.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FaxServer {
public:
    FaxServer(FaxdState& state, FaultPlan& faults);
    ~FaxServer();

    // Binds and listens; false with error set. The port is known afterwards.
    bool listen(std::string& error);
    int port() const { return m_port; }

    // Serves until stop() is called, then finishes the commands in progress.
    void run();
    // Safe to call from a signal handler.
    void stop();

private:
    struct Peer {
        int fd;
        std::string address;
    };
    void work();
    void serve(const Peer& peer, const std::string& scratch);

    FaxdState& m_state;
    FaultPlan& m_faults;
    CommandHandler m_handler;
    int m_listenFd = -1;
    int m_wakePipe[2] = {-1, -1};
    int m_port = 0;

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Peer> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};
