// The wire half of the client's protocol, for cmd.cpp: writing a command on a new TCP
// connection and reading the server's answer from that connection.
#pragma once

#include "client/obj.h"

// Converts the command to XML, saves it when asked, frees it, and writes it to the
// server on a connection of its own, whose socket stays in the receiving record for the
// answer. 0, or -1 with the connection's result and errmsg set.
int cmd_transmit(obj_t* conn, obj_t* cmd);

// Reads the answer of the last command transmitted and closes its socket. The answer, or
// null with the connection's result and errmsg set. Files received with the answer end up
// in the connection's `workdir`, and only when the whole answer was read; with `workdir`
// empty or unset an answer carrying a file fails.
obj_t* cmd_read_answer(obj_t* conn);
