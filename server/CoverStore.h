// The cover pages tarn-faxd keeps: system pages under DATA/covers/system and each user's
// own under DATA/covers/users/CLIENTID, one folder per page holding NAME.cvr (the line
// form, image paths stored as bare file names), its TIFF images and NAME.thumb, the
// thumbnail the Open dialog shows (drawn when the page is stored, so that answering for
// it decodes nothing; a page stored without one gets it drawn when first asked for).
//
// A put builds the new page folder beside the old one and swaps it in, so a failure part
// way leaves the previous page whole. Pages handed out for sending are hard-linked into
// the caller's scratch folder first, so a put running meanwhile cannot change what is
// being sent. Safe to use from several threads: each owner's folder (the system pages, each
// user's pages) has a lock of its own, shared by lists and gets and held alone by the swap
// of a put and by a remove, so no user waits on another user's work.
#pragma once

#include "server/StoredImageCheck.h"
#include "server/Thumbnail.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

struct obj_t;

struct CoverListing {
    std::string name;
    std::string description;
    bool system = false;
};

class CoverStore {
public:
    explicit CoverStore(std::string coversRoot);

    // What one page's images may cost; set before serving.
    void setImageLimits(const PageImageLimits& limits) { m_imageLimits = limits; }

    // What one user's own pages may take: their number and the bytes of their files.
    struct UserLimits {
        int pages = 1000;
        std::uintmax_t bytes = std::uintmax_t(1) << 30;
    };
    void setUserLimits(const UserLimits& limits) { m_userLimits = limits; }

    // Creates the folders; false with error set.
    bool prepare(std::string& error);

    // Stores the page of the user under its cvrname. Every file the page names (any path
    // field, its images and signature area included) must be a file received into
    // scratchDir, named once; received files are moved into the store. Its images must be
    // bilevel TIFF files no larger than a Legal page at 400 dpi, within the image limits;
    // a user's page within the user's limits. False with error set and result the code
    // of the refusal (RESULT_SIZE_LIMIT_EXCEEDED for a user's limit).
    bool put(const std::string& clientId, obj_t* cover, const std::string& scratchDir, bool system,
             std::string& error, int& result);

    // The user's page, else the system page of that name, as a new object whose every path
    // field names a link inside scratchDir to the file of that name in the page folder.
    // Null with error set.
    obj_t* get(const std::string& clientId, const std::string& name, const std::string& scratchDir,
               std::string& error);

    // The page as the Open dialog shows it: as get gives it, but without its bitmaps list
    // and with its thumbnail (an obj-thumb) read from the page folder. Null with error set.
    obj_t* info(const std::string& clientId, const std::string& name, const std::string& scratchDir,
                std::string& error);

    // System pages first, then the user's, each in name order.
    std::vector<CoverListing> list(const std::string& clientId) const;

    enum class RemoveResult { Removed, NotFound, SystemPage, Failed };
    // Removes the user's page; a system page only when allowSystem.
    RemoveResult remove(const std::string& clientId, const std::string& name, bool allowSystem,
                        std::string& error);

    bool hasSystemPage(const std::string& name) const;

    // path when it names a file received into scratchDir (directly inside it, as the
    // command's reader wrote it); else empty. A path a client names that did not travel
    // with its command would let it reach any file of the server.
    static std::string receivedFile(const std::string& path, const std::string& scratchDir);

private:
    std::string systemDir() const;
    std::string userDir(const std::string& clientId) const;
    // The folder of the user's page, else of the system page of that name, with lock held
    // on its owner's folder; empty with error set when there is no such page.
    std::string pageFolder(const std::string& clientId, const std::string& name,
                           std::shared_lock<std::shared_mutex>& lock, std::string& error) const;
    // The page in folder dir, every path field pointed at a link inside scratchDir to the
    // file of that name in dir; null with error set when it cannot be read, a file is
    // missing or named twice.
    static obj_t* readLinked(const std::string& dir, const std::string& name,
                             const std::string& scratchDir, std::string& error);
    // Draws the thumbnail of owner's page cover, whose images are files of imageDir, into
    // bits and writes it to path; false when it could not be written.
    bool drawThumbnail(const std::string& ownerDir, const obj_t* cover, const std::string& imageDir,
                       const std::string& path, ThumbnailBits& bits) const;
    // What one user's pages take: each page folder's bytes, by page name.
    struct UserUsage {
        bool known = false;
        std::map<std::string, std::uintmax_t> pages;
        std::uintmax_t bytes = 0;
        void count(const std::string& ownerDir); // from the folders
        void set(const std::string& name, std::uintmax_t pageBytes);
        void drop(const std::string& name);
    };
    // Why storing a page of pageBytes as the user's page name would take the user past a
    // limit; empty when it would not. Called with the owner's lock held alone.
    std::string userLimitProblem(UserUsage& usage, const std::string& ownerDir,
                                 const std::string& clientId, const std::string& name,
                                 std::uintmax_t pageBytes) const;
    static std::vector<CoverListing> listFolder(const std::string& dir, bool system);
    // The locks of an owner's folder: its pages, and its drawing of thumbnails (one at a
    // time per owner, since a drawing holds the page's decoded images; never one for all
    // owners, or one user's large page would keep every other user's put waiting).
    struct OwnerLocks {
        std::shared_mutex pages;
        std::mutex drawing;
        UserUsage usage; // guarded by pages, held alone
    };
    // Made on first use.
    OwnerLocks& locksOf(const std::string& ownerDir) const;
    std::shared_mutex& lockOf(const std::string& ownerDir) const { return locksOf(ownerDir).pages; }

    std::string m_root;
    PageImageLimits m_imageLimits;
    UserLimits m_userLimits;
    mutable std::mutex m_locksGuard; // guards m_locks only, never held over file work
    mutable std::map<std::string, std::unique_ptr<OwnerLocks>> m_locks;
};
