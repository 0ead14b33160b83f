/*
 * Carries bytes over IPv4 TCP connections with limits on waiting, and reports failures as a text
 * in the caller's buffer and a line in the trace of its side. tcp_open takes dotted addresses
 * only, so a host name goes through tcp_getIP first. The socket it returns is then used with
 * tcp_send, tcp_ready and tcp_recv and given up through one of the closing calls. Waiting is done
 * in waitFor, with poll, before data is moved. The wait limits are shared by the whole process,
 * while sockets and messages belong to the caller.
 */
#include "client/tcp.h"

#include "client/net_error.h"
#include "client/tcp_trace.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// lastCode gives Windows socket numbers, so its results are compared with these constants and not
// with the errno names.
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAECONNREFUSED = 10061;

// Counts the tries after the first: attempts 0 to 3 make four in all, with three pauses between
// them, 150 ms together.
constexpr int RETRIES = 3;        // further tries after a refused connect or full buffers
constexpr int RETRY_WAIT_MS = 50; // between those tries
constexpr int LINGER_S = 10;

int initCount = 0;
// Atomic because tcp_set_waits may change the limits while other threads are sending or receiving.
std::atomic<int> recvWait{TCP_RECV_WAIT_S};
std::atomic<int> sendRounds{TCP_SEND_ROUNDS};

// The attribute lets the compiler check the arguments against the format. The result is -1 so that
// a failing function can set its message and return in one statement. Text beyond TCP_MSG_SIZE - 1
// characters is cut, and msg must have room for that size whatever the text.
int setMsg(char* msg, const char* format, ...) __attribute__((format(printf, 2, 3)));
int setMsg(char* msg, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(msg, TCP_MSG_SIZE, format, args);
    va_end(args);
    return -1;
}

// The error of the last socket call: its code and its text.
int lastCode() {
    // Reads errno, so it must run before any call that could change it.
    return net_error_from_errno(errno);
}

// buf needs 32 characters, the size tcp_trace_time passes to strftime. The result is buf itself,
// so the call can stand among the arguments of a trace line.
const char* now(char* buf) {
    return tcp_trace_time(buf);
}

void pause50() {
    std::this_thread::sleep_for(std::chrono::milliseconds(RETRY_WAIT_MS));
}

// inet_pton accepts only the full form of four decimal numbers. A short form such as "10.1" is not
// dotted here and goes to the resolver in tcp_getIP.
bool isDotted(const char* text) {
    in_addr addr{};
    return inet_pton(AF_INET, text, &addr) == 1;
}

// Waits for the socket: 1 ready, 0 time-out, -1 failure (errno set).
int waitFor(int sock, short events, int millis) {
    pollfd p{sock, events, 0};
    for (;;) {
        int n = poll(&p, 1, millis);
        // A signal is no failure of the socket, so the wait starts again.
        if (n < 0 && errno == EINTR)
            continue;
        // poll counts a descriptor that is not open as an event, not as an error. Setting EBADF
        // turns it into a failure that lastCode can name. POLLERR and POLLHUP still count as
        // ready: the send or recv that follows then reports the real cause.
        if (n > 0 && (p.revents & POLLNVAL)) {
            errno = EBADF;
            return -1;
        }
        return n > 0 ? 1 : n;
    }
}

// Expects msg to be filled already, as it only copies the reason into the trace.
int openFailed(char* msg) {
    char t[32];
    tcp_trace(TcpSide::sends, "======= %s open: %s\n", now(t), msg);
    return -1;
}

// Every close lingers, so that what was written still reaches the peer.
void setLinger(int sock, TcpSide side) {
    // With linger on, close on a blocking socket waits up to LINGER_S seconds for unsent data, so
    // the option must be set before the close. A failure here is only traced, and the close goes
    // ahead.
    linger l{1, LINGER_S};
    if (setsockopt(sock, SOL_SOCKET, SO_LINGER, &l, sizeof l) != 0) {
        char t[32];
        tcp_trace(side, "%s : setsockopt failed to set SO_LINGER, error=[%d]\n", now(t),
                  lastCode());
    }
}

