/*
 * Turns the result code of a library operation into text a person can read. The texts sit in one
 * table whose row number is the code, so a row added or dropped in the middle would shift the
 * texts after it. Codes 3 and 41 bypass the table: sys_error_text describes errno as it stands at
 * the moment of the call. Whoever reports such a code must ask for the text before another system
 * or library call replaces errno. Unknown codes end as a question mark, so the caller gets a
 * printable string and not null.
 */
#include "client/result.h"

#include "client/sys.h"

#include <cerrno>
#include <cstring>
#include <iterator>

namespace {

// Indexed by code; null where a code has no text. The texts are the fax server's own, kept
// letter for letter, repeats (20 and 37, 1 and 39, 3 and 41) included.
const char* const kResultTexts[] = {
    "No error",                            // 0
    "No memory",                           // 1
    "Server error",                        // 2
    "System error",                        // 3
    "Not connected",                       // 4
    "I/O error",                           // 5
    "User rtn failed",                     // 6
    "Invalid user",                        // 7
    "Invalid password",                    // 8
    "Invalid altroute",                    // 9
    "Invalid hostname",                    // 10
    "Invalid command",                     // 11
    "Permission denied",                   // 12
    "Logged in too many times",            // 13
    "Command failed",                      // 14
    "User already exists",                 // 15
    nullptr,                               // 16
    "No response from server",             // 17
    "Scheduler not running",               // 18
    "Version not available",               // 19
    "Invalid data",                        // 20
    "Invalid field",                       // 21
    "Invalid object",                      // 22
    "Invalid index",                       // 23
    "Invalid tag",                         // 24
    "Data too long",                       // 25
    "Data truncated",                      // 26
    "Max dests exceeded",                  // 27
    "Max files exceeded",                  // 28
    "C-Tree error",                        // 29
    "Invalid person",                      // 30
    "Invalid group",                       // 31
    "Invalid member",                      // 32
    "Duplicate alias",                     // 33
    "Phone-book not open",                 // 34
    "Phone-book open read only",           // 35
    "Logical EOF encountered",             // 36
    "Invalid data",                        // 37
    "Phone-book does not exist",           // 38
    "No memory",                           // 39
    "Phone-book exists",                   // 40
    "System error",                        // 41
    "Function not implemented",            // 42
    "User does not have access",           // 43
    "Operations error",                    // 44
    "Protocol error",                      // 45
    "Time limit exceeded",                 // 46
    "Size limit exceeded",                 // 47
    "Compare false",                       // 48
    "Compare true",                        // 49
    "Strong authentication not supported", // 50
    "Strong authentication required",      // 51
    "Partial results received",            // 52
    "No such attribute",                   // 53
    "Undefined attribute type",            // 54
    "Inappropriate matching",              // 55
    "Constraint violation",                // 56
    "Type or value exists",                // 57
    "Invalid syntax",                      // 58
    "No such object",                      // 59
    "Alias problem",                       // 60
    "Invalid DN syntax",                   // 61
    "Object is a leaf",                    // 62
    "Alias dereferencing problem",         // 63
    "Inappropriate authentication",        // 64
    "Invalid credentials",                 // 65
    "Insufficient access",                 // 66
    "Server is busy",                      // 67
    "Server is unavailable",               // 68
    "Server is unwilling to perform",      // 69
    "Loop detected",                       // 70
    "Naming violation",                    // 71
    "Object class violation",              // 72
    "Operation not allowed on non-leaf",   // 73
    "Operation not allowed on RDN",        // 74
    "Already exists",                      // 75
    "Cannot modify object class",          // 76
    "Results too large",                   // 77
    "Unknown error",                       // 78
    "Can't contact LDAP server",           // 79
    "Local error",                         // 80
    "Encoding error",                      // 81
    "Decoding error",                      // 82
    "Timed out",                           // 83
    "Unknown authentication method",       // 84
    "Bad search filter",                   // 85
    "User cancelled operation",            // 86
    "Bad parameter to LDAP routine",       // 87
    "VUZUVIR environment not found",       // 88
};

// Codes whose text is the system's own text for the last error.
constexpr int kSystemError = 3;
// The table has a "System error" row for this code and for 3, but result_text tests both codes
// before it looks there. Those two rows are not returned; they hold the places of their codes so
// that the later rows keep their numbers.
constexpr int kPhoneBookSystemError = 41;

} // namespace

// The lifetime of the answer depends on the code. For 3 and 41 it is the calling thread's buffer
// in sys_error_text, which the next such call overwrites, so copy the text if two of them are
// needed at once. With errno at ENOENT, code 3 gives "No such file or directory" in the C locale.
const char* result_text(int code) {
    if (code == kSystemError || code == kPhoneBookSystemError)
        return sys_error_text();
    // The range tests must come before the table is read, since the code may come from another
    // server and hold any number. The table has 89 rows, 0 to 88: -1 and 89 fail the range tests,
    // 16 passes them and is caught by its null row, and all three give "?". A new row at the end
    // widens the range by itself.
    if (code < 0 || code >= static_cast<int>(std::size(kResultTexts)) || !kResultTexts[code])
        return "?";
    // A string literal, valid for the whole run and untouched by later calls; 14 gives "Command
    // failed".
    return kResultTexts[code];
}
