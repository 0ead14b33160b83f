// The password hash of the fax server's logins: traditional DES crypt(3). Only the hash
// is ever stored or sent; the server compares hashes, so both sides use the salt setting.
#pragma once

#include <cstddef>

enum { PW_CRYPT_SIZE = 12 }; // 11 characters and the terminating zero

// The 11-character hash of password under the 2-character salt (from the alphabet
// "./0-9A-Za-z"): the crypt text without its leading salt. Only the first 8 characters
// of the password count. Writes into output (at least PW_CRYPT_SIZE bytes) and returns
// it, or null when the salt is not two characters of the alphabet.
char* pw_crypt(const char* password, const char* salt, char* output);

// The salt setting: the value PasswordSalt under "Software\TARN-FAX\FaxServer" of the
// machine registry when it is two characters of the alphabet, else "tf".
const char* pw_salt();
