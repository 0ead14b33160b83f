#include "server/FaxServer.h"

#include "client/obj_ptr.h"
#include "client/result.h"
#include "client/xml_obj.h"
#include "client/xml_parse.h"
#include "client/xml_write.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Reads a command from a socket for the XML parser, within a deadline and a byte budget.
struct CommandSource {
    int fd;
    Clock::time_point deadline;
    std::size_t remaining;
    bool timedOut = false;
    bool tooLarge = false;
};

int readCommand(void* source, char* buf, std::size_t size, char* msg) {
    auto& in = *static_cast<CommandSource*>(source);
    for (;;) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(in.deadline - Clock::now());
        if (left.count() <= 0) {
            in.timedOut = true;
            return xml_set_msg(msg, "client sent no complete command in time");
        }
        pollfd p{in.fd, POLLIN, 0};
        int ready = ::poll(&p, 1, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        ssize_t got = ::recv(in.fd, buf, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return xml_set_msg(msg, "receive failed: %s", std::strerror(errno));
        if (std::size_t(got) > in.remaining) {
            in.tooLarge = true;
            return xml_set_msg(msg, "command is larger than the server accepts");
        }
        in.remaining -= std::size_t(got);
        return int(got);
    }
}

int appendBytes(void* sink, const char* bytes, std::size_t len, char*) {
    static_cast<std::string*>(sink)->append(bytes, len);
    return 0;
}

// Sends all of data within the deadline; false when the peer stalls or goes away.
bool sendAll(int fd, const char* data, std::size_t size, Clock::time_point deadline) {
    while (size > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, int(left.count())) <= 0)
            continue;
        ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Ends a connection whose answer is complete (its sending side already shut down) without
// losing the answer: a peer that still has bytes in flight (a line feed after its command)
// would otherwise get a reset instead of the answer.
void finish(int fd) {
    char drain[512];
    auto deadline = Clock::now() + std::chrono::seconds(2);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0 ||
            ::recv(fd, drain, sizeof drain, 0) <= 0)
            break;
    }
    ::close(fd);
}

std::string scratchName() {
    static thread_local std::mt19937 random{std::random_device{}()};
    return "c" + std::to_string(::getpid()) + "-" + std::to_string(random());
}

// Leaves the worker's scratch folder existing and empty, so that nothing one command
// received or linked is seen by the next; made afresh when it cannot be emptied.
void resetScratch(const std::string& scratch) {
    namespace fs = std::filesystem;
    std::error_code ec, removeError;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch, ec))
        fs::remove_all(entry.path(), removeError);
    if (ec || removeError) {
        fs::remove_all(scratch, ec);
        fs::create_directories(scratch, ec);
    }
}

// A client's text as one token of the log line: no blank or control character of a
// client can forge or split a line.
std::string loggable(const std::string& text) {
    if (text.empty())
        return "-";
    std::string token = text;
    for (char& c : token)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            c = '?';
    return token;
}

} // namespace

FaxServer::FaxServer(FaxdState& state, FaultPlan& faults)
    : m_state(state), m_faults(faults), m_handler(state) {}

FaxServer::~FaxServer() {
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    for (int fd : m_wakePipe)
        if (fd >= 0)
            ::close(fd);
}

bool FaxServer::listen(std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    std::string port = std::to_string(m_state.config.listenPort);
    if (int rc = ::getaddrinfo(m_state.config.listenHost.c_str(), port.c_str(), &hints, &found)) {
        error = m_state.config.listenHost + ": " + ::gai_strerror(rc);
        return false;
    }
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    bool bound = m_listenFd >= 0 && ::bind(m_listenFd, found->ai_addr, found->ai_addrlen) == 0 &&
                 ::listen(m_listenFd, 128) == 0;
    ::freeaddrinfo(found);
    if (!bound || ::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = m_state.config.listenHost + ":" + port + ": " + std::strerror(errno);
        return false;
    }
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Logins report the port really served, also when the system picked it.
    m_state.config.listenPort = m_port;
    return true;
}

void FaxServer::stop() {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(m_wakePipe[1], &byte, 1);
}

