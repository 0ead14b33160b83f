// The outgoing connection of one command: the socket, the ports, and a send buffer that
// hands the bytes to the transport in chunks sized to the socket. out_write is the byte
// writer that the XML writer sends a command through.
//
// "msg" arguments are buffers of at least TCP_MSG_SIZE characters (client/tcp.h).
#pragma once

#include <cstddef>

constexpr int OUT_BUFFER_SIZE = 16384;
constexpr int OUT_MIN_CHUNK = 1024;

struct OutConn {
    int sock;
    int servport;
    int localport;
    int chunk; // bytes handed over at once, OUT_MIN_CHUNK ... OUT_BUFFER_SIZE
    int fill;  // bytes waiting in buffer
    char buffer[OUT_BUFFER_SIZE];
};

// The chunk size for a socket send buffer of buflen bytes and a chunk limit (0 or less:
// none): the buffer size kept within OUT_MIN_CHUNK ... OUT_BUFFER_SIZE, lowered to the
// limit, which itself counts as at least OUT_MIN_CHUNK.
int out_chunk_size(int buflen, int limit);

// Opens the connection (tcp_open) and sizes its chunks; null with a message. The local
// port the connection got is in the record.
OutConn* out_open(const char* servaddr, int servport, const char* localaddr, int localport,
                  int range, int limit, char* msg);

// Buffers or sends bytes: a whole chunk goes out directly while the buffer is empty.
int out_write(OutConn* out, const char* bytes, std::size_t len, char* msg);

// Sends what the buffer holds.
int out_flush(OutConn* out, char* msg);

// Frees the record; the socket stays open.
void out_free(OutConn* out);
