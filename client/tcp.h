// The TCP transport under the command protocol: host lookup, opening a connection from an
// optional range of local ports, bounded sending, waiting for an answer, receiving and
// closing, over POSIX sockets with poll. Socket errors are reported under the Windows
// socket codes (ECONNREFUSED as 10061 and so on) so that retries and messages read the
// same as the server's other clients.
//
// Every "msg" argument is a caller's buffer of at least TCP_MSG_SIZE characters; a failing
// call leaves its reason there. Results: 0 or a socket on success, -1 on failure, unless
// stated.
//
// Each side (receiving, sending) can be traced into a per-process file in the current
// directory, "rd%05d.dbg" and "wr%05d.dbg" with the process id; the level decides how
// much of the data is dumped. The trace state is process-wide and not locked.
#pragma once

#include <cstddef>

constexpr int TCP_MSG_SIZE = 256;

// The receiving record of an open server connection: the socket the next answer is read
// from (-1 between commands), the local port of the last command's connection and the
// wait limit in seconds. It lives in the connection object's `portdata` block, so it is
// plain data allocated with lib_malloc.
struct TcpPort {
    int sock;
    int localport;
    int limit;
};

// 1 when sockets can be used (always on this platform); counts its calls.
int tcp_init();

// The dotted address of a host name or dotted address, written into out (at least 16
// characters); null with a message when the name is empty or cannot be resolved.
char* tcp_getIP(const char* host, char* out, char* msg);

// Connects to servaddr:servport. With a non-empty localaddr and *localport above 0 the
// socket is first bound there, trying up to `range` ports from *localport while they are
// in use. Refused connections are retried three more times, 50 ms apart. The local port
// the connection got comes back through localport.
int tcp_open(const char* servaddr, int servport, const char* localaddr, int* localport, int range,
             char* msg);

// The socket's send buffer size, or -1.
int tcp_buflen(int sock, char* msg);

// Seconds tcp_recv waits for the socket to be readable, and the one-second rounds tcp_send
// waits for it to be writable, unless tcp_set_waits changed them for the whole process.
constexpr int TCP_RECV_WAIT_S = 30;
constexpr int TCP_SEND_ROUNDS = 30;
void tcp_set_waits(int recvSeconds, int sendRounds);
int tcp_recv_wait();

// Sends every byte, waiting for the socket in rounds of at most 1 second, TCP_SEND_ROUNDS
// at most.
int tcp_send(int sock, const char* bytes, std::size_t len, char* msg);

// 1 readable, 0 time-out, -1 error; seconds below 0 wait without limit.
int tcp_ready(int sock, int seconds, char* msg);

// Byte count, 0 at end of input (with a message), or -1; waits at most tcp_recv_wait().
int tcp_recv(int sock, char* buffer, std::size_t size, char* msg);

// Shuts down the sending direction.
int tcp_shut(int sock, char* msg);

// Sending side: linger 10 s, shut down, close.
int tcp_close(int sock, char* msg);

// Receiving side: linger 10 s, close.
int tcp_close_read(int sock, char* msg);

// The receiving record's socket: linger 10 s, close; nothing for -1.
int tcp_deinit(int sock, char* msg);

// Trace levels (0 = off): opening the side's file on the first non-zero level, closing
// it on 0.
void tcp_trace_reads(int level);
void tcp_trace_sends(int level);
