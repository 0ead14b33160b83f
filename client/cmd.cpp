/*
 * Numbers a command or answer from the session state kept in the connection, then either transmits
 * it or appends it to the local queue `rspqueue`. Receiving empties that queue before it reads the
 * server, and a super answer read there feeds what it carries back through cmd_send, so its
 * answers come out of later receives. Sending must come before reading: cmd_transmit opens the
 * socket that cmd_read_answer reads and then closes. Ownership moves with the object, into
 * cmd_send and out of cmd_receive.
 */
#include "client/cmd.h"

#include "client/cmd_save.h"
#include "client/cmd_wire.h"
#include "client/conn.h"
#include "client/result.h"
#include "client/result_obj.h"

#include <ctime>
#include <initializer_list>

namespace {

const conn_callbacks* callbacks(const obj_t* conn) {
    return static_cast<const conn_callbacks*>(obj_get_data(conn, "callback"));
}

void copyStr(obj_t* to, const obj_t* from, const char* field) {
    obj_set_str(to, field, obj_get_str(from, field));
}

// Gives the command the session's credentials and its session id and reference; returns
// the reference.
int32_t number(obj_t* conn, obj_t* cmd) {
    for (const char* field : {"logname", "clientid", "passwd", "language", "locale", "timezone"})
        copyStr(cmd, conn, field);
    obj_set_word(cmd, "category", obj_get_word(conn, "category"));

    const int32_t session = obj_get_long(conn, "sessionid");
    if (session == OBJ_UNSET) {
        // Before login the server knows no session: any small number will do, and the
        // answer comes back under reference 0.
        obj_set_long(cmd, "sessionid", int32_t(std::time(nullptr) % 1000));
        obj_set_word(cmd, "reference", 0);
        return 0;
    }
    int32_t reference = obj_get_word(conn, "reference");
    if (reference == OBJ_UNSET)
        reference = 0;
    obj_set_long(cmd, "sessionid", session);
    obj_set_word(cmd, "reference", reference);
    // Advanced before the answer is read, because cmd_read_answer labels an answer with the
    // connection's counter minus one: a command sent as 7 leaves 8 here, and its answer gets 8 - 1
    // = 7.
    obj_set_word(conn, "reference", reference + 1);
    return reference;
}

int queueLocally(obj_t* conn, obj_t* cmd) {
    // The copy's file name comes from the session id and reference, so number() must have run
    // first. An answer the callback then refuses has still been saved.
    cmd_save_obj(conn, cmd, "rsp");
    const conn_callbacks* cb = callbacks(conn);
    if (cb && cb->send && cb->send(obj_get_data(conn, "cbdata"), 0, cmd) != 0) {
        obj_free(cmd);
        return conn_fail(conn, RESULT_USER_RTN_FAILED, "User send CB exit");
    }
    obj_t* node = lst_node(cmd);
    if (!node) {
        obj_free(cmd);
        return conn_fail(conn, RESULT_NO_MEMORY, "No memory");
    }
    obj_set_ref(conn, "rspqueue", lst_append(obj_get_ref(conn, "rspqueue"), node));
    return 0;
}

obj_t* takeQueued(obj_t* conn) {
    obj_t* queue = obj_get_ref(conn, "rspqueue");
    if (!queue)
        return nullptr;
    obj_t* answer = lst_element(queue);
    // The rest of the chain becomes the queue before the old head node is freed; the element was
    // read out above and passes to the caller.
    obj_set_ref(conn, "rspqueue", lst_unlink(queue, queue));
    lst_free_node(queue);
    return answer;
}

// A super answer carries further commands and answers: each goes its own way through
// cmd_send, and the super answer keeps none of them.
void dispatchSuper(obj_t* conn, obj_t* super) {
    obj_t* carried = obj_get_ref(super, "objptr");
    // Detached first, so that freeing the super answer later cannot reach objects that cmd_send
    // has consumed.
    obj_set_ref(super, "objptr", nullptr);
    if (!carried)
        return;
    if (!obj_is_type(carried, "obj-list")) {
        cmd_send(conn, carried);
        return;
    }
    for (obj_t* node = carried; node; node = lst_next(node)) {
        obj_t* element = lst_element(node);
        // cmd_send consumes the element even when it fails, so the node must let go of it before
        // the chain is freed. A failed element does not stop the ones after it.
        lst_set_element(node, nullptr);
        if (element)
            cmd_send(conn, element);
    }
    lst_free_chain(carried);
}

} // namespace

