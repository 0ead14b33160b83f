#include "server/FaxServer.h"

#include "client/enums.h"
#include "client/obj_ptr.h"
#include "client/req_objects.h"
#include "client/result.h"
#include "client/xml_obj.h"
#include "client/xml_parse.h"
#include "client/xml_write.h"
#include "server/ServerLog.h"

#include <algorithm>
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
#include <random>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string scratchName() {
    // One generator per thread, so workers draw names without a lock; the process id in the name
    // keeps servers running side by side apart.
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
    // A worker's first call finds no folder: the iterator fails, and this branch creates it along
    // with its parents.
    if (ec || removeError) {
        fs::remove_all(scratch, ec);
        fs::create_directories(scratch, ec);
    }
}

// A client's text as one token of the log line: no blank or control character of a
// client (C1 controls included) can forge or split a line.
std::string loggable(const std::string& text) {
    // An empty text still fills its column, so that the fields after it keep their places in the
    // line.
    if (text.empty())
        return "-";
    std::string token = text;
    // The bytes are compared as unsigned, because where char is signed anything from 0x80 up would
    // be negative and count as below a blank, which would blot out all non-ASCII text. "a b"
    // becomes "a?b".
    for (char& c : token)
        if (unsigned char byte = static_cast<unsigned char>(c);
            byte <= ' ' || byte == 0x7f || (byte >= 0x80 && byte <= 0x9f))
            c = '?';
    return token;
}

// Logs one command: its peer, client id, command, result and what became of the answer.
void logCommand(const std::string& address, const CommandOutcome& outcome, const char* delivery) {
    ServerLog::print("%s %s %s %s %d %s", timestamp().c_str(), address.c_str(),
                     loggable(outcome.clientId).c_str(), outcome.command.c_str(), outcome.result,
                     delivery);
}

// Tells a pool's threads to stop once they are done with what they hold, and waits for
// them.
void stopThreads(std::mutex& mutex, bool& stopping, std::condition_variable& ready,
                 std::vector<std::thread>& threads) {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    ready.notify_all();
    for (std::thread& thread : threads)
        thread.join();
    threads.clear();
}

// The address of a peer "host:port" without its port.
std::string peerOf(const std::string& address) {
    return address.substr(0, address.rfind(':'));
}

// The client id a login command asks for.
std::string loginClientId(const obj_t* command) {
    const char* clientId = req_client_id(req_read_command(command).request);
    return clientId ? clientId : "";
}

// The answer to a login refused unchecked, its client id or peer waiting out earlier
// failures until then.
obj_t* refusedLogin(const obj_t* command, Clock::time_point until, CommandOutcome& outcome) {
    outcome.clientId = loginClientId(command);
    outcome.command = enum_name(CMD_LOGIN);
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(until - Clock::now()).count();
    obj_t* answer = CommandHandler::errorAnswer(RESULT_PERMISSION_DENIED,
                                                "Too many failed logins: try again in " +
                                                    std::to_string(seconds) + " s");
    if (answer)
        req_address_answer(answer, command, nullptr);
    return answer;
}

constexpr std::size_t readPiece = 64 * 1024;
// What the loop reads and parses of one command itself; the rest goes to a reader, which
// takes a few pieces at a time before it turns to the next connection.
constexpr std::size_t inlineBytes = 8 * 1024;
constexpr int readerPieces = 4;
constexpr int readerCount = 4;
constexpr auto sweepEvery = std::chrono::milliseconds(100);
// How long a connection keeps its place before it may be closed to make room: clients
// that come back as fast as they are closed would otherwise push out a client between its
// connect and its first bytes. Newcomers wait in the listen queue meanwhile.
constexpr auto roomAfter = std::chrono::milliseconds(100);
// What one command may hold open at once: a file read, one written, a folder walked and
// the fonts drawing opens.
constexpr rlim_t descriptorsPerWorker = 4;
constexpr int passwordChecksAtOnce = 4;
constexpr int rendersAtOnce = 2;

