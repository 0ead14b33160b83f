// The common pattern of every request, for the req_ files: the login check, one command
// out, the answer with the same reference back.
#pragma once

#include "client/obj.h"

enum class ReqLogin { required, not_required };

// Sends request (consumed, may be null) as a command of that type and returns the
// answer, or null with the connection's result set. Without a login where one is
// required: result 4, "Not connected", and nothing is sent.
obj_t* req_exchange(obj_t* conn, int32_t cmdtype, obj_t* request, ReqLogin login, int respond = -1);

// The common endings: a success flag from the answer's result, or the answer's object
// taken out of it, which must be of the type asked for (result 2 otherwise). Both free
// the answer; null answers give -1 or null.
int req_flag(obj_t* answer);
obj_t* req_take_object(obj_t* conn, obj_t* answer, const char* type);

// Whether object is there and of type; when not, the connection's result 2 and a text
// saying what the answer carried instead.
bool req_answer_is(obj_t* conn, const obj_t* object, const char* type);

// Sets a string field of a request, failing the request (result 20) when it does not fit.
int req_set_str(obj_t* conn, obj_t* request, const char* field, const char* value);
