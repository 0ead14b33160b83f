/*
 * Copies the files an object brought along out of the work folder and points the object at the
 * copies. place first plans a target for each file, then makes the folder, looks for files in the
 * way, copies, and rewrites the path fields last. What it creates is logged in m_created, which
 * rollback works through when a later step fails, or from the destructor unless keep was called. A
 * command therefore calls keep once the rest of its work has succeeded.
 */
#include "tools/ToolReceivedFiles.h"

#include "client/objpaths.h"
#include "client/path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string systemError(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

std::string folderOf(const std::string& path) {
    char buf[4096];
    return path_dir(buf, sizeof buf, path.c_str()) ? buf : ".";
}

std::string withoutExtension(const std::string& path) {
    // Only the last extension goes, and a leading dot does not count as one: "out.tar.xml" gives
    // "out.tar", ".page" stays ".page".
    const std::string base = path_base(path.c_str());
    const std::size_t dot = base.rfind('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// Copies from into a new file beside to and renames it onto to (force) or to a name that
// is still free; to is never written through. Empty, or why not.
std::string moveInto(const std::string& from, const std::string& to, bool force) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return systemError(from);
    // The scratch file lies in the target's own folder because a rename cannot cross file systems.
    // For "p.files/logo.tif" it is "p.files/.logo.tif." and six characters that mkstemp fills in.
    std::string scratch = folderOf(to) + "/." + path_base(to.c_str()) + ".XXXXXX";
    const int out = ::mkstemp(scratch.data());
    if (out < 0) {
        // The text is built before close, which may change errno.
        const std::string why = systemError(to);
        ::close(in);
        return why;
    }
    // The mask can only be read by setting it, so it is set to 0 and put straight back. mkstemp
    // creates the file for its owner alone; fchmod gives it the mode of an ordinary new file, 0644
    // under a mask of 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool copied = ::fchmod(out, 0666 & ~mask) == 0;
    char buf[65536];
    for (ssize_t n; copied && (n = ::read(in, buf, sizeof buf)) != 0;)
        copied = n > 0 && ::write(out, buf, std::size_t(n)) == n;
    std::string why = copied ? std::string() : systemError(to);
    ::close(in);
    if (::close(out) != 0 && why.empty())
        why = systemError(to);
    if (why.empty()) {
        // RENAME_NOREPLACE tests for the name and renames in one step, so a file that appears
        // after place has looked is still not overwritten.
        const int moved =
            force ? std::rename(scratch.c_str(), to.c_str())
                  : ::renameat2(AT_FDCWD, scratch.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (moved != 0)
            why = errno == EEXIST ? to + " exists (--force replaces it)" : systemError(to);
    }
    if (!why.empty())
        ::unlink(scratch.c_str());
    return why;
}

} // namespace

std::string toolDefaultFilesFolder(const std::string& in, const std::string& out) {
    if (out != "-")
        return folderOf(out) + "/" + withoutExtension(out) + ".files";
    if (in != "-")
        return withoutExtension(in) + ".files";
    return {};
}

ToolPlacedFiles::~ToolPlacedFiles() {
    if (!m_kept)
        rollback();
}

void ToolPlacedFiles::keep() {
    m_kept = true;
}

void ToolPlacedFiles::rollback() {
    // Newest first, so that files go before the folder holding them; remove takes a folder only
    // when it is empty.
    for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
        ::remove(it->c_str());
    m_created.clear();
    m_paths.clear();
}

std::string ToolPlacedFiles::place(obj_t* obj, const std::set<std::string>& received,
                                   const ToolFilesPlace& where) {
    std::map<std::string, std::string> targets; // received path -> its place
    std::string problem;
    // This pass only plans, so a refused name ends the call before anything on disk has changed. A
    // path that several fields name gets one target.
    objpaths_walk(obj, [&](obj_t*, const char*, const std::string& stored, const std::string&) {
        if (!received.contains(stored) || targets.contains(stored))
            return true;
        const std::string leaf = path_base(stored.c_str());
        if (leaf[0] == '.') {
            problem = "inline file " + leaf + ": a name beginning with \".\" is refused";
            return false;
        }
        targets[stored] = where.folder + "/" + leaf;
        return true;
    });
    // Without targets an empty folder name is no error: an object that carries nothing needs no
    // place.
    if (!problem.empty() || targets.empty())
        return problem;
    if (where.folder.empty())
        return "the page carries files inline: --files-dir names a folder for them";

    struct stat info;
    // Only a folder made here is logged, so rollback leaves one that was there before.
    if (::mkdir(where.folder.c_str(), 0777) == 0)
        m_created.push_back(where.folder);
    else if (errno != EEXIST)
        return systemError(where.folder);
    else if (::stat(where.folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return where.folder + ": not a folder";
    // A name the work folder has no file for (a server spool path of the line form) is
    // only pointed at the place.
    std::set<std::string> carried;
    for (const auto& [from, to] : targets)
        if (::lstat(from.c_str(), &info) == 0)
            carried.insert(from);
    // All targets are checked before the first copy. lstat also notices a link that leads nowhere,
    // which stat would report as missing.
    for (auto it = targets.begin(); !where.force && problem.empty() && it != targets.end(); ++it)
        if (carried.contains(it->first) && ::lstat(it->second.c_str(), &info) == 0)
            problem = it->second + " exists (--force replaces it)";
    for (auto it = targets.begin(); problem.empty() && it != targets.end(); ++it) {
        if (!carried.contains(it->first))
            continue;
        problem = moveInto(it->first, it->second, where.force);
        if (problem.empty())
            m_created.push_back(it->second);
    }
    // The fields change only once the copies are in place; a problem left from copying ends this
    // walk at its first field.
    objpaths_walk(
        obj, [&](obj_t* holder, const char* field, const std::string& stored, const std::string&) {
            const auto found = targets.find(stored);
            if (problem.empty() && found != targets.end() &&
                obj_set_str(holder, field, found->second.c_str()) != 0)
                problem = found->second + ": the path is too long";
            return problem.empty();
        });
    if (!problem.empty()) {
        // This empties the whole log, including what earlier calls of place on this holder put
        // there.
        rollback();
        return problem;
    }
    for (const std::string& from : carried)
        m_paths.insert(targets[from]);
    return {};
}