// Gives each file node that names a file held in memory its bytes, which the writer then
// sends instead of reading a file. 0, or -1 with a message.
int attachMemoryFiles(xml_node* tree, const std::vector<AnswerFile>& files, char* msg) {
    for (xml_node* node = tree; node; node = node->next) {
        if (node->kind == XML_FILE)
            for (const AnswerFile& file : files)
                if (file.path == node->text &&
                    xml_set_data(node, file.bytes.data(), file.bytes.size()) != 0)
                    return xml_set_msg(msg, "out of memory");
        if (node->child && attachMemoryFiles(node->child, files, msg) != 0)
            return -1;
    }
    return 0;
}

} // namespace

FaxServer::FaxServer(FaxdState& state, FaultPlan& faults)
    : m_state(state), m_faults(faults), m_handler(state), m_buffer(new char[readPiece]) {}

FaxServer::~FaxServer() {
    m_incoming.clear();
    for (auto& [fd, outgoing] : m_outgoing)
        ::close(fd);
    for (int fd : {m_listenFd, m_epoll, m_spareFd, m_wakePipe[0], m_wakePipe[1], m_finishPipe[0],
                   m_finishPipe[1]})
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
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    int on = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    bool bound = m_listenFd >= 0 && ::bind(m_listenFd, found->ai_addr, found->ai_addrlen) == 0 &&
                 ::listen(m_listenFd, SOMAXCONN) == 0;
    ::freeaddrinfo(found);
    if (!bound || ::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0 ||
        ::pipe2(m_finishPipe, O_CLOEXEC | O_NONBLOCK) != 0 ||
        (m_epoll = ::epoll_create1(EPOLL_CLOEXEC)) < 0) {
        error = m_state.config.listenHost + ":" + port + ": " + std::strerror(errno);
        return false;
    }
    for (int fd : {m_listenFd, m_wakePipe[0], m_finishPipe[0]})
        watch(fd);
    m_spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    fitDescriptors(m_spareFd + 1);
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Logins report the port really served, also when the system picked it.
    m_state.config.listenPort = m_port;
    return true;
}

// Every connection takes a descriptor, and the workers' files need some of their own: the
// soft limit is raised as far as the connection cap wants it (within the hard limit), and
// connections leave a few descriptors for each worker (at most half of those free).
void FaxServer::fitDescriptors(int inUse) {
    m_connectionCap = std::size_t(m_state.config.maxConnections);
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    const rlim_t kept = rlim_t(m_state.config.workers) * descriptorsPerWorker;
    const rlim_t wanted = rlim_t(inUse) + rlim_t(m_connectionCap) + kept;
    if (limit.rlim_cur < wanted) {
        const rlimit raised{std::min(wanted, limit.rlim_max), limit.rlim_max};
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur >= wanted)
        return;
    const rlim_t free = limit.rlim_cur > rlim_t(inUse) ? limit.rlim_cur - rlim_t(inUse) : 0;
    m_descriptorLimit = limit.rlim_cur;
    m_connectionCap = std::max<std::size_t>(1, std::size_t(free - std::min(kept, free / 2)));
    ServerLog::print("%s descriptors: the limit of %llu leaves room for %zu connections",
                     timestamp().c_str(), static_cast<unsigned long long>(m_descriptorLimit),
                     m_connectionCap);
}

// Level-triggered: a descriptor that still has input is reported again at the next wait. accept
// relies on this when it stops after 64 connections with more still waiting.
void FaxServer::watch(int fd) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event);
}

// Only wakes the loop, so it may be called from another thread; run does the shutting down itself.
// The pipe exists once listen has succeeded.
void FaxServer::stop() {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(m_wakePipe[1], &byte, 1);
}

