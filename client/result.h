// Result codes of the client library and the texts that explain them. A library
// operation that fails on behalf of a connection or command object leaves one of these
// codes in the object's result field (result_obj.h). The codes the library sets itself and
// those the reference server sends have names here; the others arrive from other servers.
#pragma once

enum {
    RESULT_OK = 0,
    RESULT_NO_MEMORY = 1,
    RESULT_SERVER_ERROR = 2,
    RESULT_SYSTEM_ERROR = 3,
    RESULT_NOT_CONNECTED = 4,
    RESULT_USER_RTN_FAILED = 6,
    RESULT_INVALID_USER = 7,
    RESULT_INVALID_PASSWORD = 8,
    RESULT_INVALID_COMMAND = 11,
    RESULT_PERMISSION_DENIED = 12,
    RESULT_COMMAND_FAILED = 14,
    RESULT_NO_RESPONSE = 17,
    RESULT_SCHEDULER_NOT_RUNNING = 18,
    RESULT_INVALID_DATA = 20,
    RESULT_INVALID_OBJECT = 22,
    RESULT_SIZE_LIMIT_EXCEEDED = 47,
    RESULT_SERVER_BUSY = 67,
};

// The code's text ("No error", "No memory" …); for 3 and 41 the system's text for the
// last error (errno); "?" for a code without a text. The pointer stays valid until the
// next call on the same thread.
const char* result_text(int code);
