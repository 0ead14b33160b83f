#include "client/net_error.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>

namespace {

struct SocketText {
    int code;
    const char* text;
};

const SocketText kSocketTexts[] = {
    {10004, "Interrupted system call"},
    {10009, "Bad file number"},
    {10013, "Permission denied"},
    {10014, "Bad address"},
    {10022, "Invalid argument"},
    {10024, "Too many open files"},
    {10035, "Operation would block"},
    {10036, "Operation now in progress"},
    {10037, "Operation already in progress"},
    {10038, "Socket operation on non-socket"},
    {10039, "Destination address required"},
    {10040, "Message too long"},
    {10041, "Protocol wrong type for socket"},
    {10042, "Protocol not available"},
    {10043, "Protocol not supported"},
    {10044, "Socket type not supported"},
    {10045, "Operation not supported on socket"},
    {10046, "Protocol family not supported"},
    {10047, "Address family not supported by protocol"},
    {10048, "Address already in use"},
    {10049, "Can't assign requested address"},
    {10050, "Network is down"},
    {10051, "Network is unreachable"},
    {10052, "Network dropped connection on reset"},
    {10053, "Software caused connection abort"},
    {10054, "Connection reset by peer"},
    {10055, "No buffer space available"},
    {10056, "Socket already connected"},
    {10057, "Socket not connected"},
    {10058, "Can't send after socket shutdown"},
    {10059, "Too many references"},
    {10060, "Connection timed out"},
    {10061, "Connection refused"},
    {10062, "Too many levels of symbolic links"},
    {10063, "File name too long"},
    {10064, "Host is down"},
    {10065, "No route to host"},
    {10066, "Directory not empty"},
    {10067, "Too many processes"},
    {10068, "Too many users"},
    {10069, "Disk quota exceeded"},
    {10070, "Stale NFS file handle"},
    {10071, "Too many levels of remote in path"},
    {10091, "Winsock system not ready"},
    {10092, "Winsock version not supported"},
    {10093, "Winsock not initialized"},
    {11001, "Host not found"},
    {11002, "Host not found - try again"},
    {11003, "Non-recoverable error"},
};

// The socket table numbers its codes after the BSD errno values plus 10000; Linux numbers
// the same conditions differently.
struct ErrnoCode {
    int errnum;
    int code;
};

const ErrnoCode kErrnoCodes[] = {
    {EINTR, 10004},           {EBADF, 10009},        {EACCES, 10013},
    {EFAULT, 10014},          {EINVAL, 10022},       {EMFILE, 10024},
    {EWOULDBLOCK, 10035},     {EINPROGRESS, 10036},  {EALREADY, 10037},
    {ENOTSOCK, 10038},        {EDESTADDRREQ, 10039}, {EMSGSIZE, 10040},
    {EPROTOTYPE, 10041},      {ENOPROTOOPT, 10042},  {EPROTONOSUPPORT, 10043},
    {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045},   {EPFNOSUPPORT, 10046},
    {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},   {EADDRNOTAVAIL, 10049},
    {ENETDOWN, 10050},        {ENETUNREACH, 10051},  {ENETRESET, 10052},
    {ECONNABORTED, 10053},    {ECONNRESET, 10054},   {ENOBUFS, 10055},
    {EISCONN, 10056},         {ENOTCONN, 10057},     {ESHUTDOWN, 10058},
    {ETOOMANYREFS, 10059},    {ETIMEDOUT, 10060},    {ECONNREFUSED, 10061},
    {ELOOP, 10062},           {ENAMETOOLONG, 10063}, {EHOSTDOWN, 10064},
    {EHOSTUNREACH, 10065},    {ENOTEMPTY, 10066},    {EUSERS, 10068},
    {EDQUOT, 10069},          {ESTALE, 10070},       {EREMOTE, 10071},
};

constexpr int kFirstSocketCode = 10000;
constexpr int kHostNotFound = 11001;
constexpr int kHostTryAgain = 11002;
constexpr int kNonRecoverable = 11003;

} // namespace

const char* net_error_text(int code) {
    if (code < kFirstSocketCode) {
        thread_local char text[256];
        const char* message = strerror_r(code, text, sizeof text);
        // glibc answers "Unknown error N" for a number it has no text for.
        if (!message || std::strncmp(message, "Unknown error", 13) == 0)
            return "unknown error";
        return message;
    }
    for (const SocketText& entry : kSocketTexts)
        if (entry.code == code)
            return entry.text;
    return "unknown winsock error";
}

int net_error_from_errno(int errnum) {
    for (const ErrnoCode& entry : kErrnoCodes)
        if (entry.errnum == errnum)
            return entry.code;
    return errnum;
}

int net_error_from_gai(int gai_error) {
    switch (gai_error) {
    case EAI_AGAIN:
        return kHostTryAgain;
    case EAI_FAIL:
        return kNonRecoverable;
    case EAI_SYSTEM:
        return net_error_from_errno(errno);
    default:
        return kHostNotFound;
    }
}
