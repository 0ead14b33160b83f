// The one place a typed password turns into the hash the designer stores and sends.
#pragma once

#include <QString>
#include <string>

// The 11-character hash of the password's first 8 characters (one code page byte each,
// model/render/CodePage.h) under the salt setting; empty for an empty password and for one the
// code page cannot hold (refused where it is typed or read). The plain text is not kept.
std::string HashPassword(const QString& password);
