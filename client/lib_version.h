// The client library's own version, sent at login: 6.3.
#pragma once

int lib_version_major();
int lib_version_minor();
