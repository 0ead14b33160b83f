/*
 * Plays the scripted server over loopback sockets and finds ports for the tests. The FakePeer
 * constructor binds and listens before it starts the thread, so a client can connect at once and
 * waits in the listen queue until run() accepts it. run() serves the steps one after the other and
 * fills the vectors without a lock; received() joins the thread before it hands them out.
 */
#include "protocol_peer.h"

#include "client/conn.h"
#include "client/obj.h"

#include <arpa/inet.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int PEER_WAIT_MS = 90000; // a test that hangs fails instead of blocking forever

// A closed connection counts as readable too, and the recv that follows then sees the end. False
// means a time-out or a failed poll.
bool waitReadable(int fd, int millis) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, millis) > 0;
}

// The name of the first element of text, once it is complete.
bool rootEnded(const std::string& text) {
    const auto open = text.find('<');
    if (open == std::string::npos)
        return false;
    // White space ends the name as well as ">", so a root element with attributes is recognised.
    const auto end = text.find_first_of("> \t\n", open);
    if (end == std::string::npos)
        return false;
    // For "<obj-cmdrsp>" the name runs from 1 to 11, giving "</obj-cmdrsp>" and a line feed.
    // Without that line feed the command does not count as complete.
    const std::string close = "</" + text.substr(open + 1, end - open - 1) + ">\n";
    return text.size() >= close.size() &&
           text.compare(text.size() - close.size(), close.size(), close) == 0;
}

} // namespace

FakePeer::FakePeer(std::vector<PeerStep> steps) : m_steps(std::move(steps)) {
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(listen(m_listener, 8), 0);
    socklen_t len = sizeof addr;
    // No port was set, so the kernel chose one at bind; this reads it back.
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { run(); });
}

FakePeer::~FakePeer() {
    // Joining first keeps the listener open for as long as run() uses it.
    received();
    close(m_listener);
}

const std::vector<std::string>& FakePeer::received() {
    if (m_thread.joinable())
        m_thread.join();
    return m_received;
}

void FakePeer::run() {
    for (const PeerStep& step : m_steps) {
        // When no client comes, the script ends here and the remaining steps leave no entry in
        // received().
        if (!waitReadable(m_listener, PEER_WAIT_MS))
            return;
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const int fd = accept(m_listener, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (fd < 0)
            return;
        m_ports.push_back(ntohs(from.sin_port));
        ++m_accepted;
        std::string got;
        char buf[4096];
        if (step.read) {
            // TCP may deliver a command in several pieces, so they are gathered until the root has
            // ended, the client closes or the wait runs out.
            while (!rootEnded(got) && waitReadable(fd, PEER_WAIT_MS)) {
                const ssize_t n = recv(fd, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                got.append(buf, std::size_t(n));
            }
        }
        m_received.push_back(got);
        std::this_thread::sleep_for(step.delay);
        // MSG_NOSIGNAL turns writing to a client that has gone into an error instead of a signal
        // that would end the test program.
        if (!step.answer.empty())
            send(fd, step.answer.data(), step.answer.size(), MSG_NOSIGNAL);
        if (!step.rest.empty()) {
            // Runs on the peer's thread, so it may block until the test's own thread releases it.
            if (step.beforeRest)
                step.beforeRest();
            send(fd, step.rest.data(), step.rest.size(), MSG_NOSIGNAL);
        }
        if (!step.read) {
            // Still reading nothing: wait for the client to reset the connection.
            pollfd p{fd, POLLRDHUP, 0};
            poll(&p, 1, PEER_WAIT_MS);
        }
        // Held connections stay open until the client goes away.
        while (step.hold && waitReadable(fd, PEER_WAIT_MS) && recv(fd, buf, sizeof buf, 0) > 0) {
        }
        close(fd);
    }
}

int unusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

int refusingPort() {
    // The socket stays open until the test program ends: bound but never listening, the
    // port refuses every connection, and no test running beside this one can take it.
    const int fd = holdPort(0);
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

int holdPort(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Without SO_REUSEADDR the bind fails on a port that another socket holds. On success the
    // caller owns the descriptor and closes it.
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Holds all count ports at once to prove the run, then releases them: for a first port of 40000
// and a count of 2, 40000 and 40001. After 50 failed attempts it gives -1.
int freePortRun(int count) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int first = unusedPort();
        if (first + count > 65535)
            continue;
        std::vector<int> held;
        for (int i = 0; i < count; ++i) {
            const int fd = holdPort(first + i);
            if (fd < 0)
                break;
            held.push_back(fd);
        }
        const bool ok = int(held.size()) == count;
        for (int fd : held)
            close(fd);
        if (ok)
            return first;
    }
    return -1;
}

std::string answerXml(const std::string& inner) {
    return "<obj-cmdrsp>\n" + inner + "</obj-cmdrsp>\n";
}

// The current directory belongs to the whole process, so other threads see the change too.
CurrentDir::CurrentDir(const std::string& path)
    : m_previous(std::filesystem::current_path().string()) {
    std::filesystem::current_path(path);
}

CurrentDir::~CurrentDir() {
    std::filesystem::current_path(m_previous);
}

conn_ptr openConnection(int port, const std::string& workdir) {
    conn_ptr conn(conn_create(nullptr, nullptr, workdir.c_str(), "127.0.0.1", 4));
    obj_set_word(conn.get(), "loginport", port);
    conn_open(conn.get());
    return conn;
}

std::string loginAnswer(int session) {
    return answerXml("\t<result>0</result>\n\t<objptr>\n\t\t<obj-reqcd>\n\t\t\t<sessionid>" +
                     std::to_string(session) + "</sessionid>\n\t\t</obj-reqcd>\n\t</objptr>\n");
}