void FaxServer::run() {
    for (int i = 0; i < m_state.config.workers; ++i)
        m_workers.emplace_back([this] { work(); });
    for (int i = 0; i < readerCount; ++i)
        m_readers.emplace_back([this] { readOn(); });
    Clock::time_point lastSweep = Clock::now();
    for (bool stopping = false; !stopping;) {
        epoll_event events[64];
        int count = ::epoll_wait(m_epoll, events, 64, turnWait());
        if (count < 0 && errno != EINTR)
            break;
        for (int i = 0; i < count; ++i) {
            int fd = events[i].data.fd;
            if (fd == m_wakePipe[0]) {
                stopping = true;
            } else if (fd == m_listenFd) {
                accept();
            } else if (fd == m_finishPipe[0]) {
                takeFinished();
            } else if (auto found = m_incoming.find(fd); found != m_incoming.end()) {
                read(*found->second);
            } else if (auto out = m_outgoing.find(fd); out != m_outgoing.end()) {
                send(out->second);
            }
        }
        // One worker woken for the turn's commands; each wakes the next while some wait.
        if (m_dispatched) {
            m_dispatched = false;
            m_ready.notify_one();
        }
        Clock::time_point now = Clock::now();
        if (m_acceptFrom && now >= *m_acceptFrom) {
            m_acceptFrom.reset();
            watch(m_listenFd);
        }
        if (now - lastSweep >= sweepEvery) {
            sweep(now);
            lastSweep = now;
        }
    }
    // Commands still being read are not finished: their connections close unanswered.
    stopThreads(m_readMutex, m_readersStopping, m_readReady, m_readers);
    m_read.clear();
    stopThreads(m_mutex, m_stopping, m_ready, m_workers);
    // The answers of the commands finished on the way out still go to their clients.
    takeFinished();
    Clock::time_point end = Clock::now() + std::chrono::seconds(m_state.config.readTimeoutSeconds);
    while (!m_outgoing.empty() && Clock::now() < end) {
        sweep(Clock::now());
        for (auto& [fd, outgoing] : m_outgoing)
            if (!outgoing.sending)
                outgoing.sendAt = Clock::now();
        epoll_event events[64];
        int count = ::epoll_wait(m_epoll, events, 64, int(sweepEvery.count()));
        for (int i = 0; i < count; ++i)
            if (auto out = m_outgoing.find(events[i].data.fd); out != m_outgoing.end())
                send(out->second);
    }
}

// Until the sweep, or sooner when the listener waits to be watched again.
int FaxServer::turnWait() const {
    if (!m_acceptFrom)
        return int(sweepEvery.count());
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*m_acceptFrom - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, sweepEvery.count()));
}

std::size_t FaxServer::openConnections() const {
    return m_incoming.size() + m_atWorkers + m_outgoing.size() + m_drain.size();
}

// Takes the waiting clients. Where one must make room for another (connection cap,
// descriptors running out), the turn ends after it, so that it is read before any other
// new one may push it out.
void FaxServer::accept() {
    for (int accepted = 0; accepted < 64; ++accepted) {
        const bool atCap = openConnections() >= m_connectionCap;
        if (atCap && accepted > 0)
            return; // room is made only for a client known to wait
        Room room = Room::Made;
        if (atCap) {
            const bool fewDescriptors =
                m_connectionCap < std::size_t(m_state.config.maxConnections);
            if (fewDescriptors)
                logShortOfDescriptors("limit " + std::to_string(m_descriptorLimit));
            room = makeRoom(fewDescriptors ? "dropped (out of descriptors)"
                                           : "dropped (connection cap)");
            if (room == Room::Later)
                return;
        }
        sockaddr_in address{};
        socklen_t length = sizeof address;
        int fd = ::accept4(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length,
                           SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0 && (errno == EMFILE || errno == ENFILE)) {
            logShortOfDescriptors(std::strerror(errno));
            if (makeRoom("dropped (out of descriptors)") == Room::None)
                refuseWaitingClient();
            return; // the descriptor freed takes the client at the next turn
        }
        if (fd < 0)
            return;
        if (room == Room::None) {
            ::close(fd); // every connection is at work: the client may retry
            continue;
        }
        take(fd, address);
        if (atCap)
            return;
    }
}