void FaxServer::run() {
    for (int i = 0; i < m_state.config.workers; ++i)
        m_workers.emplace_back([this] { work(); });
    const std::size_t queueLimit = std::size_t(m_state.config.workers) * 8;
    for (;;) {
        pollfd watch[2] = {{m_listenFd, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        if (::poll(watch, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (watch[1].revents)
            break;
        sockaddr_in address{};
        socklen_t length = sizeof address;
        int fd =
            ::accept4(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        char host[INET_ADDRSTRLEN] = "?";
        ::inet_ntop(AF_INET, &address.sin_addr, host, sizeof host);
        std::unique_lock lock(m_mutex);
        if (m_queue.size() >= queueLimit) {
            lock.unlock();
            ::close(fd); // overloaded: the client sees the connection close and may retry
            continue;
        }
        m_queue.push_back({fd, std::string(host) + ":" + std::to_string(ntohs(address.sin_port))});
        m_ready.notify_one();
    }
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_ready.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
    m_workers.clear();
}

void FaxServer::work() {
    // One scratch folder per worker, emptied after every command: making and removing a
    // folder for each command cost more than the rest of a small command's work.
    std::string scratch = m_state.config.dataDir + "/tmp/" + scratchName();
    resetScratch(scratch);
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            break;
        Peer peer = m_queue.front();
        m_queue.pop_front();
        lock.unlock();
        serve(peer, scratch);
        resetScratch(scratch);
        finish(peer.fd);
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

void FaxServer::serve(const Peer& peer, const std::string& scratch) {
    const FaxdConfig& config = m_state.config;
    CommandOutcome outcome{"-", "-", 0};
    auto deadline = Clock::now() + std::chrono::seconds(config.readTimeoutSeconds);
    CommandSource source{peer.fd, deadline, config.sizeCap};
    char msg[XML_MSG_SIZE] = "";
    obj_ptr answer;
    obj_ptr command;
    if (xml_ptr tree{xml_parse(&source, readCommand, scratch.c_str(), msg)}) {
        command.reset(xml_to_obj(tree.get(), msg));
        if (!command || !obj_is_type(command.get(), "obj-cmdrsp"))
            answer.reset(CommandHandler::errorAnswer(RESULT_INVALID_OBJECT,
                                                     command ? "Invalid object" : msg));
    } else if (source.tooLarge) {
        answer.reset(CommandHandler::errorAnswer(RESULT_SIZE_LIMIT_EXCEEDED, msg));
    } else if (!source.timedOut) {
        answer.reset(CommandHandler::errorAnswer(RESULT_INVALID_DATA, msg));
    }

    std::optional<Fault> fault = command || answer ? m_faults.next() : std::nullopt;
    if (fault && fault->kind == Fault::Delay)
        std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
    if (fault && fault->kind == Fault::Error && !answer)
        answer.reset(CommandHandler::errorAnswer(fault->code, fault->text));
    if (!answer && command)
        answer.reset(m_handler.answer(command.get(), scratch, outcome));
    if (answer)
        outcome.result = obj_get_word(answer.get(), "result");

    const char* delivery = "answered";
    if (!answer) {
        delivery = source.timedOut ? "timed out" : "no answer";
    } else if (fault && fault->kind == Fault::Drop) {
        delivery = "dropped (fault)";
    } else {
        std::string bytes;
        xml_ptr tree(xml_from_obj(answer.get(), msg));
        if (!tree || xml_write(&bytes, appendBytes, tree.get(), true, msg) != 0) {
            answer.reset(CommandHandler::errorAnswer(RESULT_SERVER_ERROR, msg));
            tree.reset(xml_from_obj(answer.get(), msg));
            bytes.clear();
            if (tree)
                xml_write(&bytes, appendBytes, tree.get(), true, msg);
        }
        std::size_t length = bytes.size();
        if (fault && fault->kind == Fault::Truncate) {
            length /= 2;
            delivery = "truncated (fault)";
        }
        auto sendDeadline = Clock::now() + std::chrono::seconds(config.readTimeoutSeconds);
        if (!sendAll(peer.fd, bytes.data(), length, sendDeadline))
            delivery = "send failed";
    }
    std::fprintf(stderr, "%s %s %s %s %d %s\n", timestamp().c_str(), peer.address.c_str(),
                 loggable(outcome.clientId).c_str(), outcome.command.c_str(), outcome.result,
                 delivery);
    // The answer is complete and logged: the client sees the connection end before the
    // server clears up.
    ::shutdown(peer.fd, SHUT_WR);
}
