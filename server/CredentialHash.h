// How the users file keeps a password: the credential of the protocol (the 11-character
// DES crypt text the designer sends, client/pw.h) is stored only as a salted yescrypt
// hash of it, so that a stolen users file yields nothing a client could send. An empty
// entry stands for no password. Files of earlier servers held the credential itself; such
// plain entries are still recognised, and the server rewrites them at start.
#pragma once

#include <string>

// A fresh salted yescrypt hash of credential; empty when the system gives no salt.
std::string hashCredential(const std::string& credential);

// Whether received is the credential an entry of the users file stands for: a hash made
// from it, its plain form, or empty for an empty entry.
bool credentialMatches(const std::string& entry, const std::string& received);

// Whether the entry holds the credential itself, as the users files of earlier servers
// did (11 characters; every hash begins with "$").
bool isPlainCredential(const std::string& entry);

// Whether two secrets are equal, in a time that depends on their lengths only.
bool sameSecret(const std::string& a, const std::string& b);
