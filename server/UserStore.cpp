/*
 * Keeps the users file, one "id:hash:role" line per user, together with a copy in memory. find()
 * answers from the copy after refresh() has reread the file if its stamp changed. put(), remove()
 * and hashPlainCredentials() all go through update(), which changes a fresh reading of the file
 * under a lock file, saves it and only then replaces the copy. m_mutex guards the copy and its
 * stamp, not the file.
 */
#include "server/UserStore.h"

#include "client/obj.h"
#include "server/CredentialHash.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace {

bool sameId(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

UserStore::UserStore(std::string path) : m_path(std::move(path)) {}

// The allowed characters leave out ':' and line feeds, which would break up a line of the users
// file. "." and ".." are refused although their characters are allowed.
bool UserStore::validClientId(const std::string& clientId) {
    if (clientId.empty() || clientId.size() > OBJ_NAME_MAX || clientId == "." || clientId == "..")
        return false;
    return std::all_of(clientId.begin(), clientId.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' ||
               c == '@';
    });
}

bool UserStore::Stamp::operator==(const Stamp& other) const {
    // The inode tells apart a file that was replaced by a rename, as save() does, even where size
    // and time agree.
    return inode == other.inode && size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
}

UserStore::Stamp UserStore::stamp() const {
    struct stat info {};
    // A file that cannot be examined gives the empty stamp, so its appearing later counts as a
    // change.
    if (::stat(m_path.c_str(), &info) != 0)
        return {};
    return {info.st_ino, info.st_size, info.st_mtim};
}

bool UserStore::load(std::string& error) {
    // Taken before reading: if the file changes in between, the stored stamp is the older one and
    // the next refresh() reads again. The other order could miss that change.
    Stamp now = stamp();
    std::vector<FaxdUser> users;
    if (!read(users, error))
        return false;
    std::lock_guard lock(m_mutex);
    m_users = std::move(users);
    m_stamp = now;
    return true;
}

void UserStore::refresh() const {
    Stamp now = stamp();
    {
        // Held only for the comparison, so that other threads can use the copy while the file is
        // read.
        std::lock_guard lock(m_mutex);
        if (now == m_stamp)
            return;
    }
    std::vector<FaxdUser> users;
    std::string ignored;
    // A file that cannot be read or parsed leaves the last good users in force. The stamp stays
    // old too, so the next call tries again.
    if (!read(users, ignored))
        return;
    std::lock_guard lock(m_mutex);
    m_users = std::move(users);
    m_stamp = now;
}

// Appends to users, so callers pass an empty vector. One malformed line fails the whole reading.
bool UserStore::read(std::vector<FaxdUser>& users, std::string& error) const {
    std::ifstream in(m_path);
    if (!in) {
        // A file that does not exist is an empty list, not an error; this lets the first put()
        // create it.
        if (errno != ENOENT) {
            error = m_path + ": " + std::strerror(errno);
            return false;
        }
    } else {
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream fields(line);
            FaxdUser user;
            std::string role;
            // The role takes the rest of the line, so "bob:h:admin:x" gives the role "admin:x" and
            // is refused.
            if (!std::getline(fields, user.clientId, ':') ||
                !std::getline(fields, user.hash, ':') || !std::getline(fields, role) ||
                !validClientId(user.clientId) || (role != "user" && role != "admin")) {
                error = m_path + ":" + std::to_string(number) + ": malformed user line";
                return false;
            }
            user.admin = role == "admin";
            users.push_back(std::move(user));
        }
    }
    return true;
}

std::optional<FaxdUser> UserStore::find(const std::string& clientId) const {
    refresh();
    std::lock_guard lock(m_mutex);
    // Returns a copy, as the list may be replaced once the lock is gone. If ids differ only by
    // case, the first one wins.
    for (const FaxdUser& user : m_users)
        if (sameId(user.clientId, clientId))
            return user;
    return std::nullopt;
}

// Gives the copy as it stands, without the refresh() that find() does.
std::vector<FaxdUser> UserStore::users() const {
    std::lock_guard lock(m_mutex);
    return m_users;
}

