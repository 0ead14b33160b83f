// The transport's trace files, one per side and process: "rd%05d.dbg" for what is
// received, "wr%05d.dbg" for what is sent, in the current directory, opened for appending.
// Internal to the transport; the public switches are tcp_trace_reads and tcp_trace_sends.
#pragma once

#include <cstddef>
#include <string>

enum class TcpSide { reads, sends };

// The side's level; 0 when its trace is off.
int tcp_trace_level(TcpSide side);

// Writes one formatted line (the caller supplies the line feed) and flushes it; nothing
// while the side is off.
void tcp_trace(TcpSide side, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Dumps data at the side's level: text at level 1, hex above.
void tcp_trace_dump(TcpSide side, const char* data, std::size_t len);

// The local time as the trace lines show it, "%04d/%02d/%02d %02d:%02d:%02d", in buf (at
// least 32 characters); "" while both sides' traces are off.
const char* tcp_trace_time(char* buf);

// The dump of data at a level, exactly as it goes into the file.
std::string tcp_format_dump(int level, const char* data, std::size_t len);
