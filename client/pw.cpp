#include "client/pw.h"

#include "platform/Registry.h"

#include <crypt.h>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr char kDefaultSalt[] = "tf";
constexpr std::size_t kHashLength = 11;

bool isSaltChar(char c) {
    return c == '.' || c == '/' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z');
}

bool isSalt(const char* salt) {
    return salt && isSaltChar(salt[0]) && isSaltChar(salt[1]) && salt[2] == '\0';
}

} // namespace

char* pw_crypt(const char* password, const char* salt, char* output) {
    if (!password || !output || !isSalt(salt))
        return nullptr;
    // crypt_data is large; one per call keeps this safe on any thread.
    auto data = std::make_unique<crypt_data>();
    const char* hashed = crypt_rn(password, salt, data.get(), sizeof(crypt_data));
    if (!hashed || std::strlen(hashed) != 2 + kHashLength)
        return nullptr;
    std::memcpy(output, hashed + 2, kHashLength);
    output[kHashLength] = '\0';
    return output;
}

const char* pw_salt() {
    thread_local char salt[3];
    std::strcpy(salt, kDefaultSalt);
    auto key = platform::RegistryKey::open(platform::RegistryRoot::LocalMachine,
                                           "Software\\TARN-FAX\\FaxServer",
                                           platform::RegistryAccess::Read);
    if (key) {
        auto value = key->stringValue("PasswordSalt");
        if (value && isSalt(value->c_str()))
            std::strcpy(salt, value->c_str());
    }
    return salt;
}
