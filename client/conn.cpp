/*
 * Keeps the state of a session as named fields of one object, so the functions here share nothing
 * but that object. conn_create fills in the defaults, conn_open hangs a TcpPort record on the
 * `portdata` field, and conn_close releases it again. Both take a set `portdata` to mean that the
 * connection is open. conn_open leaves its outcome through conn_fail or conn_ok, whose return
 * value it passes on.
 */
#include "client/conn.h"

#include "client/alloc.h"
#include "client/env.h"
#include "client/host.h"
#include "client/result.h"
#include "client/result_obj.h"
#include "client/tcp.h"
#include "client/user.h"

#include <cstdlib>

namespace {

int defaultPort(int32_t contype) {
    switch (contype) {
    case CON_NETWORK:
        return CONN_PORT_NETWORK;
    case CON_LOCAL:
        return CONN_PORT_LOCAL;
    default:
        return CONN_PORT_XML;
    }
}

const conn_callbacks* callbacks(const obj_t* conn) {
    return static_cast<const conn_callbacks*>(obj_get_data(conn, "callback"));
}

// Looks up the server's address and the computer's own name and address.
int resolve(obj_t* conn, char* msg) {
    char addr[16];
    if (!tcp_getIP(obj_get_str(conn, "servhost"), addr, msg))
        return -1;
    obj_set_str(conn, "servaddr", addr);
    char host[64];
    // Without a name the field becomes an empty text, and the lookup of the computer's address
    // below still runs with it.
    if (!host_name(host, sizeof host))
        host[0] = '\0';
    obj_set_str(conn, "clnthost", host);
    // The computer's address only serves to bind a fixed local port; a machine whose own
    // name does not resolve can still reach the server, so this is no failure.
    char ignored[TCP_MSG_SIZE];
    obj_set_str(conn, "clntaddr", tcp_getIP(host, addr, ignored) ? addr : "");
    return 0;
}

} // namespace

int conn_level(const obj_t* conn, const char* field) {
    // A level of 2 stays 2 and anything below 1 becomes 0, so callers need no test of their own
    // for an unset field.
    const int32_t level = obj_get_bool(conn, field);
    return level > 0 ? level : 0;
}

void conn_set_port(obj_t* conn, int loginport, int timeout) {
    obj_set_word(conn, "loginport", loginport);
    obj_set_word(conn, "timeout", timeout);
}

void conn_set_levels(obj_t* conn, int savecmds, int dbgsends, int dbgreads) {
    obj_set_bool(conn, "savecmds", savecmds);
    obj_set_bool(conn, "dbgsends", dbgsends);
    obj_set_bool(conn, "dbgreads", dbgreads);
}

bool conn_logged_in(const obj_t* conn) {
    return obj_get_bool(conn, "connected") > 0;
}

const char* conn_workdir(const obj_t* conn) {
    return obj_get_str(conn, "workdir");
}

int conn_set_workdir(obj_t* conn, const char* workdir) {
    return obj_set_str(conn, "workdir", workdir);
}

conn_version conn_server_version(const obj_t* conn) {
    // atoi stops at the first character that is no digit, so the text "12b" gives 12.
    const char* relver = obj_get_str(conn, "relver");
    return {obj_get_word(conn, "majver"), obj_get_word(conn, "minver"),
            relver ? std::atoi(relver) : 0};
}

// Each field is tested on its own, so a session id the server did send is kept even when the
// reference is missing, and the other way round.
void conn_default_session(obj_t* conn, int32_t sessionid) {
    if (obj_get_long(conn, "sessionid") == OBJ_UNSET)
        obj_set_long(conn, "sessionid", sessionid);
    if (obj_get_word(conn, "reference") == OBJ_UNSET)
        obj_set_word(conn, "reference", 1);
}

int conn_fail(obj_t* obj, int code, const char* text) {
    obj_set_result(obj, code);
    obj_set_errmsg(obj, text);
    return -1;
}

int conn_ok(obj_t* obj) {
    obj_set_result(obj, RESULT_OK);
    obj_set_errmsg(obj, nullptr);
    return 0;
}

