// Connections whose answer is out, on a thread of their own: each is read until its client
// closes it, so that bytes still in flight (a line feed after the command) cause no reset
// that would cost the client its answer, and then closed; one that sends too much or
// stays open too long is just closed. Connections come from the loop and from the
// workers, whichever sent the answer.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <thread>
#include <unordered_map>

class ConnectionDrain {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionDrain();
    // Closes what is still open.
    ~ConnectionDrain();
    ConnectionDrain(const ConnectionDrain&) = delete;
    ConnectionDrain& operator=(const ConnectionDrain&) = delete;

    // Takes the connection (its writing side shut down), left the bytes still read from it.
    void add(int fd, std::size_t left);
    // Closes the connection drained longest; false when there is none.
    bool closeOldest();
    std::size_t size() const { return m_count; }

    static constexpr auto drainTime = std::chrono::seconds(2);
    static constexpr std::size_t drainBytes = 256 * 1024;

private:
    struct Draining {
        Clock::time_point until;
        std::size_t left;
    };

    void run();
    void sweep(Clock::time_point now);
    void readPending(std::unordered_map<int, Draining>::iterator it);
    void close(std::unordered_map<int, Draining>::iterator it);

    int m_epoll = -1;
    int m_wakePipe[2] = {-1, -1}; // the destructor writes here
    std::mutex m_mutex;
    std::unordered_map<int, Draining> m_draining;
    std::atomic<std::size_t> m_count{0};
    std::thread m_thread;
};
