// cvrtool convert: an object file in the line or XML form written in the other (or the
// same) form. The input's form is told by its first non-blank character unless --from
// names it; files received inside XML are stored beside the output.
#include "client/obj_ptr.h"
#include "client/xml_obj.h"
#include "client/xml_parse.h"
#include "client/xml_write.h"
#include "tools/ToolArguments.h"
#include "tools/ToolCommand.h"
#include "tools/ToolReport.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

enum class Form { Unknown, Xml, Line };

Form formNamed(std::string_view name) {
    if (name == "xml")
        return Form::Xml;
    if (name == "line")
        return Form::Line;
    return Form::Unknown;
}

constexpr std::string_view kUsage =
    "convert [--from xml|line] --to xml|line [--include-files] IN [OUT]";

int usage(const std::string& why) {
    return toolUsage(kUsage, why);
}

bool readAll(const char* path, std::string* text) {
    bool fromStdin = std::strcmp(path, "-") == 0;
    FILE* file = fromStdin ? stdin : std::fopen(path, "rb");
    if (!file)
        return false;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file)) > 0)
        text->append(buf, n);
    bool good = !std::ferror(file);
    if (!fromStdin)
        std::fclose(file);
    return good;
}

Form detectForm(const std::string& text) {
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            return c == '<' ? Form::Xml : Form::Line;
    return Form::Line;
}

// Where received files go: the output's directory, or the current one for standard output.
std::string outputDir(const char* out) {
    std::string path = out;
    std::size_t slash = path.rfind('/');
    if (path == "-" || slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int runConvert(std::span<char*> args) {
    const ToolArguments parsed = toolParseArguments(args, {"--from", "--to"}, {"--include-files"});
    if (parsed.problem == ToolArguments::Problem::MissingValue)
        return usage("missing form after --from or --to");
    if (parsed.problem == ToolArguments::Problem::UnknownOption)
        return usage("unknown option");
    Form from = Form::Unknown;
    Form to = Form::Unknown;
    for (const auto& [option, form] : parsed.values) {
        Form& named = option == "--from" ? from : to;
        named = formNamed(form);
        if (named == Form::Unknown)
            return usage("the form is xml or line");
    }
    if (parsed.positional.size() > 2)
        return usage("too many arguments");
    if (to == Form::Unknown)
        return usage("--to is required");
    if (parsed.positional.empty())
        return usage("no input file");
    const bool includeFiles = parsed.flag("--include-files");
    const char* in = parsed.positional[0].c_str();
    const char* out = parsed.positional.size() > 1 ? parsed.positional[1].c_str() : "-";

    std::string text;
    if (!readAll(in, &text))
        return toolFailure("cannot read " + std::string(in) + ": " + std::strerror(errno));
    if (from == Form::Unknown)
        from = detectForm(text);

    std::string dir = outputDir(out);
    obj_ptr obj;
    char msg[XML_MSG_SIZE] = "";
    if (from == Form::Xml) {
        xml_ptr tree(xml_parse_buffer(text.data(), text.size(), dir.c_str(), msg));
        if (tree)
            obj.reset(xml_to_obj(tree.get(), msg));
        if (!obj)
            return toolFailure(std::string(in) + ": " + msg);
    } else {
        obj.reset(obj_read_text(nullptr, text.data(), text.size(), dir.c_str()));
        if (!obj) {
            int line = 0;
            const char* why = obj_io_error(&line);
            std::string where = std::string(in) + (line ? ":" + std::to_string(line) : "");
            return toolFailure(where + ": " + (*why ? why : "not an object file"));
        }
    }

    if (to == Form::Xml) {
        xml_ptr tree(xml_from_obj(obj.get(), msg));
        if (!tree || xml_write_file(out, tree.get(), includeFiles, msg) != 0)
            return toolFailure(std::string(out) + ": " + msg);
    } else if (obj_write_file(obj.get(), out) != 0) {
        return toolFailure(std::string(out) + ": " + obj_io_error(nullptr));
    }
    return 0;
}

} // namespace

extern const ToolCommand cmdConvert{
    "convert",
    kUsage,
    "write an object file in the XML or line form (standard output without OUT); "
    "--include-files carries the files of path fields inline in XML",
    runConvert,
};
