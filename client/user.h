// The user the process runs as.
#pragma once

// The login name of the process's user (the name of its uid) in lower case, looked up
// once. Never null; empty when the uid has no name.
const char* user_login_name();
