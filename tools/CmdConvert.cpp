// cvrtool convert: an object file in the line or XML form written in the other (or the
// same) form. The input's form is told by its first non-blank character unless --from
// names it; files it carries inline go into a folder of their own beside the output (or
// --files-dir), never replacing a file there without --force. With --include-files
// the XML carries the files of the page's own folder, the input's (--allow-outside: any
// file). A named output is written beside its name and renamed onto it once whole, so a
// conversion that fails leaves no output file (and an earlier one as it was).
#include "client/lineform.h"
#include "client/obj_ptr.h"
#include "client/xml_obj.h"
#include "client/xml_write.h"
#include "tools/ToolArguments.h"
#include "tools/ToolCommand.h"
#include "tools/ToolObjectFile.h"
#include "tools/ToolPageFiles.h"
#include "tools/ToolReceivedFiles.h"
#include "tools/ToolReport.h"
#include "tools/ToolScratchDir.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kUsage =
    "convert [--from xml|line] --to xml|line [--include-files [--allow-outside]] "
    "[--files-dir DIR] [--force] IN [OUT]";

int usage(const std::string& why) {
    return toolUsage(kUsage, why);
}

// The folder of a file: where the input's files are looked for; the current one for
// standard input.
std::string folderOf(const char* file) {
    std::string path = file;
    std::size_t slash = path.rfind('/');
    if (path == "-" || slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// An empty file beside out, with the mode a new file gets; its name, or empty (errno set).
std::string createBeside(const std::string& out) {
    const std::size_t slash = out.rfind('/');
    const std::string base = slash == std::string::npos ? out : out.substr(slash + 1);
    std::string path = folderOf(out.c_str()) + "/." + base + ".XXXXXX";
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        return {};
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        errno = error;
        return {};
    }
    ::close(fd);
    return path;
}

// Writes obj in form to path ("-": standard output); an empty text or the reason.
std::string writeObject(const obj_t* obj, ObjectForm to, const char* path, bool includeFiles) {
    char msg[XML_MSG_SIZE] = "";
    if (to == ObjectForm::Xml) {
        xml_ptr tree(xml_from_obj(obj, msg));
        if (!tree || xml_write_file(path, tree.get(), includeFiles, msg) != 0)
            return *msg ? msg : "cannot write";
    } else if (obj_write_file(obj, path) != 0) {
        const char* why = obj_io_error(nullptr);
        return *why ? why : "cannot write";
    }
    return {};
}

int runConvert(std::span<char*> args) {
    const ToolArguments parsed = toolParseArguments(
        args, {"--from", "--to", "--files-dir"}, {"--include-files", "--allow-outside", "--force"});
    if (parsed.problem == ToolArguments::Problem::MissingValue)
        return usage(parsed.problemOption == "--files-dir" ? "missing folder after --files-dir"
                                                           : "missing form after --from or --to");
    if (parsed.problem == ToolArguments::Problem::UnknownOption)
        return usage("unknown option");
    ObjectForm from = ObjectForm::Unknown;
    ObjectForm to = ObjectForm::Unknown;
    for (const auto& [option, form] : parsed.values) {
        if (option == "--files-dir")
            continue;
        ObjectForm& named = option == "--from" ? from : to;
        named = objectFormNamed(form);
        if (named == ObjectForm::Unknown)
            return usage("the form is xml or line");
    }
    if (parsed.positional.size() > 2)
        return usage("too many arguments");
    if (to == ObjectForm::Unknown)
        return usage("--to is required");
    if (parsed.positional.empty())
        return usage("no input file");
    const bool includeFiles = parsed.flag("--include-files");
    const char* in = parsed.positional[0].c_str();
    const char* out = parsed.positional.size() > 1 ? parsed.positional[1].c_str() : "-";

    ToolScratchDir received;
    std::string why;
    if (!received.make(&why))
        return toolFailure(why);
    const ToolObjectFile input = toolReadObjectFile(in, from, received.path());
    if (!input.object)
        return toolFailure(input.error);
    obj_t* obj = input.object.get();
    ToolPlacedFiles placed;
    const std::string* filesDir = parsed.value("--files-dir");
    why = placed.place(
        obj, input.received,
        {filesDir ? *filesDir : toolDefaultFilesFolder(in, out), parsed.flag("--force")});
    if (!why.empty())
        return toolFailure(std::string(in) + ": " + why);
    if (to == ObjectForm::Xml && includeFiles) {
        const std::string problem =
            toolTakePageFiles(obj, {folderOf(in), placed.paths(), parsed.flag("--allow-outside")});
        if (!problem.empty())
            return toolFailure(std::string(in) + ": " + problem);
    }

    if (std::strcmp(out, "-") == 0) {
        why = writeObject(obj, to, out, includeFiles);
    } else if (const std::string scratch = createBeside(out); scratch.empty()) {
        why = std::string("cannot create a file beside it: ") + std::strerror(errno);
    } else {
        why = writeObject(obj, to, scratch.c_str(), includeFiles);
        if (why.empty() && std::rename(scratch.c_str(), out) != 0)
            why = std::string("cannot rename onto it: ") + std::strerror(errno);
        if (!why.empty())
            ::unlink(scratch.c_str());
    }
    if (!why.empty())
        return toolFailure(std::string(out) + ": " + why);
    placed.keep();
    return 0;
}

} // namespace

extern const ToolCommand cmdConvert{
    "convert",
    kUsage,
    "write an object file in the XML or line form (standard output without OUT); "
    "--include-files carries the files of path fields inline in XML, which must lie in the "
    "input's folder unless --allow-outside is given. Files the input carries inline go into "
    "the folder NAME.files, NAME being OUT without its extension (beside OUT) or, for "
    "standard output, IN without its extension (in the current folder), or into "
    "--files-dir DIR; names beginning with \".\" are refused, and a file already there is "
    "replaced only with --force",
    runConvert,
};