// format must take the socket as %d and then the error text as %s, as it is not checked at compile
// time. On Linux a failed close must not be repeated, because the number may already belong to
// another open file.
int closeSocket(int sock, TcpSide side, const char* what, const char* format, char* msg) {
    char t[32];
    if (close(sock) != 0) {
        setMsg(msg, format, sock, net_error_text(lastCode()));
        tcp_trace(side, "======= %s %s: %s\n", now(t), what, msg);
        return -1;
    }
    tcp_trace(side, "======= %s %s\n", now(t), what);
    return 0;
}

// Tries successive ports until one is free. From 5000 with a range of 3, if 5000 and 5001 are in
// use, it binds 5002 and stores that in *localport. On failure *localport keeps its old value.
int bindFrom(int sock, const char* localaddr, int* localport, int range, char* msg) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // inet_pton reports a malformed address through its result without setting errno, so the text
    // comes from a fixed code and not from lastCode.
    if (inet_pton(AF_INET, localaddr, &local.sin_addr) != 1)
        return setMsg(msg, "Cannot bind socket: %s", net_error_text(10022));
    // A range of 0 or below still gives the first port one try.
    int tries = range > 1 ? range : 1;
    int port = *localport;
    for (int i = 0; i < tries; ++i, ++port) {
        local.sin_port = htons(uint16_t(port));
        if (bind(sock, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0) {
            *localport = port;
            return 0;
        }
        // Only a port in use is worth moving on from; another error ends the search and is the one
        // reported.
        if (lastCode() != WSAEADDRINUSE)
            break;
    }
    return setMsg(msg, "Cannot bind socket: %s", net_error_text(lastCode()));
}

} // namespace

int tcp_init() {
    // POSIX sockets need no start-up; the count keeps the calls paired as callers expect.
    ++initCount;
    return 1;
}

char* tcp_getIP(const char* host, char* out, char* msg) {
    char t[32];
    if (!host || !*host) {
        setMsg(msg, "No hostname supplied");
        tcp_trace(TcpSide::reads, "======= %s getIP: %s\n", now(t), msg);
        return nullptr;
    }
    if (isDotted(host)) {
        std::snprintf(out, 16, "%s", host);
    } else {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        // getaddrinfo returns its own error codes, so the message names the host and does not use
        // lastCode. Of several addresses found, the first is taken.
        if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) {
            setMsg(msg, "Cannot get host address for %s", host);
            tcp_trace(TcpSide::reads, "======= %s getIP: %s\n", now(t), msg);
            return nullptr;
        }
        // The address is in network byte order, so its bytes in memory are already the four
        // numbers from left to right.
        auto* a = reinterpret_cast<const unsigned char*>(
            &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr);
        std::snprintf(out, 16, "%d.%d.%d.%d", a[0], a[1], a[2], a[3]);
        freeaddrinfo(found);
    }
    tcp_trace(TcpSide::reads, "======= %s getIP: %s is %s\n", now(t), host, out);
    return out;
}

