// Commands and answers of the fax server protocol. A command is an obj-cmdrsp carrying
// the request's object in its `objptr`; it travels in the XML form on a TCP connection of
// its own, and the answer (another obj-cmdrsp) is read from the same connection until its
// root element ends. Answers can also be held back in the connection's local queue
// (`rspqueue`), which is emptied before anything is read from the server.
//
// Every operation leaves its outcome in the connection's `result` and `errmsg`.
#pragma once

#include "client/obj.h"

// Seconds to wait for the first byte of an answer while the connection's `timeout` is
// unset.
constexpr int CMD_DEFAULT_TIMEOUT = 30;

// Seconds an answer may take from its first byte to its end, however steadily it arrives
// (default CMD_ANSWER_LIMIT): a server that never ends an answer holds no caller for
// longer. Process-wide.
constexpr int CMD_ANSWER_LIMIT = 600;
void cmd_set_answer_limit(int seconds);
int cmd_answer_limit();

// A new command of that type owning request (may be null); respond -1 takes the
// connection's `sendrsp`. Null when conn is no connection (result 22) or memory runs out
// (result 1); request then stays the caller's.
obj_t* cmd_new(obj_t* conn, int32_t cmdtype, obj_t* request, int respond);

// Numbers the command and sends it to the server, or, when it is no command (`iscmd`
// not true), puts it into the local queue. Consumes the command in every case. The
// command's reference (0 or more), or -1.
int cmd_send(obj_t* conn, obj_t* cmd);

// The next answer: from the local queue, else read from the server. The caller owns it;
// null on failure.
obj_t* cmd_receive(obj_t* conn);

// Sends the command and receives answers until one carries its reference; the others are
// freed. Null on failure.
obj_t* cmd_request(obj_t* conn, obj_t* cmd);