void FaxServer::take(int fd, const sockaddr_in& address) {
    char host[INET_ADDRSTRLEN] = "?";
    ::inet_ntop(AF_INET, &address.sin_addr, host, sizeof host);
    auto incoming = std::make_unique<IncomingCommand>(
        m_state, fd, std::string(host) + ":" + std::to_string(ntohs(address.sin_port)));
    incoming->m_idlePlace = m_byIdleness.insert(m_byIdleness.end(), incoming.get());
    watch(fd);
    m_incoming.emplace(fd, std::move(incoming));
}

void FaxServer::logShortOfDescriptors(const std::string& why) {
    Clock::time_point now = Clock::now();
    if (now - m_lastAcceptLog < std::chrono::seconds(1))
        return;
    ServerLog::print("%s accept: out of descriptors (%s): the idlest incomplete connections "
                     "make room for new ones",
                     timestamp().c_str(), why.c_str());
    m_lastAcceptLog = now;
}

// With no descriptor to take it, a waiting client would wake the loop again and again:
// the spare descriptor makes room to take it and close it, so that it stops waiting.
void FaxServer::refuseWaitingClient() {
    if (m_spareFd >= 0) {
        ::close(m_spareFd);
        m_spareFd = -1;
    }
    int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    m_spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0 || m_spareFd < 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Closes the incomplete connection idle longest among those connected long enough ago,
// else the answered one waiting longest for its client to close. Later when only
// connections that have just come remain: the listener rests until the first has had its
// time.
FaxServer::Room FaxServer::makeRoom(const char* delivery) {
    const Clock::time_point now = Clock::now();
    Clock::time_point firstDue = Clock::time_point::max();
    for (IncomingCommand* incoming : m_byIdleness) {
        if (now - incoming->accepted() >= roomAfter) {
            drop(*incoming, delivery);
            return Room::Made;
        }
        firstDue = std::min(firstDue, incoming->accepted() + roomAfter);
    }
    if (m_drain.closeOldest())
        return Room::Made;
    if (m_byIdleness.empty())
        return Room::None;
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_listenFd, nullptr);
    m_acceptFrom = firstDue;
    return Room::Later;
}

void FaxServer::read(IncomingCommand& incoming) {
    if (incoming.received() >= inlineBytes)
        return handToReader(incoming);
    readDone(incoming, incoming.readAvailable(m_buffer.get(), inlineBytes, 1));
}

// A long command is read on by a reader; the loop forgets the connection meanwhile (no
// event, no time-out, no drop to make room) and takes it back in takeFinished.
void FaxServer::handToReader(IncomingCommand& incoming) {
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, incoming.fd(), nullptr);
    m_byIdleness.erase(incoming.m_idlePlace);
    ++m_atReaders;
    std::lock_guard lock(m_readMutex);
    m_toRead.push_back(&incoming);
    m_readReady.notify_one();
}

void FaxServer::readOn() {
    std::unique_ptr<char[]> buffer(new char[readPiece]);
    for (;;) {
        std::unique_lock lock(m_readMutex);
        m_readReady.wait(lock, [this] { return m_readersStopping || !m_toRead.empty(); });
        if (m_readersStopping)
            break;
        IncomingCommand* incoming = m_toRead.front();
        m_toRead.pop_front();
        lock.unlock();
        IncomingCommand::State state =
            incoming->readAvailable(buffer.get(), readPiece, readerPieces);
        lock.lock();
        m_read.emplace_back(incoming, state);
        lock.unlock();
        char byte = 1;
        [[maybe_unused]] ssize_t ignored = ::write(m_finishPipe[1], &byte, 1);
    }
}

void FaxServer::readDone(IncomingCommand& incoming, IncomingCommand::State state) {
    if (state == IncomingCommand::State::Reading) {
        m_byIdleness.splice(m_byIdleness.end(), m_byIdleness, incoming.m_idlePlace);
    } else if (state == IncomingCommand::State::Complete && incoming.isSmallNoop() &&
               m_faults.empty()) {
        answerAtOnce(incoming);
    } else if (state == IncomingCommand::State::Complete) {
        dispatch(incoming, 0, {});
    } else if (incoming.failureResult() == 0) {
        drop(incoming, "no answer");
    } else {
        dispatch(incoming, incoming.failureResult(), incoming.failureText());
    }
}