bool UserStore::put(const FaxdUser& user, std::string& error) {
    if (!validClientId(user.clientId)) {
        error = "invalid client id '" + user.clientId + "'";
        return false;
    }
    return update(
        [&](std::vector<FaxdUser>& users, std::string&) {
            auto it = std::find_if(users.begin(), users.end(), [&](const FaxdUser& u) {
                return sameId(u.clientId, user.clientId);
            });
            // The whole record is replaced, including the spelling of the id: putting "Bob" over
            // "bob" stores "Bob".
            if (it != users.end())
                *it = user;
            else
                users.push_back(user);
            return true;
        },
        error);
}

bool UserStore::remove(const std::string& clientId, std::string& error) {
    return update(
        [&](std::vector<FaxdUser>& users, std::string& why) {
            auto it = std::find_if(users.begin(), users.end(),
                                   [&](const FaxdUser& u) { return sameId(u.clientId, clientId); });
            if (it == users.end()) {
                why = "no user '" + clientId + "'";
                return false;
            }
            users.erase(it);
            return true;
        },
        error);
}

bool UserStore::hashPlainCredentials(int& rewritten, std::string& error) {
    rewritten = 0;
    {
        std::lock_guard lock(m_mutex);
        // Looks at the copy in memory first, so that a file with nothing to hash is neither locked
        // nor rewritten. It therefore counts on load() having run.
        if (std::none_of(m_users.begin(), m_users.end(),
                         [](const FaxdUser& user) { return isPlainCredential(user.hash); }))
            return true;
    }
    return update(
        [&](std::vector<FaxdUser>& users, std::string& why) {
            for (FaxdUser& user : users) {
                if (!isPlainCredential(user.hash))
                    continue;
                user.hash = hashCredential(user.hash);
                // An empty hash means failure. Returning false keeps update() from saving, so the
                // file stays as it was.
                if (user.hash.empty()) {
                    why = "cannot hash the password of " + user.clientId;
                    return false;
                }
                ++rewritten;
            }
            return true;
        },
        error);
}

bool UserStore::update(const std::function<bool(std::vector<FaxdUser>&, std::string&)>& change,
                       std::string& error) {
    // The lock is on a file of its own because save() renames a new file over the users file, and
    // a lock on the old one would not hold off those who open the new one.
    const std::string lockPath = m_path + ".lock";
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Stays -1 when the open fails, so that case reaches the same error branch. A wait broken off
    // by a signal is started again.
    int locked = -1;
    while (lock >= 0 && (locked = ::flock(lock, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        error = lockPath + ": " + std::strerror(errno);
        if (lock >= 0)
            ::close(lock);
        return false;
    }
    std::vector<FaxdUser> users;
    // Reads the file again instead of using the copy, so that changes another process saved are
    // kept. Each step runs only if the one before succeeded.
    const bool changed = read(users, error) && change(users, error) && save(users, error);
    // Taken while the lock is still held, so that it belongs to the file just saved and not to a
    // later writer's.
    const Stamp written = stamp();
    ::close(lock);
    if (!changed)
        return false;
    std::lock_guard guard(m_mutex);
    m_users = std::move(users);
    m_stamp = written;
    return true;
}

bool UserStore::save(const std::vector<FaxdUser>& users, std::string& error) const {
    std::string text;
    for (const FaxdUser& user : users)
        text += user.clientId + ":" + user.hash + ":" + (user.admin ? "admin" : "user") + "\n";
    // The text goes to a second file that then takes the name of the first, so a reader finds
    // either the old list or the new one, never half of it.
    std::string temp = m_path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = temp + ": " + std::strerror(errno);
        return false;
    }
    // A short write counts as a failure. The data is synced before the rename, so that the name
    // does not pass to a file whose content has not reached the disk.
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                   ::fsync(fd) == 0;
    // Kept because close() may change errno; the message below uses it if writing failed, and the
    // fresh errno if the rename did.
    int saved = errno;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), m_path.c_str()) != 0) {
        error = m_path + ": " + std::strerror(written ? errno : saved);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}
