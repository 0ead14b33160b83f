// A scripted server for the transport and protocol tests: a loopback listener that takes
// one connection per step, reads what the client sends (up to the end of the command's
// root element), and answers with prepared bytes. What it received is kept, byte for
// byte, for the test to check.
#pragma once

#include "client/obj_ptr.h"
#include "client/tcp.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

struct PeerStep {
    PeerStep(std::string text = {}, std::chrono::milliseconds wait = {}, bool reads = true,
             bool holds = false)
        : answer(std::move(text)), delay(wait), read(reads), hold(holds) {}

    std::string answer;               // sent back after reading the command
    std::chrono::milliseconds delay;  // before answering
    bool read;                        // false: never read (the client's send stalls)
    bool hold;                        // keep the connection open after answering
    std::string rest;                 // the answer's second part, sent once beforeRest returns
    std::function<void()> beforeRest; // holds the second part back (null: at once)
};

class FakePeer {
public:
    explicit FakePeer(std::vector<PeerStep> steps);
    ~FakePeer();
    FakePeer(const FakePeer&) = delete;
    FakePeer& operator=(const FakePeer&) = delete;

    int port() const { return m_port; }

    // Waits for the script to end and gives what each step received.
    const std::vector<std::string>& received();

    // How many connections were accepted so far.
    int accepted() const { return m_accepted; }

    // The client's port of each connection (after received()).
    const std::vector<int>& clientPorts() const { return m_ports; }

private:
    void run();

    std::vector<PeerStep> m_steps;
    std::vector<std::string> m_received;
    std::vector<int> m_ports;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_accepted{0};
    std::thread m_thread;
};

// A loopback port on which nothing listens (bound once, then released).
int unusedPort();

// A loopback port that refuses connections for the rest of the test program: held by
// it, so that no other program takes it in the meantime.
int refusingPort();

// A socket bound to 127.0.0.1:port (0: any), standing in for another program that holds
// the port; -1 when the port is taken.
int holdPort(int port);

// The first of count consecutive loopback ports that are free at the time of the call.
int freePortRun(int count);

// A connection to the peer's port on 127.0.0.1, created and opened, its received files
// going to workdir; category 4 as the designer's.
conn_ptr openConnection(int port, const std::string& workdir);

// The answer to a login granting that session id.
std::string loginAnswer(int session);

// An answer obj-cmdrsp as the server writes it, with the given inner lines (each already
// indented by one tab and ended by a line feed).
std::string answerXml(const std::string& inner);

// Makes path the current directory for its lifetime (the transport's trace files go to
// the current directory).
class CurrentDir {
public:
    explicit CurrentDir(const std::string& path);
    ~CurrentDir();
    CurrentDir(const CurrentDir&) = delete;
    CurrentDir& operator=(const CurrentDir&) = delete;

private:
    std::string m_previous;
};

// The transport's waits cut to one second (a read, one send round) for its lifetime, so
// that a test of a time-out does not sit out the real thirty seconds.
class ShortTransportWaits {
public:
    ShortTransportWaits() { tcp_set_waits(1, 1); }
    ~ShortTransportWaits() { tcp_set_waits(TCP_RECV_WAIT_S, TCP_SEND_ROUNDS); }
    ShortTransportWaits(const ShortTransportWaits&) = delete;
    ShortTransportWaits& operator=(const ShortTransportWaits&) = delete;
};