// Takes the connection, its command (or the answer to give) and its files out of incoming,
// which the caller then forgets.
FaxServer::Job FaxServer::jobOf(IncomingCommand& incoming, int failureResult,
                                std::string failureText) {
    Job job;
    job.address = incoming.address();
    job.failureResult = failureResult;
    job.failureText = std::move(failureText);
    if (!failureResult)
        job.tree = incoming.takeTree();
    job.scratch = incoming.takeScratch();
    job.fd = incoming.takeFd();
    return job;
}

// Hands the connection to the workers, with its command or the answer to give.
void FaxServer::dispatch(IncomingCommand& incoming, int failureResult, std::string failureText) {
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, incoming.fd(), nullptr);
    Job job = jobOf(incoming, failureResult, std::move(failureText));
    m_byIdleness.erase(incoming.m_idlePlace);
    m_incoming.erase(job.fd);
    ++m_atWorkers;
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(job));
    m_dispatched = true;
}

// Answers a command that needs no worker (a small noop) on the loop's thread: it waits
// for no put or get in progress, and its connection stays watched for reading, as the
// draining after the answer wants it.
void FaxServer::answerAtOnce(IncomingCommand& incoming) {
    Job job = jobOf(incoming, 0, {});
    m_byIdleness.erase(incoming.m_idlePlace);
    m_incoming.erase(job.fd);
    Outgoing& outgoing = m_outgoing[job.fd] =
        serve(job, {}, AnswerBytes(m_state.config.dataDir + "/tmp"));
    xml_free(job.tree);
    outgoing.watch = Watch::Readable;
    startSending(outgoing);
}

void FaxServer::drop(IncomingCommand& incoming, const char* delivery) {
    logCommand(incoming.address(), CommandOutcome{"-", "-", 0}, delivery);
    m_byIdleness.erase(incoming.m_idlePlace);
    m_incoming.erase(incoming.fd()); // closes it
}

void FaxServer::sweep(Clock::time_point now) {
    std::vector<IncomingCommand*> overdue;
    for (IncomingCommand* incoming : m_byIdleness)
        if (incoming->overdue(now))
            overdue.push_back(incoming);
    for (IncomingCommand* incoming : overdue)
        drop(*incoming, "timed out");
    std::vector<Outgoing*> due, late;
    for (auto& [fd, outgoing] : m_outgoing) {
        if (!outgoing.sending && outgoing.sendAt <= now)
            due.push_back(&outgoing);
        else if (outgoing.sending && outgoing.deadline < now)
            late.push_back(&outgoing);
    }
    for (Outgoing* outgoing : due)
        startSending(*outgoing);
    for (Outgoing* outgoing : late)
        answered(*outgoing, "send failed");
}

// Answers back from the workers that they could not send at once, sent by the loop so
// that no worker waits on a client that reads slowly, nor out a failed login's delay.
void FaxServer::takeFinished() {
    char bytes[64];
    while (::read(m_finishPipe[0], bytes, sizeof bytes) > 0) {
    }
    std::vector<std::pair<IncomingCommand*, IncomingCommand::State>> read;
    {
        std::lock_guard lock(m_readMutex);
        read.swap(m_read);
    }
    for (auto [incoming, state] : read) {
        --m_atReaders;
        incoming->m_idlePlace = m_byIdleness.insert(m_byIdleness.end(), incoming);
        if (state == IncomingCommand::State::Reading)
            watch(incoming->fd());
        readDone(*incoming, state);
    }
    std::vector<Outgoing> finished;
    {
        std::lock_guard lock(m_mutex);
        finished.swap(m_finished);
    }
    Clock::time_point now = Clock::now();
    for (Outgoing& outgoing : finished) {
        --m_atWorkers;
        int fd = outgoing.fd;
        Outgoing& kept = m_outgoing[fd] = std::move(outgoing);
        if (kept.sendAt <= now)
            startSending(kept);
    }
}

