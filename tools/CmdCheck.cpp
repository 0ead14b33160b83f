// cvrtool check and print: an object file read in the line or the XML form (its type taken
// from the file), then summarised, checked for what a fax loses, or written back out in
// the line form, normalised. Files the object carries inline go to a work folder removed
// at the end for check, and for print into a folder of their own as for convert's
// standard output (ToolReceivedFiles.h), where the printed page names them.
#include "client/lineform.h"
#include "model/CoverFaxCheck.h"
#include "tools/ToolArguments.h"
#include "tools/ToolCommand.h"
#include "tools/ToolGuiApplication.h"
#include "tools/ToolObjectFile.h"
#include "tools/ToolReceivedFiles.h"
#include "tools/ToolReport.h"
#include "tools/ToolScratchDir.h"

#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::string_view kCheckUsage = "check [--fax] FILE";
constexpr std::string_view kPrintUsage = "print [--files-dir DIR] [--force] FILE";

// Reports why the last write failed as "cvrtool: FILE:LINE: reason".
int failure(const char* path) {
    // The line number stays 0 for errors that belong to no line, such as a file that does not
    // open. failure() has to be called before any other object is read or written, since it asks
    // for the last error.
    int line = 0;
    const std::string reason = obj_io_error(&line);
    if (line > 0)
        return toolFailure(std::string(path) + ":" + std::to_string(line) + ": " + reason);
    // "cannot open /nonexistent/page.cvr: ..." already holds the path and would otherwise show it
    // twice.
    if (reason.find(path) != std::string::npos)
        return toolFailure(reason); // the reason names the file itself
    return toolFailure(std::string(path) + ": " + reason);
}

// Only 1 is singular, so none gives "0 images". It suits nouns that just add an s.
std::string plural(std::size_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// The fields of an object that hold a value, for the summary of types other than a
// cover page.
std::size_t setFields(const obj_t* obj) {
    const obj_type* type = obj_type_of(obj);
    std::size_t count = 0;
    for (uint32_t i = 0; i < type->field_count; ++i) {
        char buf[OBJ_TEXT_BUF];
        const obj_field& field = type->fields[i];
        // buf is only working space for obj_get_text; what counts is whether a text comes back.
        // Table entries that are not stored are skipped.
        if (field.stored && obj_get_text(obj, field.name, buf)) {
            ++count;
        }
    }
    return count;
}

// One line on standard error per thing the read accepted although the line writer never
// writes it, "cvrtool: FILE:LINE: warning: WHY". Such a file still reads (status 0).
void reportWarnings(const char* path) {
    for (std::size_t i = 0; i < obj_io_warning_count(); ++i) {
        int line = 0;
        const char* warning = obj_io_warning(i, &line);
        std::fprintf(stderr, "cvrtool: %s:%d: warning: %s\n", path, line, warning);
    }
}

// One line per finding, "FILE: COMPONENT: WHY"; status 1 when there is any.
int checkForFax(const char* path, const obj_t* record) {
    if (!obj_is_type(record, "obj-cvrinfo"))
        return toolFailure(std::string(path) + ": not a cover page");
    // app looks unused but must stay: it keeps the application object alive until the check is
    // done.
    const std::unique_ptr<QGuiApplication> app = toolEnsureGuiApplication();
    CCoverFaxCheck check;
    // For a bare file name such as page.cvr the folder is ".".
    check.SetImageDirectory(QFileInfo(QString::fromLocal8Bit(path)).path());
    const std::vector<CCoverFaxFinding> findings = check.Check(record);
    for (const CCoverFaxFinding& finding : findings)
        std::printf("%s: %s\n", path, qPrintable(finding.text));
    return findings.empty() ? 0 : 1;
}

int runCheck(std::span<char*> args) {
    const ToolArguments parsed = toolParseArguments(args, {}, {"--fax"});
    if (parsed.problem != ToolArguments::Problem::None)
        return toolUsage(kCheckUsage, "unknown option " + parsed.problemOption);
    if (parsed.positional.size() != 1)
        return toolUsage(kCheckUsage);
    const char* path = parsed.positional[0].c_str();
    ToolScratchDir received;
    std::string why;
    if (!received.make(&why))
        return toolFailure(why);
    const ToolObjectFile file = toolReadObjectFile(path, ObjectForm::Unknown, received.path());
    if (!file.object)
        return toolFailure(file.error);
    reportWarnings(path);
    const obj_t* obj = file.object.get();
    if (parsed.flag("--fax"))
        return checkForFax(path, obj);
    const char* type = obj_type_name(obj);
    if (obj_is_type(obj, "obj-cvrinfo")) {
        const char* name = obj_get_str(obj, "cvrname");
        const char* length = obj_get_str(obj, "pglength");
        std::printf("%s: name \"%s\", page length %s, %s, %s\n", type, name ? name : "",
                    length ? length : "(none)",
                    plural(lst_count(obj_get_ref(obj, "cvrtags")), "tag").c_str(),
                    plural(lst_count(obj_get_ref(obj, "bitmaps")), "image").c_str());
    } else {
        std::printf("%s: %s set\n", type, plural(setFields(obj), "field").c_str());
    }
    return 0;
}

int runPrint(std::span<char*> args) {
    const ToolArguments parsed = toolParseArguments(args, {"--files-dir"}, {"--force"});
    if (parsed.problem == ToolArguments::Problem::MissingValue)
        return toolUsage(kPrintUsage, "missing folder after --files-dir");
    if (parsed.problem != ToolArguments::Problem::None)
        return toolUsage(kPrintUsage, "unknown option " + parsed.problemOption);
    if (parsed.positional.size() != 1)
        return toolUsage(kPrintUsage);
    const std::string& path = parsed.positional[0];
    ToolScratchDir received;
    std::string why;
    if (!received.make(&why))
        return toolFailure(why);
    const ToolObjectFile file = toolReadObjectFile(path, ObjectForm::Unknown, received.path());
    if (!file.object)
        return toolFailure(file.error);
    ToolPlacedFiles placed;
    const std::string* filesDir = parsed.value("--files-dir");
    why = placed.place(
        file.object.get(), file.received,
        {filesDir ? *filesDir : toolDefaultFilesFolder(path, "-"), parsed.flag("--force")});
    if (!why.empty())
        return toolFailure(path + ": " + why);
    if (obj_write_file(file.object.get(), "-") != 0)
        return failure("-");
    placed.keep();
    return 0;
}

} // namespace

extern const ToolCommand cmdCheck{
    "check", kCheckUsage,
    "read an object file in the line or XML form and print its type and a summary (for a "
    "cover page: name, page "
    "length, number of tags and images); errors are reported as FILE:LINE: reason, and what "
    "the line form accepts but never writes (a carriage return inside a line, lines ended by "
    "a carriage return alone, an objend naming another type) as FILE:LINE: warning: reason. "
    "With "
    "--fax: one line for each thing on the cover page that will not survive a fax (small "
    "text, thin lines, the unprintable margin, long values, mostly black or white images, "
    "overlapping fields); status 1 when there is any",
    runCheck};

extern const ToolCommand cmdPrint{
    "print", kPrintUsage,
    "read an object file in the line or XML form and write it in the line form, "
    "normalised: one tab per level, fields in table order, unset fields dropped; files it "
    "carries inline go into the folder FILE.files (FILE without its extension) in the "
    "current folder, or into --files-dir DIR; names beginning with \".\" are refused, and a "
    "file already there is replaced only with --force",
    runPrint};
