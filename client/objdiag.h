// Why a read or write of the line form failed, kept per thread for obj_io_error. The
// first failure recorded since the last reset wins: it is the one nearest the cause.
// Beside it, the warnings of the read: what it accepted although the line writer never
// writes it, kept for obj_io_warning.
#pragma once

// Records the reason (printf-style) unless one is already recorded; returns -1.
int objdiag_fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Forgets the last reason.
void objdiag_reset();
// Ties a recorded reason that has no line yet to this line (0: to no line).
void objdiag_set_line(int line);
// True when a reason has been recorded since the last reset.
bool objdiag_failed();

// The line the reader took its last pair from, which warnings are tied to (0: none).
void objdiag_set_current_line(int line);
// Records a warning (printf-style) at the current line.
void objdiag_warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Forgets the warnings and the current line; a read of a whole document begins with it.
void objdiag_reset_warnings();
