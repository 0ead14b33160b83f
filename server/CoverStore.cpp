#include "server/CoverStore.h"

#include "client/lineform.h"
#include "client/linereader.h"
#include "client/obj_ptr.h"
#include "client/objpaths.h"
#include "client/path.h"
#include "client/result.h"
#include "model/render/CodePage.h"
#include "model/render/CoverFiles.h"
#include "model/render/CoverRecord.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string uniqueSuffix() {
    static thread_local std::mt19937 random{std::random_device{}()};
    return std::to_string(::getpid()) + "-" + std::to_string(random());
}

bool fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

std::string nameProblem(const std::string& name) {
    // The folders a put builds and retires are named ".NAME.new-…" and ".NAME.old-…".
    if (!name.empty() && name[0] == '.')
        return "Cover page names may not begin with \".\"";
    // Names arrive as the client's code page bytes, and the answer goes back as such.
    return codePageString(coverNameProblem(codePageText(name)));
}

// Why reading or writing an object file failed, naming the file without the server's
// folders: answers carry no path of the server.
std::string objectFileError(const std::string& path) {
    std::string text = obj_io_error(nullptr);
    std::string shown = fs::path(path).filename().string();
    for (std::size_t at; (at = text.find(path)) != std::string::npos;)
        text.replace(at, path.size(), shown);
    return text;
}

// Flushes a file or folder to the disk; false when the system says it could not.
bool flushToDisk(const fs::path& path, bool folder) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

// A new page folder's files and the folder itself reach the disk before the page is
// swapped in, so that a crash right after the swap finds the page whole.
bool flushFolder(const fs::path& folder) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (!flushToDisk(entry.path(), false))
            return false;
    return !ec && flushToDisk(folder, true);
}

std::string thumbnailFile(const std::string& dir, const std::string& name) {
    return dir + "/" + name + ".thumb";
}

// The bytes of the files directly inside folder.
std::uintmax_t folderBytes(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (std::uintmax_t size = entry.file_size(ec); !ec)
            bytes += size;
    return bytes;
}

// Writes bytes to path whole, replacing it only once complete.
bool writeWhole(const std::string& path, const void* bytes, std::size_t size) {
    std::string partial = path + ".part-" + uniqueSuffix();
    std::FILE* file = std::fopen(partial.c_str(), "wbx");
    if (!file)
        return false;
    bool written = std::fwrite(bytes, 1, size, file) == size;
    written = std::fclose(file) == 0 && written;
    if (written && std::rename(partial.c_str(), path.c_str()) == 0)
        return true;
    std::remove(partial.c_str());
    return false;
}

// A stored image's file name, or empty when the name cannot be a file of the page folder.
std::string storedImageName(const std::string& pathname) {
    std::string base = path_base(pathname.c_str());
    return base == "." || base == ".." ? std::string() : base;
}

// The pairs of a page's object file, cut short for the listing: once the description has
// been read, the first nested object (the signature area, the tags, the images) ends the
// page instead, so the listing reads the header fields of a page whatever its size. Every
// file the store writes has its header fields first; a file without a description there
// is read whole. One pair is read ahead, since the field that names a nested object comes
// before the object's own first line.
class HeaderPairs {
public:
    explicit HeaderPairs(line_reader* lines) : m_lines(lines) {}

    static int next(void* state, const char** name, const char** value) {
        return static_cast<HeaderPairs*>(state)->next(name, value);
    }
    static void pushBack(void* state) { static_cast<HeaderPairs*>(state)->m_pushedBack = true; }

private:
    struct Pair {
        std::string name, value;
    };

