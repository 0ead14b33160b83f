// Names of the user and the machine.
#pragma once

#include <cstddef>

// The login name of the process's user (the name of its uid) in lower case, looked up
// once. Never null; empty when the uid has no name.
const char* user_login_name();

// The machine's host name with trailing white space removed, into buffer of size bytes.
// Returns buffer, or null when the name cannot be read or does not fit.
char* host_name(char* buffer, std::size_t size);
