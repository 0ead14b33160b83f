// A scripted server for the transport and protocol tests: a loopback listener that takes
// one connection per step, reads what the client sends (up to the end of the command's
// root element), and answers with prepared bytes. What it received is kept, byte for
// byte, for the test to check.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

struct PeerStep {
    std::string answer;                 // sent back after reading the command
    std::chrono::milliseconds delay{0}; // before answering
    bool read = true;                   // false: never read (the client's send stalls)
    bool hold = false;                  // keep the connection open after answering
};

class FakePeer {
public:
    explicit FakePeer(std::vector<PeerStep> steps);
    ~FakePeer();
    FakePeer(const FakePeer&) = delete;
    FakePeer& operator=(const FakePeer&) = delete;

    int port() const { return port_; }

    // Waits for the script to end and gives what each step received.
    const std::vector<std::string>& received();

    // How many connections were accepted so far.
    int accepted() const { return accepted_; }

private:
    void run();

    std::vector<PeerStep> steps_;
    std::vector<std::string> received_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> accepted_{0};
    std::thread thread_;
};

// A loopback port on which nothing listens (bound once, then released).
int unusedPort();

// An answer obj-cmdrsp as the server writes it, with the given inner lines (each already
// indented by one tab and ended by a line feed).
std::string answerXml(const std::string& inner);

// A fresh directory under the system's temporary directory, removed with its content at
// the end; with enter, it is also the current directory meanwhile (the transport's trace
// files go there).
class ScratchDir {
public:
    explicit ScratchDir(bool enter = false);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    std::string previous_;
};

// The whole content of a file ("" when it cannot be read).
std::string readFile(const std::string& path);
