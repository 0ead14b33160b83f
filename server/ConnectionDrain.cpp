#include "server/ConnectionDrain.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::size_t readPiece = 64 * 1024;
constexpr auto sweepEvery = std::chrono::milliseconds(100);

} // namespace

ConnectionDrain::ConnectionDrain() {
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    if (::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = m_wakePipe[0];
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wakePipe[0], &event);
    }
    m_thread = std::thread([this] { run(); });
}

ConnectionDrain::~ConnectionDrain() {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(m_wakePipe[1], &byte, 1);
    m_thread.join();
    for (auto& [fd, draining] : m_draining)
        ::close(fd);
    for (int fd : {m_epoll, m_wakePipe[0], m_wakePipe[1]})
        if (fd >= 0)
            ::close(fd);
}

// Watched under the lock, so that closeOldest() never closes a descriptor that the set
// is about to take (and that might by then be another connection's).
void ConnectionDrain::add(int fd, std::size_t left) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    std::lock_guard lock(m_mutex);
    m_draining[fd] = {Clock::now() + drainTime, left};
    ++m_count;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event);
}

bool ConnectionDrain::closeOldest() {
    std::lock_guard lock(m_mutex);
    auto oldest = m_draining.end();
    for (auto it = m_draining.begin(); it != m_draining.end(); ++it)
        if (oldest == m_draining.end() || it->second.until < oldest->second.until)
            oldest = it;
    if (oldest == m_draining.end())
        return false;
    readPending(oldest);
    close(oldest);
    return true;
}

// Reads what has arrived (within what the connection may still send), so that closing it
// early resets nothing the client has not read.
void ConnectionDrain::readPending(std::unordered_map<int, Draining>::iterator it) {
    char buffer[4096];
    for (;;) {
        ssize_t got = ::recv(it->first, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || std::size_t(got) >= it->second.left)
            return;
        it->second.left -= std::size_t(got);
    }
}

void ConnectionDrain::run() {
    std::unique_ptr<char[]> buffer(new char[readPiece]);
    Clock::time_point lastSweep = Clock::now();
    for (;;) {
        epoll_event events[64];
        int count = ::epoll_wait(m_epoll, events, 64, int(sweepEvery.count()));
        if (count < 0 && errno != EINTR)
            return;
        for (int i = 0; i < count; ++i) {
            const int fd = events[i].data.fd;
            if (fd == m_wakePipe[0])
                return;
            std::lock_guard lock(m_mutex);
            auto found = m_draining.find(fd);
            if (found == m_draining.end())
                continue; // closed by closeOldest() since the event
            for (;;) {
                ssize_t got = ::recv(fd, buffer.get(), readPiece, 0);
                if (got > 0 && std::size_t(got) < found->second.left) {
                    found->second.left -= std::size_t(got);
                    continue;
                }
                if (got < 0 && errno == EINTR)
                    continue;
                if (!(got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)))
                    close(found); // closed by the client, failed, or sending too much
                break;
            }
        }
        Clock::time_point now = Clock::now();
        if (now - lastSweep >= sweepEvery) {
            sweep(now);
            lastSweep = now;
        }
    }
}

void ConnectionDrain::sweep(Clock::time_point now) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_draining.begin(); it != m_draining.end();) {
        auto next = std::next(it);
        if (it->second.until <= now) {
            readPending(it);
            close(it);
        }
        it = next;
    }
}

// Called with the lock held; closing the descriptor also takes it out of the epoll set.
void ConnectionDrain::close(std::unordered_map<int, Draining>::iterator it) {
    ::close(it->first);
    m_draining.erase(it);
    --m_count;
}
