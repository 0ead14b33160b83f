#include "client/req_exchange.h"

#include "client/cmd.h"
#include "client/conn.h"
#include "client/result.h"

#include <cstdio>

obj_t* req_exchange(obj_t* conn, int32_t cmdtype, obj_t* request, ReqLogin login, int respond) {
    // An unset flag that reads as negative also counts as not connected.
    if (login == ReqLogin::required && obj_get_bool(conn, "connected") <= 0) {
        obj_free(request);
        conn_fail(conn, RESULT_NOT_CONNECTED, "Not connected");
        return nullptr;
    }
    obj_t* cmd = cmd_new(conn, cmdtype, request, respond);
    if (!cmd) {
        // A command that could not be made has not taken over the request.
        obj_free(request);
        return nullptr;
    }
    return cmd_request(conn, cmd);
}

int req_flag(obj_t* answer) {
    if (!answer)
        return -1;
    const bool ok = obj_get_word(answer, "result") == RESULT_OK;
    obj_free(answer);
    return ok ? 0 : -1;
}

bool req_answer_is(obj_t* conn, const obj_t* object, const char* type) {
    // A success without the object asked for is no success; say so rather than leave the
    // caller a failure with result 0, or an object of another kind to write as its own.
    if (!object) {
        conn_fail(conn, RESULT_SERVER_ERROR, "Answer carries no object");
        return false;
    }
    if (obj_is_type(object, type))
        return true;
    char msg[128];
    std::snprintf(msg, sizeof msg, "Answer carries %.40s where %.40s was expected",
                  obj_type_name(object), type);
    conn_fail(conn, RESULT_SERVER_ERROR, msg);
    return false;
}

obj_t* req_take_object(obj_t* conn, obj_t* answer, const char* type) {
    if (!answer)
        return nullptr;
    obj_t* object = nullptr;
    if (obj_get_word(answer, "result") == RESULT_OK) {
        object = obj_get_ref(answer, "objptr");
        if (req_answer_is(conn, object, type))
            obj_set_ref(answer, "objptr", nullptr);
        else
            object = nullptr;
    }
    obj_free(answer);
    return object;
}

int req_set_str(obj_t* conn, obj_t* request, const char* field, const char* value) {
    if (obj_set_str(request, field, value) == 0)
        return 0;
    // A longer message would be cut to 95 characters and still end in a zero byte.
    char msg[96];
    std::snprintf(msg, sizeof msg, "Value too long for %s", field);
    return conn_fail(conn, RESULT_INVALID_DATA, msg);
}
