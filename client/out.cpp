/*
 * Gathers the bytes of a command and passes them to the socket in chunks whose size is fixed when
 * the connection opens. out_write sends full chunks only, so out_flush must follow the last write
 * or the remainder stays in the buffer. out_free neither flushes nor closes.
 */
#include "client/out.h"

#include "client/alloc.h"
#include "client/tcp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

int out_chunk_size(int buflen, int limit) {
    // A buffer of 87040 with limit 4000 gives 16384, then 4000; limit 100 gives 1024.
    int chunk = std::clamp(buflen, OUT_MIN_CHUNK, OUT_BUFFER_SIZE);
    if (limit > 0)
        chunk = std::min(chunk, std::max(limit, OUT_MIN_CHUNK));
    return chunk;
}

OutConn* out_open(const char* servaddr, int servport, const char* localaddr, int localport,
                  int range, int limit, char* msg) {
    int sock = tcp_open(servaddr, servport, localaddr, &localport, range, msg);
    if (sock < 0)
        return nullptr;
    char ignored[TCP_MSG_SIZE];
    int buflen = tcp_buflen(sock, msg);
    if (buflen < 0) {
        // Closing writes to a separate buffer, so msg keeps the first error.
        tcp_close(sock, ignored);
        return nullptr;
    }
    auto* out = static_cast<OutConn*>(lib_malloc(sizeof(OutConn), __FILE__, __LINE__));
    if (!out) {
        std::snprintf(msg, TCP_MSG_SIZE, "No memory");
        tcp_close(sock, ignored);
        return nullptr;
    }
    out->sock = sock;
    out->servport = servport;
    out->localport = localport;
    out->chunk = out_chunk_size(buflen, limit);
    out->fill = 0;
    return out;
}

int out_write(OutConn* out, const char* bytes, std::size_t len, char* msg) {
    const std::size_t chunk = std::size_t(out->chunk);
    while (len > 0) {
        // Direct sending needs an empty buffer, or these bytes would overtake the waiting ones.
        if (out->fill == 0 && len >= chunk) {
            if (tcp_send(out->sock, bytes, chunk, msg) != 0)
                return -1;
            bytes += chunk;
            len -= chunk;
            continue;
        }
        std::size_t take = std::min(len, chunk - std::size_t(out->fill));
        std::memcpy(out->buffer + out->fill, bytes, take);
        out->fill += int(take);
        bytes += take;
        len -= take;
        if (std::size_t(out->fill) == chunk && out_flush(out, msg) != 0)
            return -1;
    }
    return 0;
}

int out_flush(OutConn* out, char* msg) {
    if (out->fill == 0)
        return 0;
    int fill = out->fill;
    // Emptied before the send, so a failed chunk is not repeated by a later flush.
    out->fill = 0;
    return tcp_send(out->sock, out->buffer, std::size_t(fill), msg);
}

void out_free(OutConn* out) {
    lib_free(out, __FILE__, __LINE__);
}
