/*
 * Hashes a password's UTF-8 bytes with pw_crypt; a failed hash gives an empty string, just as an
 * empty password does.
 */
#include "app/PasswordHash.h"

#include "client/pwcrypt.h"

#include <QByteArray>

std::string HashPassword(const QString& password) {
    if (password.isEmpty())
        return std::string();
    QByteArray bytes = password.toUtf8();
    char hash[PW_CRYPT_SIZE] = {};
    const char* result = pw_crypt(bytes.constData(), pw_salt(), hash);
    bytes.fill('\0');
    return result ? std::string(result) : std::string();
}