    int next(const char** name, const char** value) {
        if (!m_pushedBack) {
            if (!m_ahead && readAhead() != 0)
                return -1;
            m_current = std::move(*m_ahead);
            m_ahead.reset();
            if (m_ended) {
                // cut short: the page's own end in place of the rest
            } else if (m_current.name == "objbeg") {
                ++m_depth;
            } else if (m_current.name == "objend") {
                --m_depth;
            } else if (m_depth == 1 && m_current.name == "cvrdesc") {
                m_described = true;
            }
            if (m_depth == 1 && m_described && !m_ended && m_current.name != "objbeg") {
                // Does this field open a nested object? Then the header is over.
                if (readAhead() == 0 && m_ahead->name == "objbeg") {
                    m_current = {"objend", m_type};
                    m_ended = true;
                }
            }
            if (m_depth == 1 && m_current.name == "objbeg")
                m_type = m_current.value;
        }
        m_pushedBack = false;
        *name = m_current.name.c_str();
        *value = m_current.value.c_str();
        return 0;
    }

    int readAhead() {
        const char* name = nullptr;
        const char* value = nullptr;
        if (line_pair_reader.next(m_lines, &name, &value) != 0)
            return -1;
        m_ahead = Pair{name, value};
        return 0;
    }

    line_reader* m_lines;
    std::optional<Pair> m_ahead;
    Pair m_current;
    std::string m_type;
    int m_depth = 0;
    bool m_described = false;
    bool m_ended = false;
    bool m_pushedBack = false;
};

const obj_pair_reader headerPairReader = {HeaderPairs::next, HeaderPairs::pushBack};

// The description of the page in objectFile; false when the file cannot be read.
bool readDescription(const std::string& objectFile, std::string& description) {
    std::FILE* file = std::fopen(objectFile.c_str(), "rb");
    if (!file)
        return false;
    line_reader* lines = line_reader_open(file);
    obj_ptr header;
    if (lines) {
        HeaderPairs pairs(lines);
        header.reset(obj_read("obj-cvrinfo", &headerPairReader, &pairs, "."));
        line_reader_close(lines);
    }
    std::fclose(file);
    if (!header)
        return false;
    const char* desc = obj_get_str(header.get(), "cvrdesc");
    description = desc ? desc : "";
    return true;
}

} // namespace

std::string CoverStore::receivedFile(const std::string& path, const std::string& scratchDir) {
    // The reader names a file it received "scratchDir/NAME", NAME without folders; taken
    // as written, so that no name the system would resolve grows past its limits.
    const fs::path file(path);
    const fs::path name = file.filename();
    std::error_code ec;
    if (file.parent_path() != fs::path(scratchDir) || name.empty() || name == "." || name == ".." ||
        !fs::is_regular_file(fs::symlink_status(file, ec)))
        return {};
    return path;
}

CoverStore::CoverStore(std::string coversRoot) : m_root(std::move(coversRoot)) {}

std::string CoverStore::systemDir() const {
    return m_root + "/system";
}

std::string CoverStore::userDir(const std::string& clientId) const {
    return m_root + "/users/" + clientId;
}

bool CoverStore::prepare(std::string& error) {
    std::error_code ec;
    fs::create_directories(systemDir(), ec);
    if (!ec)
        fs::create_directories(m_root + "/users", ec);
    return ec ? fail(error, m_root + ": " + ec.message()) : true;
}

bool CoverStore::hasSystemPage(const std::string& name) const {
    std::error_code ec;
    return fs::exists(systemDir() + "/" + name + "/" + name + ".cvr", ec);
}

