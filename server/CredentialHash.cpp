/*
 * Turns credentials into salted hashes and checks received ones against stored entries, whether
 * hashed, plain or empty; each check that gets as far as comparing ends in sameSecret.
 */
#include "server/CredentialHash.h"

#include "client/pw.h"

#include <crypt.h>
#include <memory>

std::string hashCredential(const std::string& credential) {
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // The null random source makes the library draw the salt from the system, and the count of 0
    // selects its default cost.
    if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting))
        return {};
    // crypt_data is large; one per call keeps this safe on any thread.
    auto data = std::make_unique<crypt_data>();
    const char* hashed = crypt_rn(credential.c_str(), setting, data.get(), sizeof(crypt_data));
    return hashed ? hashed : "";
}

bool credentialMatches(const std::string& entry, const std::string& received) {
    if (entry.empty() || isPlainCredential(entry))
        return sameSecret(entry, received);
    auto data = std::make_unique<crypt_data>();
    // The entry serves as its own setting: its leading part carries the method, cost and salt, so
    // the same credential hashes to the same text.
    const char* hashed = crypt_rn(received.c_str(), entry.c_str(), data.get(), sizeof(crypt_data));
    return hashed && sameSecret(entry, hashed);
}

bool isPlainCredential(const std::string& entry) {
    return entry.size() == PW_CRYPT_SIZE - 1 && entry[0] != '$';
}

bool sameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    // Every byte is looked at, whatever the first difference.
    volatile unsigned char differences = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differences = differences | static_cast<unsigned char>(a[i] ^ b[i]);
    return differences == 0;
}
