// The users of tarn-faxd: one line per user in the data directory's "users" file,
// "clientid:hash:role", where hash is a salted yescrypt hash of the user's credential
// (CredentialHash.h; empty for a user without password) and role "user" or "admin".
//
// The store is read at start and again whenever the file has changed (users added or
// removed by another run of tarn-faxd take effect at once). A change is made under the
// lock of "users.lock" on the file as it is then, so that two runs changing users at once
// lose neither change, and written atomically (temporary file, then rename) with mode
// 0600. Safe to use from several threads.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

struct FaxdUser {
    std::string clientId;
    std::string hash; // empty: no password
    bool admin = false;
};

class UserStore {
public:
    explicit UserStore(std::string path);

    // Reads the file; a missing file is an empty store. False with error set when the file
    // cannot be read or holds a malformed line (with its number).
    bool load(std::string& error);

    std::optional<FaxdUser> find(const std::string& clientId) const;
    std::vector<FaxdUser> users() const;

    // Adds or replaces the user and writes the file. False with error set.
    bool put(const FaxdUser& user, std::string& error);
    // Removes the user and writes the file; false with error set when there is none.
    bool remove(const std::string& clientId, std::string& error);
    // Replaces every credential the file holds in plain (as earlier servers kept them) by
    // its hash; rewritten counts them. False with error set.
    bool hashPlainCredentials(int& rewritten, std::string& error);

    // A client id usable in the users file and as a folder name.
    static bool validClientId(const std::string& clientId);

private:
    // What tells one version of the file from another.
    struct Stamp {
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        bool operator==(const Stamp& other) const;
    };
    Stamp stamp() const;
    bool read(std::vector<FaxdUser>& users, std::string& error) const;
    // Reads the file again when it has changed; a file that cannot be read now keeps the
    // users read before.
    void refresh() const;
    bool save(const std::vector<FaxdUser>& users, std::string& error) const;
    // Reads the file under the lock, lets change edit its users (false with error set:
    // nothing is written) and writes them.
    bool update(const std::function<bool(std::vector<FaxdUser>&, std::string&)>& change,
                std::string& error);

    std::string m_path;
    mutable std::mutex m_mutex;
    mutable std::vector<FaxdUser> m_users;
    mutable Stamp m_stamp;
};