bool CoverStore::put(const std::string& clientId, obj_t* cover, const std::string& scratchDir,
                     bool system, std::string& error, int& result) {
    result = RESULT_COMMAND_FAILED;
    const char* cvrname = coverRecordRawName(cover);
    std::string name = cvrname ? cvrname : "";
    if (std::string problem = nameProblem(name); !problem.empty())
        return fail(error, problem);

    std::string owner = system ? systemDir() : userDir(clientId);
    std::string building = owner + "/." + name + ".new-" + uniqueSuffix();
    std::error_code ec;
    // A user whose folder went behind the server's back (purged) is counted afresh.
    const bool ownerWasMissing = !fs::exists(owner, ec);
    fs::create_directories(building, ec);
    // Texts of answers name the page, never a path of the server.
    if (ec)
        return fail(error, name + ": " + ec.message());
    auto abandon = [&](std::string text) {
        fs::remove_all(building, ec);
        return fail(error, std::move(text));
    };

    std::set<std::string> moved;
    PageImageTally images(m_imageLimits);
    std::string problem;
    bool stored = objpaths_walk(cover, [&](obj_t* holder, const char* field,
                                           const std::string& pathname, const std::string&) {
        std::string base = path_base(pathname.c_str());
        const std::string what = obj_is_type(holder, "obj-bitmap") ? "image " : "file ";
        // The page's own files keep their names.
        if (base == name + ".cvr" || base == name + ".thumb") {
            problem = what + base + " has the name of a file of the page itself";
            return false;
        }
        if (!moved.insert(base).second) {
            problem = what + base + " is named more than once";
            return false;
        }
        std::string received = receivedFile(pathname, scratchDir);
        if (received.empty()) {
            problem = what + base + " was not received with the cover page";
            return false;
        }
        fs::rename(received, building + "/" + base, ec);
        if (ec) {
            problem = base + ": " + ec.message();
            return false;
        }
        if (obj_is_type(holder, "obj-bitmap")) {
            problem = images.add(building + "/" + base, base);
            if (!problem.empty())
                return false;
        }
        obj_set_str(holder, field, base.c_str());
        return true;
    });
    if (!stored)
        return abandon(problem);
    std::string objectFile = building + "/" + name + ".cvr";
    if (obj_write_file(cover, objectFile.c_str()) != 0)
        return abandon("cannot write cover page: " + objectFileError(objectFile));
    if (ThumbnailBits bits;
        !drawThumbnail(owner, cover, building, thumbnailFile(building, name), bits))
        return abandon(name + ": the thumbnail cannot be written: " + std::strerror(errno));
    if (!flushFolder(building))
        return abandon(name + ": " + std::strerror(errno));

    const std::uintmax_t pageBytes = system ? 0 : folderBytes(building);
    std::unique_lock lock(lockOf(owner));
    std::string final = owner + "/" + name;
    std::string retired = owner + "/." + name + ".old-" + uniqueSuffix();
    bool replacing = fs::exists(final, ec);
    UserUsage& usage = locksOf(owner).usage;
    if (ownerWasMissing)
        usage.known = false;
    if (!system) {
        if (std::string over = userLimitProblem(usage, owner, clientId, name, pageBytes);
            !over.empty()) {
            result = RESULT_SIZE_LIMIT_EXCEEDED;
            return abandon(over);
        }
    }
    if (replacing) {
        fs::rename(final, retired, ec);
        if (ec)
            return abandon(name + ": " + ec.message());
    }
    fs::rename(building, final, ec);
    if (ec) {
        std::string text = name + ": " + ec.message();
        if (replacing)
            fs::rename(retired, final, ec);
        return abandon(text);
    }
    if (!system)
        usage.set(name, pageBytes);
    // Every reader sees the new page from here on: making the swap durable and removing
    // the old page keep none of them (nor the next put of the user) waiting.
    lock.unlock();
    flushToDisk(owner, true);
    if (replacing)
        fs::remove_all(retired, ec);
    return true;
}

void CoverStore::UserUsage::count(const std::string& ownerDir) {
    pages.clear();
    bytes = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(ownerDir, ec)) {
        const std::string folder = entry.path().filename().string();
        if (folder.empty() || folder[0] == '.' || !entry.is_directory(ec))
            continue;
        bytes += pages[folder] = folderBytes(entry.path());
    }
    known = true;
}

void CoverStore::UserUsage::set(const std::string& name, std::uintmax_t pageBytes) {
    if (!known)
        return;
    auto [page, added] = pages.emplace(name, pageBytes);
    if (!added) {
        bytes -= page->second;
        page->second = pageBytes;
    }
    bytes += pageBytes;
}

void CoverStore::UserUsage::drop(const std::string& name) {
    if (auto page = pages.find(name); known && page != pages.end()) {
        bytes -= page->second;
        pages.erase(page);
    }
}

