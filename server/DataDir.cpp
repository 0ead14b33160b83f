#include "server/DataDir.h"

#include "client/enums.h"
#include "client/obj.h"
#include "server/CoverStore.h"
#include "server/ServerLists.h"

#include <filesystem>

namespace {

struct TemplateTag {
    const char* name; // empty for a text label
    const char* text; // display name of a field, or the label's text
    int type;
    int left, top, width, height;
    const char* font;
    int size;
};

// A plain Letter page: a heading, the labels, and the fields beside them.
const TemplateTag kTemplateTags[] = {
    {"", "FAX", TYP_DEF, 100, 80, 250, 60, "Arial-Bold", 360},
    {"", "To:", TYP_DEF, 100, 220, 120, 25, "Arial-Bold", 120},
    {"tnm", "To Name", TYP_REG, 230, 220, 500, 25, "Arial", 120},
    {"", "Company:", TYP_DEF, 100, 260, 120, 25, "Arial-Bold", 120},
    {"tco", "To Company", TYP_REG, 230, 260, 500, 25, "Arial", 120},
    {"", "Fax:", TYP_DEF, 100, 300, 120, 25, "Arial-Bold", 120},
    {"tfn", "To Fax Number", TYP_REG, 230, 300, 500, 25, "Arial", 120},
    {"", "From:", TYP_DEF, 100, 360, 120, 25, "Arial-Bold", 120},
    {"fnm", "From Name", TYP_REG, 230, 360, 500, 25, "Arial", 120},
    {"", "Date:", TYP_DEF, 100, 400, 120, 25, "Arial-Bold", 120},
    {"std", "Date Sent", TYP_SYS, 230, 400, 300, 25, "Arial", 120},
    {"", "Pages:", TYP_DEF, 100, 440, 120, 25, "Arial-Bold", 120},
    {"npg", "Total Pages", TYP_SYS, 230, 440, 150, 25, "Arial", 120},
    {"", "Subject:", TYP_DEF, 100, 500, 120, 25, "Arial-Bold", 120},
    {"sub", "Subject", TYP_REG, 230, 500, 500, 25, "Arial", 120},
    {"ntf", "Memo Area", TYP_REG, 100, 560, 650, 400, "TimesNewRoman", 120},
};

bool writeTemplate(const std::string& dataDir, std::string& error) {
    std::string dir = dataDir + "/covers/system/Template";
    std::error_code ec;
    if (std::filesystem::exists(dir + "/Template.cvr", ec))
        return true;
    obj_t* cover = obj_create("obj-cvrinfo");
    obj_set_str(cover, "cvrname", "Template");
    obj_set_str(cover, "cvrdesc", "Standard fax cover page");
    obj_set_str(cover, "cvrtype", "pcl");
    obj_set_str(cover, "pglength", "letter");
    obj_set_word(cover, "height", 1100);
    obj_set_str(cover, "preferences", "1,0,1,1");
    obj_t* tags = nullptr;
    int labels = 0, fields = 0;
    for (const TemplateTag& row : kTemplateTags) {
        obj_t* tag = obj_create("obj-cvrtag");
        bool label = row.type == TYP_DEF;
        obj_set_word(tag, "tagid", label ? ++labels : ++fields);
        if (label) {
            obj_set_str(tag, "tagval", row.text);
        } else {
            obj_set_str(tag, "tagname", row.name);
            obj_set_str(tag, "tagdesc", row.text);
        }
        obj_set_enum(tag, "tagtype", row.type);
        obj_set_word(tag, "left", row.left);
        obj_set_word(tag, "top", row.top);
        obj_set_word(tag, "width", row.width);
        obj_set_word(tag, "height", row.height);
        obj_set_word(tag, "tagcols", 0);
        obj_set_word(tag, "tagrows", 0);
        obj_set_enum(tag, "tagjust", JUS_LFIT);
        obj_set_str(tag, "fontname", row.font);
        obj_set_word(tag, "fontsize", row.size);
        obj_set_bool(tag, "xparent", 0);
        tags = lst_append(tags, lst_node(tag));
    }
    obj_set_ref(cover, "cvrtags", tags);
    std::filesystem::create_directories(dir, ec);
    int written = ec ? -1 : obj_write_file(cover, (dir + "/Template.cvr").c_str());
    obj_free(cover);
    if (written != 0)
        error = dir + ": cannot write the Template cover page";
    return written == 0;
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
    return ServerLists::writeDefaults(dataDir, error) && writeTemplate(dataDir, error);
}
