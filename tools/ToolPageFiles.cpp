#include "tools/ToolPageFiles.h"

#include "client/objpaths.h"
#include "client/xml_obj.h"
#include "model/render/CoverFiles.h"

#include <QFile>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct Walk {
    const ToolPageFiles& rule;
    fs::path folder; // the rule's folder with every link followed
    std::string problem;
};

// Empty when path names a regular file directly in folder, links followed, or nothing at
// all in it (reading it then fails as it would anyway); else why it may not go.
std::string ruleProblem(const std::string& path, const fs::path& folder) {
    const std::string outside = "outside the page's folder " + folder.string();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        const fs::path meant = fs::weakly_canonical(path, ec);
        return !ec && meant.parent_path() == folder ? std::string() : "is " + outside;
    }
    if (!fs::is_regular_file(status))
        return "is not a regular file";
    const fs::path real = fs::canonical(path, ec);
    if (ec)
        return ec.message();
    if (real.parent_path() == folder)
        return {};
    if (real != fs::absolute(path).lexically_normal())
        return "leads to " + real.string() + ", " + outside;
    return "is " + outside;
}

// Points the file that field of holder names at the file it means here, then checks it
// against the rule.
bool takeFile(obj_t* holder, const char* field, const std::string& stored,
              const std::string& component, Walk& walk) {
    if (xml_path_is_value(holder, field, stored.c_str()))
        return true;
    const std::string here =
        QFile::encodeName(coverResolveImagePath(QString::fromLocal8Bit(stored.c_str()),
                                                QString::fromLocal8Bit(walk.rule.folder)))
            .toStdString();
    const std::string where = component + ", field " + field + ": ";
    if (here != stored && obj_set_str(holder, field, here.c_str()) != 0) {
        walk.problem = where + "the path " + here + " is too long";
        return false;
    }
    if (walk.rule.allowOutside || walk.rule.received.contains(here))
        return true;
    const std::string problem = ruleProblem(here, walk.folder);
    if (problem.empty())
        return true;
    walk.problem = where + stored + " " + problem + " (--allow-outside takes it all the same)";
    return false;
}

} // namespace

std::string toolTakePageFiles(obj_t* page, const ToolPageFiles& rule) {
    std::error_code ec;
    Walk walk{rule, fs::canonical(rule.folder, ec), {}};
    if (ec && !rule.allowOutside)
        return rule.folder + ": " + ec.message();
    objpaths_walk(page, [&](obj_t* holder, const char* field, const std::string& stored,
                            const std::string& where) {
        return takeFile(holder, field, stored, where.empty() ? obj_type_name(holder) : where, walk);
    });
    return walk.problem;
}