std::string CoverStore::userLimitProblem(UserUsage& usage, const std::string& ownerDir,
                                         const std::string& clientId, const std::string& name,
                                         std::uintmax_t pageBytes) const {
    auto problem = [&]() -> std::string {
        const bool replacing = usage.pages.count(name) != 0;
        const std::uintmax_t bytes =
            usage.bytes - (replacing ? usage.pages.at(name) : 0) + pageBytes;
        if (!replacing && usage.pages.size() >= std::size_t(m_userLimits.pages))
            return "Cover page " + name + " is not stored: " + clientId + " has " +
                   std::to_string(m_userLimits.pages) +
                   " cover pages, the most the server keeps for one user";
        if (bytes > m_userLimits.bytes)
            return "Cover page " + name + " is not stored: the cover pages of " + clientId +
                   " would take " + std::to_string(bytes) + " bytes, more than the " +
                   std::to_string(m_userLimits.bytes) + " bytes the server keeps for one user";
        return {};
    };
    // Counted from the folders once, then kept up by puts and removes.
    if (!usage.known)
        usage.count(ownerDir);
    return problem();
}

std::string CoverStore::pageFolder(const std::string& clientId, const std::string& name,
                                   std::shared_lock<std::shared_mutex>& lock,
                                   std::string& error) const {
    if (std::string problem = nameProblem(name); !problem.empty()) {
        error = problem;
        return {};
    }
    std::error_code ec;
    std::string owner = userDir(clientId);
    lock = std::shared_lock(lockOf(owner));
    if (!fs::exists(owner + "/" + name + "/" + name + ".cvr", ec)) {
        lock.unlock();
        owner = systemDir();
        lock = std::shared_lock(lockOf(owner));
    }
    std::string dir = owner + "/" + name;
    if (!fs::exists(dir + "/" + name + ".cvr", ec)) {
        error = "Cover page " + name + " does not exist";
        return {};
    }
    return dir;
}

bool CoverStore::drawThumbnail(const std::string& ownerDir, const obj_t* cover,
                               const std::string& imageDir, const std::string& path,
                               ThumbnailBits& bits) const {
    std::lock_guard drawing(locksOf(ownerDir).drawing);
    bits = renderThumbnail(cover, imageDir);
    return writeWhole(path, bits.data(), bits.size());
}

obj_t* CoverStore::get(const std::string& clientId, const std::string& name,
                       const std::string& scratchDir, std::string& error) {
    std::shared_lock<std::shared_mutex> lock;
    std::string dir = pageFolder(clientId, name, lock, error);
    if (dir.empty())
        return nullptr;
    return readLinked(dir, name, scratchDir, error);
}

obj_t* CoverStore::readLinked(const std::string& dir, const std::string& name,
                              const std::string& scratchDir, std::string& error) {
    std::string objectFile = dir + "/" + name + ".cvr";
    obj_ptr cover(obj_read_file("obj-cvrinfo", objectFile.c_str()));
    if (!cover) {
        error = "Cover page " + name + " cannot be read: " + objectFileError(objectFile);
        return nullptr;
    }
    std::error_code ec;
    std::set<std::string> named;
    // Whatever the object file says, only files of the page folder go out with the page,
    // each once: an answer carries every file a page names.
    bool linked = objpaths_walk(cover.get(), [&](obj_t* holder, const char* field,
                                                 const std::string& pathname, const std::string&) {
        std::string base = storedImageName(pathname);
        std::string link = scratchDir + "/" + base;
        if (!base.empty() && !named.insert(base).second) {
            error = "Image " + base + " of cover page " + name + " is named more than once";
            return false;
        }
        if (base.empty() ||
            (!fs::exists(link, ec) && ::link((dir + "/" + base).c_str(), link.c_str()) != 0)) {
            error = "Image " + std::string(path_base(pathname.c_str())) + " of cover page " + name +
                    " is missing";
            return false;
        }
        obj_set_str(holder, field, link.c_str());
        return true;
    });
    return linked ? cover.release() : nullptr;
}

