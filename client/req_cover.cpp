#include "client/conn.h"
#include "client/req.h"
#include "client/req_exchange.h"
#include "client/result.h"

namespace {

obj_t* newRequest(obj_t* conn, const char* type) {
    obj_t* request = obj_create(type);
    if (!request)
        conn_fail(conn, RESULT_NO_MEMORY, "No memory");
    return request;
}

// An obj-resource naming a cover page, or null with the connection's result set.
obj_t* resourceNamed(obj_t* conn, const char* name) {
    obj_t* request = newRequest(conn, "obj-resource");
    // If newRequest failed, its null falls through to the last return with the connection's result
    // already set.
    if (request && req_set_str(conn, request, "rname", name) != 0) {
        obj_free(request);
        return nullptr;
    }
    return request;
}

// A tag marked as interface-only is shown as an information tag; the mark itself is the
// server's business and goes.
void foldTagUi(obj_t* list) {
    for (obj_t* node = list; node; node = lst_next(node)) {
        obj_t* tag = lst_element(node);
        // Tags are changed in place, and one without this field is left as it is.
        if (!tag || !obj_find_field(tag, "tagui"))
            continue;
        // The type has to be settled before the mark is cleared, since the mark decides it. A mark
        // that is not 1 is cleared as well but leaves the type alone.
        if (obj_get_bool(tag, "tagui") == 1)
            obj_set_enum(tag, "tagtype", TYP_INF);
        obj_set_bool(tag, "tagui", OBJ_UNSET);
    }
}

obj_t* coverRequest(obj_t* conn, int32_t cmdtype, const char* name) {
    obj_t* request = resourceNamed(conn, name);
    if (!request)
        return nullptr;
    return req_exchange(conn, cmdtype, request, ReqLogin::required);
}

} // namespace

obj_t* req_reslist(obj_t* conn, int32_t listtype, const char* listsub, const char* listid) {
    obj_t* request = newRequest(conn, "obj-reqlst");
    if (!request)
        return nullptr;
    obj_set_enum(request, "listtype", listtype);
    if (req_set_str(conn, request, "listsub", listsub) != 0 ||
        req_set_str(conn, request, "listid", listid) != 0) {
        obj_free(request);
        return nullptr;
    }
    return req_take_object(conn, req_exchange(conn, CMD_RESLIST, request, ReqLogin::required),
                           "obj-reqlst");
}

obj_t* req_cvrinfo(obj_t* conn, const char* name) {
    obj_t* cover = req_take_object(conn, coverRequest(conn, CMD_CVRINFO, name), "obj-cvrinfo");
    if (cover)
        foldTagUi(obj_get_ref(cover, "cvrtags"));
    return cover;
}

obj_t* req_cvrtags(obj_t* conn, const char* name) {
    obj_t* tags = nullptr;
    if (name && *name) {
        tags = req_take_object(conn, coverRequest(conn, CMD_CVRTAGS, name), "obj-reqlst");
    } else {
        tags = req_take_object(conn, req_exchange(conn, CMD_CVRTAGS, nullptr, ReqLogin::required),
                               "obj-reqlst");
    }
    if (tags)
        foldTagUi(obj_get_ref(tags, "listptr"));
    return tags;
}

obj_t* req_getcvr(obj_t* conn, const char* name) {
    return req_take_object(conn, coverRequest(conn, CMD_GETCVR, name), "obj-cvrinfo");
}

int req_putcvr(obj_t* conn, const obj_t* cover) {
    // req_exchange consumes what it is given, so passing the caller's cover itself would take it
    // away from them.
    obj_t* copy = obj_copy(cover);
    if (!copy)
        return conn_fail(conn, RESULT_NO_MEMORY, "No memory");
    return req_flag(req_exchange(conn, CMD_PUTCVR, copy, ReqLogin::required));
}

int req_delcvr(obj_t* conn, const char* name) {
    return req_flag(coverRequest(conn, CMD_DELCVR, name));
}

obj_t* req_image(obj_t* conn, const obj_t* env, const obj_t* cover) {
    obj_t* request = newRequest(conn, "obj-reqimg");
    if (!request)
        return nullptr;
    obj_t* envCopy = env ? obj_copy(env) : nullptr;
    obj_t* coverCopy = cover ? obj_copy(cover) : nullptr;
    if ((env && !envCopy) || (cover && !coverCopy)) {
        obj_free(envCopy);
        obj_free(coverCopy);
        obj_free(request);
        conn_fail(conn, RESULT_NO_MEMORY, "No memory");
        return nullptr;
    }
    obj_set_ref(request, "envptr", envCopy);
    obj_set_ref(request, "cvrptr", coverCopy);
    return req_take_object(conn, req_exchange(conn, CMD_IMAGE, request, ReqLogin::required),
                           "obj-file");
}