obj_t* conn_create(const char* tfaxdir, const char* homedir, const char* workdir,
                   const char* servhost, int category) {
    obj_t* conn = obj_create("obj-connect");
    if (!conn)
        return nullptr;
    const int32_t contype = CON_XML;
    obj_set_str(conn, "tfaxdir", tfaxdir);
    // The temporary directory is looked up, and made if need be, only when the caller names no
    // directory.
    obj_set_str(conn, "workdir", workdir ? workdir : env_temp_dir());
    obj_set_str(conn, "homedir", homedir);
    obj_set_word(conn, "category", category >= 1 && category <= 8 ? category : 0);
    obj_set_str(conn, "logname", user_login_name());
    obj_set_str(conn, "servhost", servhost ? servhost : "localhost");
    obj_set_word(conn, "outport", 0);
    obj_set_word(conn, "outrange", 100);
    obj_set_bool(conn, "connected", 0);
    obj_set_word(conn, "reference", 1);
    obj_set_bool(conn, "sendrsp", 1);
    obj_set_bool(conn, "qcmd", 0);
    obj_set_bool(conn, "tmpid", 0);
    obj_set_bool(conn, "dbgreads", 0);
    obj_set_bool(conn, "dbgsends", 0);
    obj_set_bool(conn, "savecmds", 0);
    obj_set_enum(conn, "contype", contype);
    // A positive port already in the object is kept; otherwise CON_XML gives 2996.
    if (obj_get_word(conn, "loginport") <= 0)
        obj_set_word(conn, "loginport", defaultPort(contype));
    return conn;
}

// Goes in stages: record, socket library, addresses, user callback. A failure after the record is
// attached first closes the connection and then writes the outcome, so the object is closed again
// by the time the caller reads the error.
int conn_open(obj_t* conn) {
    if (!obj_is_type(conn, "obj-connect"))
        return -1;
    // The old record has to go first, because `portdata` is overwritten below and nothing else
    // points to it.
    if (obj_get_data(conn, "portdata"))
        conn_close(conn); // which switches the receiving trace off
    tcp_trace_reads(conn_level(conn, "dbgreads"));

    auto* port = static_cast<TcpPort*>(lib_malloc(sizeof(TcpPort), __FILE__, __LINE__));
    if (!port)
        return conn_fail(conn, RESULT_NO_MEMORY, "No memory");
    if (!tcp_init()) {
        lib_free(port, __FILE__, __LINE__);
        return conn_fail(conn, RESULT_SERVER_ERROR, "Cannot setup winsock");
    }
    // There is no socket yet, so -1 goes into the record, into `clntsock` and to the open
    // callback.
    port->sock = -1;
    port->localport = -1;
    port->limit = 0;
    // From here on the connection owns the record. The failure paths above free it directly; those
    // below leave that to conn_close, which also runs the close callback.
    obj_set_data(conn, "portdata", port);
    obj_set_word(conn, "clntport", port->localport);
    obj_set_word(conn, "clntsock", port->sock);

    char msg[TCP_MSG_SIZE];
    if (resolve(conn, msg) != 0) {
        conn_close(conn);
        return conn_fail(conn, RESULT_SERVER_ERROR, msg);
    }
    const conn_callbacks* cb = callbacks(conn);
    if (cb && cb->open && cb->open(obj_get_data(conn, "cbdata"), port->sock) != 0) {
        conn_close(conn);
        return conn_fail(conn, RESULT_USER_RTN_FAILED, "User open CB exit");
    }
    return conn_ok(conn);
}

int conn_close(obj_t* conn) {
    if (!obj_is_type(conn, "obj-connect"))
        return -1;
    tcp_trace_reads(conn_level(conn, "dbgreads"));
    auto* port = static_cast<TcpPort*>(obj_get_data(conn, "portdata"));
    // A connection without a record is already closed, so the callback does not run a second time.
    if (!port)
        return 0;
    const conn_callbacks* cb = callbacks(conn);
    // Called before tcp_deinit, while the record still holds the socket; its result is not looked
    // at.
    if (cb && cb->close)
        cb->close(obj_get_data(conn, "cbdata"), port->sock);
    char msg[TCP_MSG_SIZE];
    tcp_deinit(port->sock, msg);
    lib_free(port, __FILE__, __LINE__);
    // Cleared because a pointer left here would make the next conn_open or conn_close use and free
    // the record again.
    obj_set_data(conn, "portdata", nullptr);
    tcp_trace_reads(0);
    return 0;
}
