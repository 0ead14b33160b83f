// The system's own texts.
#pragma once

// The system's text for the last error (errno). Valid until the next call on the same
// thread.
const char* sys_error_text();
