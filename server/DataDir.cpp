#include "server/DataDir.h"

#include "client/obj_ptr.h"
#include "client/path.h"
#include "platform/DataDirectory.h"
#include "server/CoverStore.h"
#include "server/ServerLists.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// The system page "Template" of a fresh data directory is the template shipped with the
// designer: its object file and the images it names, copied from the data directory. The
// object file goes last, so a copy cut short is made again at the next start. Without a
// shipped template (a server run away from its installation) the page is left out.
bool installTemplate(const std::string& dataDir, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path dir = dataDir + "/covers/system/Template";
    std::error_code ec;
    if (fs::exists(dir / "Template.cvr", ec))
        return true;
    const fs::path shipped = fs::path(platform::dataDirectory()) / "Template.cvt";
    const obj_ptr cover(obj_read_file("obj-cvrinfo", shipped.c_str()));
    if (!cover) {
        std::fprintf(stderr, "tarn-faxd: %s: %s; the system cover page Template is not made\n",
                     shipped.c_str(), obj_io_error(nullptr));
        return true;
    }
    std::vector<std::string> images;
    for (obj_t* node = obj_get_ref(cover.get(), "bitmaps"); node; node = lst_next(node)) {
        const char* pathname = obj_get_str(lst_element(node), "pathname");
        if (pathname)
            images.emplace_back(path_base(pathname));
    }
    fs::create_directories(dir, ec);
    for (const std::string& image : images) {
        if (!ec)
            fs::copy_file(shipped.parent_path() / image, dir / image,
                          fs::copy_options::overwrite_existing, ec);
    }
    if (!ec)
        fs::copy_file(shipped, dir / "Template.cvr", ec);
    if (ec)
        error = dir.string() + ": cannot copy the shipped template: " + ec.message();
    return !ec;
}

// A put builds ".NAME.new-ID" beside the page and, while swapping it in, keeps the old
// page as ".NAME.old-ID". A server stopped in between (killed, or the machine went down)
// leaves them behind: the unfinished build goes, and an old page whose place is empty
// comes back, so the previous page is whole again.
void recoverInterruptedPuts(const std::filesystem::path& owner) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(owner, ec)) {
        std::string name = entry.path().filename().string();
        // ".NAME" + ".old-" or ".new-" + "PID-NUMBER", as the put names them.
        std::size_t mark = name.rfind('.');
        while (mark != std::string::npos && mark > 1 && name.compare(mark, 5, ".old-") != 0 &&
               name.compare(mark, 5, ".new-") != 0)
            mark = name.rfind('.', mark - 1);
        if (name[0] != '.' || mark == std::string::npos || mark <= 1 || !entry.is_directory(ec))
            continue;
        std::string suffix = name.substr(mark + 5);
        std::size_t dash = suffix.find('-');
        auto digits = [](const std::string& text) {
            return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        };
        if (dash == std::string::npos || !digits(suffix.substr(0, dash)) ||
            !digits(suffix.substr(dash + 1)))
            continue;
        fs::path page = owner / name.substr(1, mark - 1);
        if (name.compare(mark, 5, ".old-") == 0 && !fs::exists(page, ec))
            fs::rename(entry.path(), page, ec);
        else
            fs::remove_all(entry.path(), ec);
    }
}

} // namespace

bool prepareDataDir(const std::string& dataDir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir + "/tmp", ec);
    if (ec) {
        error = dataDir + ": " + ec.message();
        return false;
    }
    // Scratch folders left by a server that was killed.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir + "/tmp", ec))
        std::filesystem::remove_all(entry.path(), ec);
    CoverStore covers(dataDir + "/covers");
    if (!covers.prepare(error))
        return false;
    recoverInterruptedPuts(dataDir + "/covers/system");
    for (const auto& user : std::filesystem::directory_iterator(dataDir + "/covers/users", ec))
        recoverInterruptedPuts(user.path());
    return ServerLists::writeDefaults(dataDir, error) && installTemplate(dataDir, error);
}
