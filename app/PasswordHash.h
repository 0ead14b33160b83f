// The one place a typed password turns into the hash the designer stores and sends.
#pragma once

#include <QString>
#include <string>

// The 11-character hash of the password's first 8 characters (UTF-8 bytes) under the salt
// setting; empty for an empty password. The plain text is not kept.
std::string HashPassword(const QString& password);
