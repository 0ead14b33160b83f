// A session with the fax server, held in an obj-connect object: the server's address and
// port, the credentials and session numbers copied into every command, the receiving
// record of the transport while the connection is open, the local answer queue and the
// optional user callbacks. Commands and answers travel through the cmd_ family
// (client/cmd.h).
//
// Every operation leaves its outcome in the connection's `result` and `errmsg`
// (obj_error_text). The connection belongs to its creator and is freed with obj_free
// after conn_close.
#pragma once

#include "client/obj.h"

// The user callback record stored in the connection's `callback` field, with its data in
// `cbdata`. Any of the four may be absent. open and close get the receiving socket; send
// and receive get 0 and the command or answer going through the local queue. A non-zero
// result of open, send or receive makes the operation fail (result 6).
struct conn_callbacks {
    int (*open)(void* data, int sock);
    int (*close)(void* data, int sock);
    int (*send)(void* data, int zero, obj_t* cmd);
    int (*receive)(void* data, int zero, obj_t* answer);
};

// Default server port of each connection type.
constexpr int CONN_PORT_NETWORK = 996;
constexpr int CONN_PORT_LOCAL = 0;
constexpr int CONN_PORT_XML = 2996;

// The account a fax server installation makes its administrator unless its settings name
// another: the designer reads the setting with this default, tarn-faxd takes it as its own.
constexpr const char* CONN_ADMIN_ACCOUNT = "zivizo";

// A new, closed connection: workdir null means the temporary directory, servhost null
// means "localhost", a category outside 1 to 8 becomes 0. Null when memory runs out.
obj_t* conn_create(const char* tfaxdir, const char* homedir, const char* workdir,
                   const char* servhost, int category);

// Resolves the server's and the computer's addresses and makes the receiving record; no
// traffic. 0, or -1 with result 2 (6 when the open callback refuses).
int conn_open(obj_t* conn);

// Drops the receiving record (closing a socket still open); `connected` is not changed.
// 0, or -1 when conn is no connection.
int conn_close(obj_t* conn);

// The server's login port, the seconds to wait for an answer's first byte, and the
// diagnostics levels (saved commands, traced sends, traced reads; 0 is off).
void conn_set_port(obj_t* conn, int loginport, int timeout);
void conn_set_levels(obj_t* conn, int savecmds, int dbgsends, int dbgreads);

// Whether a login on the connection succeeded and no logout followed.
bool conn_logged_in(const obj_t* conn);

// The directory received files go to (null when unset), and a new one.
const char* conn_workdir(const obj_t* conn);
int conn_set_workdir(obj_t* conn, const char* workdir);

// What the server said of itself at login: its major and minor version and the number
// its release text begins with (0 when it gives none).
struct conn_version {
    int majver = 0;
    int minver = 0;
    int relver = 0;
};
conn_version conn_server_version(const obj_t* conn);

// Gives a logged-in connection whose server left them unset a session id and the first
// reference, so that its commands still carry them.
void conn_default_session(obj_t* conn, int32_t sessionid);

// A trace or save level of the connection (`dbgreads`, `dbgsends`, `savecmds`); 0 while
// unset.
int conn_level(const obj_t* conn, const char* field);

// Outcomes in an object with `result` and `errmsg` (a connection or a command):
// conn_fail sets both and returns -1; conn_ok sets result 0, clears errmsg, returns 0.
int conn_fail(obj_t* obj, int code, const char* text);
int conn_ok(obj_t* obj);