obj_t* cmd_new(obj_t* conn, int32_t cmdtype, obj_t* request, int respond) {
    if (!obj_is_type(conn, "obj-connect")) {
        obj_set_result(conn, RESULT_INVALID_OBJECT);
        return nullptr;
    }
    conn_ok(conn);
    obj_t* cmd = obj_create("obj-cmdrsp");
    if (!cmd) {
        conn_fail(conn, RESULT_NO_MEMORY, "No memory");
        return nullptr;
    }
    obj_set_enum(cmd, "cmdtype", cmdtype);
    obj_set_bool(cmd, "iscmd", 1);
    obj_set_bool(cmd, "respond", respond == -1 ? obj_get_bool(conn, "sendrsp") : respond);
    obj_set_ref(cmd, "objptr", request);
    return cmd;
}

int cmd_send(obj_t* conn, obj_t* cmd) {
    if (!obj_is_type(conn, "obj-connect")) {
        obj_free(cmd);
        return -1;
    }
    if (!obj_is_type(cmd, "obj-cmdrsp")) {
        obj_free(cmd);
        return conn_fail(conn, RESULT_INVALID_OBJECT, "Invalid cmd object");
    }
    conn_ok(conn);
    const int32_t reference = number(conn, cmd);
    const bool toServer = obj_get_bool(cmd, "iscmd") > 0;
    // Both paths consume cmd, so nothing is freed here on failure. Once a session exists, the
    // reference stays used up even if sending fails.
    if ((toServer ? cmd_transmit(conn, cmd) : queueLocally(conn, cmd)) != 0)
        return -1;
    return reference;
}

obj_t* cmd_receive(obj_t* conn) {
    if (!obj_is_type(conn, "obj-connect"))
        return nullptr;
    obj_t* answer = takeQueued(conn);
    if (answer) {
        const conn_callbacks* cb = callbacks(conn);
        // Runs for queued answers; a nonzero return discards the answer, which has already left
        // the queue.
        if (cb && cb->receive && cb->receive(obj_get_data(conn, "cbdata"), 0, answer) != 0) {
            obj_free(answer);
            conn_fail(conn, RESULT_USER_RTN_FAILED, "User recv CB exit");
            return nullptr;
        }
    } else {
        answer = cmd_read_answer(conn);
        if (!answer)
            return nullptr;
        if (obj_get_enum(answer, "cmdtype") == CMD_SUPER)
            dispatchSuper(conn, answer);
        // A server's answer with neither a result nor a message is no success and gives
        // no reason; the user is told that much rather than shown an empty message.
        const char* message = obj_get_str(answer, "errmsg");
        if (obj_get_word(answer, "result") == OBJ_UNSET && (!message || !*message)) {
            conn_fail(conn, RESULT_SERVER_ERROR, "the server's answer carries no result");
            return answer;
        }
    }
    // Set after dispatchSuper, so the super answer's own outcome replaces whatever its nested
    // sends left in the connection.
    obj_set_result(conn, obj_get_word(answer, "result"));
    obj_set_errmsg(conn, obj_get_str(answer, "errmsg"));
    return answer;
}

obj_t* cmd_request(obj_t* conn, obj_t* cmd) {
    const int reference = cmd_send(conn, cmd);
    if (reference < 0)
        return nullptr;
    // With 5 still queued and this command numbered 8, the first pass frees 5 and the second reads
    // 8 from the server. The loop cannot wait on a spent socket: cmd_read_answer closes it after
    // each answer, and reading again without a new send gives null.
    for (;;) {
        obj_t* answer = cmd_receive(conn);
        if (!answer || obj_get_word(answer, "reference") == reference)
            return answer;
        obj_free(answer);
    }
}
