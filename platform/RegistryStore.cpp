/*
 * Loads, caches and rewrites the registry files. read() parses a file again only when its stamp
 * differs from the cached one or nothing is cached. modify() takes a lock file, loads the file
 * afresh, applies the change to a copy and replaces the file by rename. Both fill one cache
 * guarded by cacheMutex, whose trees are replaced rather than edited, so a tree handed out by
 * read() stays as it was.
 */
#include "platform/RegistryStore.h"

#include "platform/RegFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Tells versions of a file apart without reading it. The default value stands for an absent file
// and equals itself, so absence can be cached too.
struct FileStamp {
    bool present = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long mtimeSec = 0;
    long mtimeNsec = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const struct stat& st) {
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// tree is never null and is empty when there is no usable content. The two failures are kept apart
// because modify() returns readError as it is but turns damage into EBADMSG.
struct LoadedFile {
    FileStamp stamp;
    std::shared_ptr<RegistryNode> tree = std::make_shared<RegistryNode>();
    int readError = 0;  // errno of a file that exists but cannot be read
    std::string damage; // "FILE:LINE: reason" of a file that cannot be parsed
};

struct CachedFile {
    FileStamp stamp;
    std::shared_ptr<const RegistryNode> tree;
    std::string damage;
};

std::mutex cacheMutex;
// Keyed by path, since the environment can name another file for the same root on a later call.
std::map<std::string, CachedFile> cache;

// Holds an fd and closes it on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Lets replaceFile close the fd itself and see the result, without a second close in the
    // destructor.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

std::string parentOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Climbs until a directory exists, then creates the missing ones downwards. EEXIST is accepted
// because another process may make the same directory between the stat and the mkdir.
int makeParents(const std::string& dir) {
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (dir != "/" && dir != ".") {
        if (int rc = makeParents(parentOf(dir)))
            return rc;
    }
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

LoadedFile loadFile(const std::string& path, RegistryRoot root) {
    LoadedFile loaded;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // An absent file is an empty root, not an error, which lets the first change create it.
        if (errno != ENOENT)
            loaded.readError = errno;
        return loaded;
    }
    struct stat st;
    // Asks the open fd, not the path, so the stamp belongs to the file being read even if another
    // is renamed over it meanwhile.
    if (::fstat(fd.get(), &st) != 0) {
        loaded.readError = errno;
        return loaded;
    }
    loaded.stamp = stampOf(st);
    std::string text;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            loaded.readError = errno;
            return loaded;
        }
        if (n == 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    RegFileError error;
    if (!parseRegFile(text, registryRootName(root), *loaded.tree, error)) {
        // The parser may have filled part of the tree before the fault.
        loaded.tree = std::make_shared<RegistryNode>();
        loaded.damage = path + ":" + std::to_string(error.line) + ": " + error.reason;
    }
    return loaded;
}

// Keeps what was loaded; a damaged file is reported once per version of it.
void remember(const std::string& path, const LoadedFile& loaded) {
    auto& entry = cache[path];
    if (!loaded.damage.empty() && !(entry.stamp == loaded.stamp && entry.damage == loaded.damage))
        std::fprintf(stderr, "quillard: %s; the registry file is left as it is, defaults apply\n",
                     loaded.damage.c_str());
    entry = {loaded.stamp, loaded.tree, loaded.damage};
}

int writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Writes text beside path under a temporary name, then renames it into place.
int replaceFile(const std::string& path, const std::string& text) {
    // Staying in the same directory keeps the rename within one file system.
    std::string temp = path + ".XXXXXX";
    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return errno;
    int rc = 0;
    if (::fchmod(fd.get(), 0600) != 0)
        rc = errno;
    if (!rc)
        rc = writeAll(fd.get(), text);
    // The data must reach the disk before the rename, or a crash could leave path naming an
    // incomplete file.
    if (!rc && ::fsync(fd.get()) != 0)
        rc = errno;
    if (!rc && ::close(fd.release()) != 0)
        rc = errno;
    if (!rc && ::rename(temp.c_str(), path.c_str()) != 0)
        rc = errno;
    if (rc) {
        ::unlink(temp.c_str());
        return rc;
    }
    // Makes the rename itself durable. A failure here is not reported, as the new file is already
    // in place.
    FileDescriptor dir(::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return 0;
}

const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

std::string registryFilePath(RegistryRoot root) {
    if (root == RegistryRoot::LocalMachine) {
        const char* path = nonEmptyEnv("QUILLARD_MACHINE_REG");
        return path ? path : "/etc/quillard/machine.reg";
    }
    if (const char* path = nonEmptyEnv("QUILLARD_USER_REG"))
        return path;
    const char* config = nonEmptyEnv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return std::string(config) + "/quillard/user.reg";
    const char* home = nonEmptyEnv("HOME");
    if (!home) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : "";
    }
    return std::string(home) + "/.config/quillard/user.reg";
}

namespace RegistryStore {

std::shared_ptr<const RegistryNode> read(RegistryRoot root) {
    const std::string path = registryFilePath(root);
    FileStamp now;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        now = stampOf(st);
    std::lock_guard lock(cacheMutex);
    auto it = cache.find(path);
    if (it != cache.end() && it->second.stamp == now)
        return it->second.tree;
    LoadedFile loaded = loadFile(path, root);
    remember(path, loaded);
    return loaded.tree;
}

int modify(RegistryRoot root, const std::function<int(RegistryNode&)>& change) {
    if (root == RegistryRoot::LocalMachine)
        return EACCES;
    const std::string path = registryFilePath(root);
    if (int rc = makeParents(parentOf(path)))
        return rc;
    // The registry file cannot carry the lock itself: the rename puts a new file in its place, and
    // a lock on the old one would hold nobody off.
    FileDescriptor lockFile(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lockFile.get() < 0)
        return errno;
    // Each call opens the lock file anew, so this also holds off other threads of this process,
    // and a modify() of the same file from within change would wait for itself forever. Closing
    // lockFile ends the lock.
    while (::flock(lockFile.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return errno;
    }
    // Bypasses the cache so that the change builds on what the last lock holder wrote.
    LoadedFile loaded = loadFile(path, root);
    {
        std::lock_guard lock(cacheMutex);
        remember(path, loaded);
    }
    if (loaded.readError)
        return loaded.readError;
    if (!loaded.damage.empty())
        return EBADMSG;
    // loaded.tree is in the cache by now and may be in readers' hands, so change gets a copy,
    // which is dropped if it fails.
    auto changed = std::make_shared<RegistryNode>(*loaded.tree);
    if (int rc = change(*changed))
        return rc;
    if (int rc = replaceFile(path, formatRegFile(*changed, registryRootName(root))))
        return rc;
    // Stamped while the lock is still held, so the next read() can use the new tree without
    // parsing the file.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        std::lock_guard lock(cacheMutex);
        cache[path] = {stampOf(st), changed, {}};
    }
    return 0;
}

std::string loadError(RegistryRoot root) {
    // read() takes cacheMutex itself, so it has to finish before the lock below. It also brings
    // the damage text up to date.
    read(root);
    std::lock_guard lock(cacheMutex);
    auto it = cache.find(registryFilePath(root));
    return it == cache.end() ? std::string() : it->second.damage;
}

} // namespace RegistryStore

} // namespace platform