// Sends what the socket takes at once; the loop is woken for the rest only when there is
// a rest (most answers fit into the socket's buffer).
void FaxServer::startSending(Outgoing& outgoing) {
    outgoing.sending = true;
    outgoing.deadline = Clock::now() + std::chrono::seconds(m_state.config.readTimeoutSeconds);
    send(outgoing);
}

void FaxServer::setWatch(Outgoing& outgoing, Watch watch) {
    if (outgoing.watch == watch)
        return;
    epoll_event event{};
    event.events = watch == Watch::Writable ? EPOLLOUT : EPOLLIN;
    event.data.fd = outgoing.fd;
    ::epoll_ctl(m_epoll, outgoing.watch == Watch::None ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, outgoing.fd,
                &event);
    outgoing.watch = watch;
}

void FaxServer::send(Outgoing& outgoing) {
    std::string_view bytes;
    while (outgoing.bytes.pending(bytes)) {
        if (bytes.empty())
            return answered(outgoing, outgoing.delivery);
        ssize_t sent = ::send(outgoing.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return setWatch(outgoing, Watch::Writable);
        if (sent <= 0)
            break;
        outgoing.bytes.sent(std::size_t(sent));
    }
    answered(outgoing, "send failed");
}

// Logs the command, lets the client see the connection end and hands the connection to
// the drain.
void FaxServer::answered(Outgoing& outgoing, const char* delivery) {
    int fd = outgoing.fd;
    logCommand(outgoing.address, outgoing.outcome, delivery);
    ::shutdown(fd, SHUT_WR);
    if (outgoing.watch != Watch::None)
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
    m_outgoing.erase(fd);
    m_drain.add(fd, ConnectionDrain::drainBytes);
}

void FaxServer::finished(Outgoing outgoing) {
    {
        std::lock_guard lock(m_mutex);
        // Stored before the byte is written, so that the loop finds the answer when it wakes.
        m_finished.push_back(std::move(outgoing));
    }
    char byte = 1;
    // A full pipe may refuse the byte without harm: the unread ones already there wake the loop,
    // which takes the whole list at once.
    [[maybe_unused]] ssize_t ignored = ::write(m_finishPipe[1], &byte, 1);
}

void FaxServer::work() {
    // One scratch folder per worker for the files of answers, emptied after every command:
    // making and removing a folder for each command cost more than the rest of a small
    // command's work. Files a command brought are in a folder of its own.
    std::string scratch = m_state.config.dataDir + "/tmp/" + scratchName();
    resetScratch(scratch);
    const std::string spoolDir = m_state.config.dataDir + "/tmp";
    AnswerBytes answer(spoolDir);
    for (;;) {
        Job job;
        bool more = false; // jobs left for another worker, which this one wakes
        {
            std::unique_lock lock(m_mutex);
            m_ready.wait(lock, [this] {
                return (m_stopping && m_queue.empty()) || nextJob() != m_queue.end();
            });
            auto next = nextJob();
            if (next == m_queue.end())
                break;
            job = std::move(*next);
            m_queue.erase(next);
            if (int* atWork = costlyAtWork(job))
                ++*atWork;
            more = nextJob() != m_queue.end();
        }
        if (more)
            m_ready.notify_one();
        if (!job.prepared) {
            prepare(job);
            if (!startCostly(job))
                continue;
        }
        Outgoing outgoing =
            serve(job, job.scratch.empty() ? scratch : job.scratch, std::move(answer));
        xml_free(job.tree);
        std::error_code ignored;
        if (!job.scratch.empty())
            std::filesystem::remove_all(job.scratch, ignored);
        else
            resetScratch(scratch);
        if (int* atWork = costlyAtWork(job)) {
            {
                std::lock_guard lock(m_mutex);
                --*atWork;
            }
            m_ready.notify_all();
        }
        if (sendAtOnce(outgoing)) {
            answer = std::move(outgoing.bytes);
            answer.clear(); // gives back a spooled answer's file at once
        } else {
            finished(std::move(outgoing));
            answer = AnswerBytes(spoolDir);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

// Sends the answer from the worker's thread when its time has come and the socket takes it
// whole, and ends the connection as the loop would; false leaves the rest to the loop.
bool FaxServer::sendAtOnce(Outgoing& outgoing) {
    if (outgoing.sendAt > Clock::now())
        return false;
    const char* delivery = "send failed";
    std::string_view bytes;
    while (outgoing.bytes.pending(bytes)) {
        if (bytes.empty()) {
            delivery = outgoing.delivery;
            break;
        }
        ssize_t sent = ::send(outgoing.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return false;
        if (sent <= 0)
            break;
        outgoing.bytes.sent(std::size_t(sent));
    }
    logCommand(outgoing.address, outgoing.outcome, delivery);
    ::shutdown(outgoing.fd, SHUT_WR);
    m_drain.add(outgoing.fd, ConnectionDrain::drainBytes);
    --m_atWorkers; // after the drain counts it, so that the cap never sees it nowhere
    return true;
}

// The count at work of the costly kind the job is of (a password check, a render), or
// null for the rest. Called with m_mutex held.
int* FaxServer::costlyAtWork(const Job& job) {
    return job.login ? &m_checking : job.render ? &m_rendering : nullptr;
}

// The first job a worker may take: any but a costly one while the most of its kind that
// may run at once are at work (a password check takes some 16 MiB and 40 ms of CPU, a
// render up to a page's image budget), so that a flood of logins or previews leaves
// workers for the other commands, and the memory of all renders together stays bounded.
std::deque<FaxServer::Job>::iterator FaxServer::nextJob() {
    return std::find_if(m_queue.begin(), m_queue.end(), [this](const Job& job) {
        const int* atWork = costlyAtWork(job);
        return !atWork || *atWork < (job.login ? passwordChecksAtOnce : rendersAtOnce);
    });
}

// A costly job just prepared takes its place among those of its kind at work, or else
// waits at the front of the queue for one to end.
bool FaxServer::startCostly(Job& job) {
    std::lock_guard lock(m_mutex);
    int* atWork = costlyAtWork(job);
    if (!atWork)
        return true;
    if (*atWork >= (job.login ? passwordChecksAtOnce : rendersAtOnce)) {
        m_queue.push_front(std::move(job));
        return false;
    }
    ++*atWork;
    return true;
}

// Makes the command an object and says whether it is a login or a render.
void FaxServer::prepare(Job& job) {
    if (job.prepared)
        return;
    job.prepared = true;
    if (job.failureResult)
        return;
    char msg[XML_MSG_SIZE] = "";
    job.command.reset(xml_to_obj(job.tree, msg));
    if (!job.command || !obj_is_type(job.command.get(), "obj-cmdrsp")) {
        job.failureResult = RESULT_INVALID_OBJECT;
        job.failureText = job.command ? "Invalid object" : msg;
        job.command.reset();
        return;
    }
    const req_command header = req_read_command(job.command.get());
    job.login = header.type == CMD_LOGIN && obj_is_type(header.request, "obj-reqcd");
    job.render = header.type == CMD_IMAGE;
}

// Checks a login only once its client id and peer have waited out their failures, so that
// a flood of guesses costs one password check per wait, not one each; a failure's answer
// waits.
obj_t* FaxServer::login(Job& job, const std::string& scratch, Outgoing& outgoing) {
    const std::string clientId = loginClientId(job.command.get());
    const std::string peer = peerOf(job.address);
    CommandOutcome& outcome = outgoing.outcome;
    if (Clock::time_point until = m_logins.waitsUntil(clientId, peer); until > Clock::now())
        return refusedLogin(job.command.get(), until, outcome);
    std::vector<AnswerFile> noFiles; // a login's answer carries none
    obj_t* answer = m_handler.answer(job.command.get(), scratch, outcome, noFiles);
    if (outcome.result == RESULT_INVALID_USER || outcome.result == RESULT_INVALID_PASSWORD)
        outgoing.sendAt = std::max(outgoing.sendAt, m_logins.failed(clientId, peer));
    else if (answer && outcome.result == RESULT_OK)
        m_logins.succeeded(clientId, peer);
    return answer;
}

// A command that runs the server out of memory fails alone: its answer says so, and the
// server goes on serving.
FaxServer::Outgoing FaxServer::serve(Job& job, const std::string& scratch, AnswerBytes bytes) {
    try {
        return answerCommand(job, scratch, std::move(bytes));
    } catch (const std::bad_alloc&) {
        Outgoing outgoing;
        outgoing.fd = job.fd;
        outgoing.address = job.address;
        outgoing.sendAt = Clock::now();
        outgoing.outcome = {"-", "-", RESULT_NO_MEMORY};
        if (job.command) {
            const req_command header = req_read_command(job.command.get());
            outgoing.outcome.clientId = loggable(header.clientid ? header.clientid : "");
            outgoing.outcome.command = enum_name(header.type);
        }
        char msg[XML_MSG_SIZE] = "";
        obj_ptr answer(CommandHandler::errorAnswer(RESULT_NO_MEMORY, "No memory"));
        xml_ptr tree(answer ? xml_from_obj(answer.get(), msg) : nullptr);
        if (!tree ||
            xml_write(&outgoing.bytes, AnswerBytes::write, tree.get(), true, msg, true) != 0)
            outgoing.delivery = "no answer";
        return outgoing;
    }
}

// The answer is written into bytes, emptied first: a worker's own, whose memory grew with
// the answers before.
FaxServer::Outgoing FaxServer::answerCommand(Job& job, const std::string& scratch,
                                             AnswerBytes bytes) {
    prepare(job);
    Outgoing outgoing;
    outgoing.bytes = std::move(bytes);
    outgoing.bytes.clear();
    outgoing.fd = job.fd;
    outgoing.address = job.address;
    outgoing.sendAt = Clock::now();
    CommandOutcome& outcome = outgoing.outcome;
    outcome = {"-", "-", 0};
    char msg[XML_MSG_SIZE] = "";
    obj_ptr answer;
    std::vector<AnswerFile> memoryFiles;
    if (job.failureResult)
        answer.reset(CommandHandler::errorAnswer(job.failureResult, job.failureText));

    std::optional<Fault> fault = m_faults.next();
    if (fault && fault->kind == Fault::Delay) {
        // Said first, so that a test knows the command is in hand while it waits.
        ServerLog::print("%s %s fault: answer delayed %d ms", timestamp().c_str(),
                         job.address.c_str(), fault->delayMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
    }
    if (fault && fault->kind == Fault::Error && !answer)
        answer.reset(CommandHandler::errorAnswer(fault->code, fault->text));
    if (fault && fault->kind == Fault::NoMemory)
        throw std::bad_alloc();
    if (!answer && job.login)
        answer.reset(login(job, scratch, outgoing));
    else if (!answer && job.command)
        answer.reset(m_handler.answer(job.command.get(), scratch, outcome, memoryFiles));
    if (answer)
        outcome.result = req_answer_result(answer.get());

    if (!answer) {
        outgoing.delivery = "no answer";
    } else if (fault && fault->kind == Fault::Drop) {
        outgoing.delivery = "dropped (fault)";
    } else {
        // Files go by their leaf names: the scratch folder's path tells the server's process
        // id and command serials, and a later command could name it.
        AnswerBytes& written = outgoing.bytes;
        xml_ptr tree(xml_from_obj(answer.get(), msg));
        if (tree && attachMemoryFiles(tree.get(), memoryFiles, msg) != 0)
            tree.reset();
        if (!tree || xml_write(&written, AnswerBytes::write, tree.get(), true, msg, true) != 0) {
            answer.reset(CommandHandler::errorAnswer(RESULT_SERVER_ERROR, msg));
            tree.reset(xml_from_obj(answer.get(), msg));
            written.clear();
            if (tree)
                xml_write(&written, AnswerBytes::write, tree.get(), true, msg, true);
        }
        if (fault && fault->kind == Fault::Truncate) {
            written.truncateToHalf();
            outgoing.delivery = "truncated (fault)";
        }
    }
    return outgoing;
}
