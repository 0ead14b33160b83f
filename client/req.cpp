#include "client/req.h"

#include "client/conn.h"
#include "client/req_exchange.h"
#include "client/result.h"

#include <ctime>
#include <initializer_list>

namespace {

void copyWord(obj_t* to, const char* toField, const obj_t* from, const char* fromField) {
    obj_set_word(to, toField, obj_get_word(from, fromField));
}

// The session the server granted, taken from the login answer and its command.
void takeSession(obj_t* conn, const obj_t* answer, const obj_t* granted) {
    obj_set_long(conn, "sessionid", obj_get_long(granted, "sessionid"));
    // These replace the values login stored before sending, so majver and minver now hold what the
    // server granted and not what the caller asked for.
    for (const char* field : {"prodcode", "majver", "minver", "maxfiles", "maxdests", "servport"})
        copyWord(conn, field, granted, field);
    obj_set_enum(conn, "usrmode", obj_get_enum(granted, "usrmode"));
    obj_set_str(conn, "relver", obj_get_str(granted, "relver"));
    obj_set_str(conn, "clntpgmid", obj_get_str(granted, "clntpgmid"));
    obj_set_word(conn, "reference", 1);
    obj_set_bool(conn, "connected", 1);
    // Values already set on the connection win; the login answer only fills the gaps.
    for (const char* field : {"language", "locale", "timezone"})
        if (!obj_get_str(conn, field))
            obj_set_str(conn, field, obj_get_str(answer, field));
    obj_set_long(conn, "gmtoffset", obj_get_long(answer, "gmtoffset"));
}

obj_t* loginRequest(obj_t* conn, const char* program, int actusr, int majver, int minver) {
    obj_t* request = obj_create("obj-reqcd");
    if (!request) {
        conn_fail(conn, RESULT_NO_MEMORY, "No memory");
        return nullptr;
    }
    // Read from the connection and not from parameters, so req_login must have stored them before
    // this call.
    for (const char* field : {"clientid", "passwd", "altfax"})
        obj_set_str(request, field, obj_get_str(conn, field));
    if (program) {
        if (req_set_str(conn, request, "clntpgmnm", program) != 0) {
            obj_free(request);
            return nullptr;
        }
        obj_set_str(request, "clntarch", "NT");
    }
    obj_set_bool(request, "actusr", actusr);
    obj_set_bool(request, "tmpid", obj_get_bool(conn, "tmpid"));
    obj_set_word(request, "majver", majver);
    obj_set_word(request, "minver", minver);
    return request;
}

} // namespace

int req_login(obj_t* conn, const char* clientid, const char* passwd, const char* altfax,
              const char* program, int actusr, int majver, int minver) {
    if (obj_get_bool(conn, "connected") > 0)
        return -1;
    if (!clientid || !*clientid)
        return conn_fail(conn, RESULT_INVALID_DATA, "NULL clientid");
    if (req_set_str(conn, conn, "clientid", clientid) != 0 ||
        req_set_str(conn, conn, "passwd", passwd ? passwd : "") != 0 ||
        req_set_str(conn, conn, "altfax", altfax) != 0)
        return -1;
    const int32_t now = int32_t(std::time(nullptr));
    for (const char* field : {"rtetime", "faxtime", "alttime", "txttime"})
        obj_set_time(conn, field, now);
    obj_set_bool(conn, "actusr", actusr);
    obj_set_word(conn, "msgmask", 0);
    obj_set_word(conn, "majver", majver);
    obj_set_word(conn, "minver", minver);

    obj_t* request = loginRequest(conn, program, actusr, majver, minver);
    if (!request)
        return -1;
    obj_t* answer = req_exchange(conn, CMD_LOGIN, request, ReqLogin::not_required, 1);
    if (!answer)
        return -1;
    const obj_t* granted = obj_get_ref(answer, "objptr");
    const bool ok =
        obj_get_word(answer, "result") == RESULT_OK && req_answer_is(conn, granted, "obj-reqcd");
    if (ok)
        takeSession(conn, answer, granted);
    obj_free(answer);
    return ok ? 0 : -1;
}

int req_logout(obj_t* conn) {
    const int rc = req_flag(req_exchange(conn, CMD_LOGOUT, nullptr, ReqLogin::required));
    // The flag is cleared only when the server confirms; after a failed logout the connection
    // still counts as logged in.
    if (rc == 0)
        obj_set_bool(conn, "connected", 0);
    return rc;
}

int req_noop(obj_t* conn) {
    return req_flag(req_exchange(conn, CMD_NOOP, nullptr, ReqLogin::not_required));
}

obj_t* req_getuser(obj_t* conn, const char* clientid) {
    if (clientid && *clientid && req_set_str(conn, conn, "clientid", clientid) != 0)
        return nullptr;
    obj_t* request = obj_create("obj-reqcd");
    if (!request) {
        conn_fail(conn, RESULT_NO_MEMORY, "No memory");
        return nullptr;
    }
    obj_set_str(request, "clientid", obj_get_str(conn, "clientid"));
    return req_take_object(conn, req_exchange(conn, CMD_GETUSER, request, ReqLogin::not_required),
                           "obj-user");
}
