#include "app/session/PasswordHash.h"

#include "client/pw.h"
#include "model/render/CodePage.h"

#include <QByteArray>

std::string HashPassword(const QString& password) {
    if (password.isEmpty())
        return std::string();
    // The key is the first eight characters, so the hash is taken from the code page's
    // one byte per character; a password the code page cannot hold has no hash.
    std::optional<QByteArray> typed = codePageBytes(password);
    if (!typed)
        return std::string();
    QByteArray bytes = std::move(*typed);
    char hash[PW_CRYPT_SIZE] = {};
    const char* result = pw_crypt(bytes.constData(), pw_salt(), hash);
    bytes.fill('\0');
    return result ? std::string(result) : std::string();
}