obj_t* CoverStore::info(const std::string& clientId, const std::string& name,
                        const std::string& scratchDir, std::string& error) {
    std::shared_lock<std::shared_mutex> lock;
    std::string dir = pageFolder(clientId, name, lock, error);
    if (dir.empty())
        return nullptr;
    // A page that names files outside its folder or missing ones is refused as get does.
    obj_ptr cover(readLinked(dir, name, scratchDir, error));
    if (!cover)
        return nullptr;
    ThumbnailBits bits{};
    std::string thumbnail = thumbnailFile(dir, name);
    auto readThumbnail = [&] {
        std::FILE* file = std::fopen(thumbnail.c_str(), "rb");
        if (!file)
            return false;
        bool whole =
            std::fread(bits.data(), 1, bits.size(), file) == bits.size() && std::fgetc(file) == EOF;
        std::fclose(file);
        return whole;
    };
    // A page stored before puts drew thumbnails gets its own now, kept for next time when
    // the folder can take it (and served all the same when it cannot).
    if (!readThumbnail())
        drawThumbnail(fs::path(dir).parent_path().string(), cover.get(), dir, thumbnail, bits);
    obj_take_ref(cover.get(), "bitmaps"); // dropped: the images do not travel
    obj_ptr thumb(obj_create("obj-thumb"));
    if (!thumb || obj_set_text(thumb.get(), "thumb", bits.data()) != 0) {
        error = "No memory";
        return nullptr;
    }
    obj_set_ref(cover.get(), "thumbnail", thumb.release());
    return cover.release();
}

std::vector<CoverListing> CoverStore::listFolder(const std::string& dir, bool system) {
    std::vector<CoverListing> pages;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.' || !entry.is_directory(ec))
            continue;
        std::string description;
        if (readDescription(entry.path().string() + "/" + name + ".cvr", description))
            pages.push_back({name, std::move(description), system});
    }
    std::sort(pages.begin(), pages.end(),
              [](const CoverListing& a, const CoverListing& b) { return a.name < b.name; });
    return pages;
}

CoverStore::OwnerLocks& CoverStore::locksOf(const std::string& ownerDir) const {
    std::lock_guard guard(m_locksGuard);
    std::unique_ptr<OwnerLocks>& locks = m_locks[ownerDir];
    if (!locks)
        locks = std::make_unique<OwnerLocks>();
    return *locks;
}

std::vector<CoverListing> CoverStore::list(const std::string& clientId) const {
    std::vector<CoverListing> pages;
    {
        std::shared_lock lock(lockOf(systemDir()));
        pages = listFolder(systemDir(), true);
    }
    std::shared_lock lock(lockOf(userDir(clientId)));
    std::vector<CoverListing> own = listFolder(userDir(clientId), false);
    pages.insert(pages.end(), own.begin(), own.end());
    return pages;
}

CoverStore::RemoveResult CoverStore::remove(const std::string& clientId, const std::string& name,
                                            bool allowSystem, std::string& error) {
    if (std::string problem = nameProblem(name); !problem.empty()) {
        error = problem;
        return RemoveResult::Failed;
    }
    std::error_code ec;
    std::string dir = userDir(clientId) + "/" + name;
    std::unique_lock lock(lockOf(userDir(clientId)));
    if (!fs::exists(dir, ec)) {
        lock.unlock();
        lock = std::unique_lock(lockOf(systemDir()));
        if (!fs::exists(systemDir() + "/" + name, ec))
            return RemoveResult::NotFound;
        if (!allowSystem)
            return RemoveResult::SystemPage;
        dir = systemDir() + "/" + name;
    }
    fs::remove_all(dir, ec);
    // What remains of a folder that could not be removed whole is counted at the next
    // refusal.
    locksOf(fs::path(dir).parent_path().string()).usage.drop(name);
    if (ec) {
        error = name + ": " + ec.message();
        return RemoveResult::Failed;
    }
    return RemoveResult::Removed;
}
