// The result code and error text an operation leaves in a connection or command object
// (its `result` and `errmsg` fields).
#pragma once

#include "client/obj.h"

// Sets the object's result code. 0, or -1 when the object has no result field.
int obj_set_result(obj_t* obj, int code);

// Sets the object's error text, cut to what the field holds (null clears it). 0, or -1
// when the object has no errmsg field.
int obj_set_errmsg(obj_t* obj, const char* text);

// The object's errmsg when it is not empty, else result_text of a positive result, else
// the empty string. Never null.
const char* obj_error_text(const obj_t* obj);
