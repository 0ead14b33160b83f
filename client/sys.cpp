#include "client/sys.h"

#include <cerrno>
#include <cstring>

const char* sys_error_text() {
    thread_local char text[256];
    const int errnum = errno;
    // The GNU strerror_r may return a static string instead of filling the buffer.
    const char* message = strerror_r(errnum, text, sizeof text);
    if (message != text) {
        std::strncpy(text, message, sizeof text - 1);
        text[sizeof text - 1] = '\0';
    }
    return text;
}