int tcp_open(const char* servaddr, int servport, const char* localaddr, int* localport, int range,
             char* msg) {
    if (!servaddr || !*servaddr) {
        setMsg(msg, "No host address supplied");
        return openFailed(msg);
    }
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(uint16_t(servport));
    if (inet_pton(AF_INET, servaddr, &server.sin_addr) != 1) {
        setMsg(msg, "Invalid host IP %s", servaddr);
        return openFailed(msg);
    }

    int sock = -1;
    for (int attempt = 0;; ++attempt) {
        sock = socket(AF_INET, SOCK_STREAM, 0);
        if (sock >= 0)
            break;
        // Only a lack of buffers is likely to pass within a short wait; other errors fail at once.
        if (lastCode() != WSAENOBUFS || attempt == RETRIES) {
            setMsg(msg, "Cannot open socket: %s", net_error_text(lastCode()));
            return openFailed(msg);
        }
        pause50();
    }

    // Takes the message of the clean-up close, so that msg keeps the reason why the open failed.
    char ignored[TCP_MSG_SIZE];
    // Without a local address or a port above 0 the bind is skipped and the system picks the port
    // during connect.
    if (localaddr && *localaddr && *localport > 0 &&
        bindFrom(sock, localaddr, localport, range, msg) != 0) {
        // Nothing is connected yet, so there is no data to linger for and a plain close is enough.
        close(sock);
        return openFailed(msg);
    }

    for (int attempt = 0;; ++attempt) {
        if (connect(sock, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0)
            break;
        if (errno == EINTR)
            continue;
        int code = lastCode();
        if (code == WSAECONNREFUSED && attempt < RETRIES) {
            pause50();
            continue;
        }
        if (code == WSAECONNREFUSED)
            setMsg(msg, "Server on %s not running", servaddr);
        else
            setMsg(msg, "Connect error to host %s: %s", servaddr, net_error_text(code));
        tcp_close(sock, ignored);
        return openFailed(msg);
    }

    sockaddr_in local{};
    socklen_t len = sizeof local;
    // Asks the system which port the connection really has, which matters when no bind chose it.
    // The caller's variable is overwritten, so reusing it in a later open makes that port the new
    // starting point.
    if (getsockname(sock, reinterpret_cast<sockaddr*>(&local), &len) != 0) {
        setMsg(msg, "Cannot get sockname: %s", net_error_text(lastCode()));
        tcp_close(sock, ignored);
        return openFailed(msg);
    }
    *localport = ntohs(local.sin_port);
    char t[32];
    tcp_trace(TcpSide::sends, "======= %s open IP %s port %d from port %d\n", now(t), servaddr,
              servport, *localport);
    return sock;
}

int tcp_buflen(int sock, char* msg) {
    int size = 0;
    socklen_t len = sizeof size;
    if (getsockopt(sock, SOL_SOCKET, SO_SNDBUF, &size, &len) != 0) {
        setMsg(msg, "Cannot get send buflen for socket %d: %s", sock, net_error_text(lastCode()));
        char t[32];
        tcp_trace(TcpSide::sends, "======= %s buflen: %s\n", now(t), msg);
        return -1;
    }
    return size;
}

// A tcp_send or tcp_recv already running keeps the limit it read at its start. The rounds must be
// 1 or more, because tcp_send ends its wait when its count equals them.
void tcp_set_waits(int recvSeconds, int rounds) {
    recvWait.store(recvSeconds);
    sendRounds.store(rounds);
}

int tcp_recv_wait() {
    return recvWait.load();
}

int tcp_send(int sock, const char* bytes, std::size_t len, char* msg) {
    char t[32];
    const int rounds = sendRounds.load();
    std::size_t sent = 0;
    while (sent < len) {
        // The count starts again after each send attempt, so the limit applies to a peer that
        // takes nothing, not to the length of the whole transfer.
        int timeouts = 0;
        for (;;) {
            int ready = waitFor(sock, POLLOUT, 1000);
            if (ready > 0)
                break;
            if (ready < 0) {
                setMsg(msg, "Select error on socket %d: %s", sock, net_error_text(lastCode()));
                tcp_trace(TcpSide::sends, "======= %s send: %s\n", now(t), msg);
                return -1;
            }
            // This text stays in msg even if a later round succeeds, so msg means something only
            // when the result is -1.
            setMsg(msg, "Select on socket %d timed out", sock);
            if (++timeouts == rounds) {
                setMsg(msg, "Timed out %d times", rounds);
                tcp_trace(TcpSide::sends, "======= %s send: %s\n", now(t), msg);
                return -1;
            }
        }
        // Never block in send itself: a peer that stops reading must run into the
        // rounds above, not hang the caller.
        ssize_t n = send(sock, bytes + sent, len - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0) {
            // The buffer can fill up between the poll and the send; this goes back to waiting with
            // nothing counted as sent.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                continue;
            setMsg(msg, "Send error on socket %d: %s", sock, net_error_text(lastCode()));
            tcp_trace(TcpSide::sends, "======= %s send: %s\n", now(t), msg);
            return -1;
        }
        tcp_trace(TcpSide::sends, "======= %s send %d bytes\n", now(t), int(n));
        tcp_trace_dump(TcpSide::sends, bytes + sent, std::size_t(n));
        // send may take only part of the data. If 4096 of 10000 bytes go out, the next pass offers
        // the remaining 5904 from that offset.
        sent += std::size_t(n);
    }
    return 0;
}

int tcp_ready(int sock, int seconds, char* msg) {
    char t[32];
    // Callers may ask often, so this line is written only from trace level 4 up.
    if (tcp_trace_level(TcpSide::reads) > 3)
        tcp_trace(TcpSide::reads, "======= %s tcp_ready: checking %d\n", now(t), sock);
    // poll takes milliseconds, and -1 means no limit. A time-out returns 0 and leaves msg
    // untouched, whereas tcp_recv treats one as a failure.
    int ready = waitFor(sock, POLLIN, seconds < 0 ? -1 : seconds * 1000);
    if (ready < 0) {
        setMsg(msg, "Select error on socket %d: %s", sock, net_error_text(lastCode()));
        tcp_trace(TcpSide::reads, "======= %s ready: %s\n", now(t), msg);
    }
    return ready;
}

// Gives whatever has arrived, up to size, without adding an end mark. An answer may come in
// pieces, so the caller repeats the call until it has enough.
int tcp_recv(int sock, char* buffer, std::size_t size, char* msg) {
    char t[32];
    int ready = waitFor(sock, POLLIN, recvWait.load() * 1000);
    if (ready <= 0) {
        if (ready == 0)
            setMsg(msg, "Select on socket %d timed out", sock);
        else
            setMsg(msg, "Select error on socket %d: %s", sock, net_error_text(lastCode()));
        tcp_trace(TcpSide::reads, "======= %s recv: %s\n", now(t), msg);
        return -1;
    }
    ssize_t n;
    do
        n = recv(sock, buffer, size, 0);
    while (n < 0 && errno == EINTR);
    if (n > 0) {
        tcp_trace(TcpSide::reads, "======= %s recv %d bytes\n", now(t), int(n));
        tcp_trace_dump(TcpSide::reads, buffer, std::size_t(n));
        return int(n);
    }
    if (n == 0)
        setMsg(msg, "EOF from recv on socket %d", sock);
    else
        setMsg(msg, "Recv error on socket %d: %s", sock, net_error_text(lastCode()));
    tcp_trace(TcpSide::reads, "======= %s recv: %s\n", now(t), msg);
    // An orderly end by the peer is told apart from an error by 0, though both leave a message.
    return n == 0 ? 0 : -1;
}

// The peer sees end of input, while this side can still receive and the socket stays open until a
// closing call.
int tcp_shut(int sock, char* msg) {
    char t[32];
    if (shutdown(sock, SHUT_WR) != 0) {
        setMsg(msg, "Cannot shut down socket %d: %s", sock, net_error_text(lastCode()));
        tcp_trace(TcpSide::sends, "======= %s shut: %s\n", now(t), msg);
        return -1;
    }
    tcp_trace(TcpSide::sends, "======= %s shut\n", now(t));
    return 0;
}

int tcp_close(int sock, char* msg) {
    setLinger(sock, TcpSide::sends);
    char ignored[TCP_MSG_SIZE];
    // A peer that has already gone leaves nothing to shut down; the close still counts.
    tcp_shut(sock, ignored);
    return closeSocket(sock, TcpSide::sends, "close", "Cannot close socket %d: %s", msg);
}

// Unlike tcp_close it does not shut down the sending direction first, and its lines go to the
// reading trace.
int tcp_close_read(int sock, char* msg) {
    setLinger(sock, TcpSide::reads);
    return closeSocket(sock, TcpSide::reads, "close", "Cannot close socket %d: %s", msg);
}

int tcp_deinit(int sock, char* msg) {
    // -1 marks a record with no open socket, so there is nothing to close and that counts as
    // success. The socket is passed by value: after a real close the caller must set its record to
    // -1 itself.
    if (sock == -1)
        return 0;
    setLinger(sock, TcpSide::reads);
    return closeSocket(sock, TcpSide::reads, "deinit", "Cannot close main socket %d: %s", msg);
}
