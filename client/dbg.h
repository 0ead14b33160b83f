// The library's debug trace. Each line reads "T<thread id>: <message>" and goes to
// standard error, but only while the environment variable TARN_DEBUG_TRACE is set; the
// trace switch below silences it around code whose steps would only be noise.
#pragma once

// Writes one trace line: the formatted message without its trailing white space,
// followed by CR LF.
void dbg_trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Turns the trace on or off for the whole process (it starts on); returns the previous
// state.
bool dbg_trace_enable(bool on);
