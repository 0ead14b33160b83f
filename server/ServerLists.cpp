/*
 * Reads the tag and font lists from two text files and can write default versions of them. load()
 * passes each file through readLines(), which deals with comments, blank lines and error
 * positions, while a lambda per file splits the line and appends the entry. writeDefaults() builds
 * text in the same format, so whatever it changes must still parse in load().
 */
#include "server/ServerLists.h"

#include "client/enums.h"
#include "model/render/TagCatalogue.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// The faces the fax server can print, in the regular, bold, italic and bold italic cuts.
const char* const kDefaultFaces[] = {"Times New Roman", "Arial", "Courier New"};

std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Calls parse for every meaningful line of the file; false with error set.
template <typename Parse> bool readLines(const std::string& path, std::string& error, Parse parse) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::string line;
    // Skipped lines are counted too, so the number in an error is the line's place in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        // A file with CR LF line ends would otherwise leave a CR on the last field, and its blank
        // lines would not look empty.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (!parse(line)) {
            error = path + ":" + std::to_string(number) + ": malformed line";
            return false;
        }
    }
    return true;
}

bool writeIfMissing(const std::string& path, const std::string& text, std::string& error) {
    std::error_code ec;
    // A file already there is left as it is, so edited lists survive.
    if (std::filesystem::exists(path, ec))
        return true;
    std::ofstream out(path);
    out << text;
    // Closing flushes the buffer, so a write that fails only then still shows in the test below.
    out.close();
    if (!out) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

} // namespace

bool ServerLists::load(const std::string& dataDir, std::string& error) {
    // Emptied first, so that loading again replaces the lists instead of adding to them.
    tags.clear();
    fonts.clear();
    bool tagsRead = readLines(dataDir + "/tags", error, [&](const std::string& line) {
        std::size_t first = line.find(',');
        if (first == std::string::npos || first == 0)
            return false;
        // Only the first two commas separate: "a,typ-reg,x,y" gives name "a", type "typ-reg" and
        // data "x,y". Without a second comma the type runs to the end of the line and the data is
        // empty.
        std::size_t second = line.find(',', first + 1);
        std::string typeName = line.substr(
            first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        int type = enum_value(typeName.c_str());
        // Relies on the tag types lying between TYP_SYS and TYP_INF; any other value makes the
        // line malformed.
        if (type < TYP_SYS || type > TYP_INF)
            return false;
        tags.push_back({line.substr(0, first), type,
                        second == std::string::npos ? "" : line.substr(second + 1)});
        return true;
    });
    // The fonts are read only when the tags were read without error, so error keeps the first
    // problem.
    return tagsRead && readLines(dataDir + "/fonts", error, [&](const std::string& line) {
               std::size_t bar = line.find('|');
               // The name may not be empty, but the description may.
               if (bar == std::string::npos || bar == 0)
                   return false;
               fonts.push_back({line.substr(0, bar), line.substr(bar + 1)});
               return true;
           });
}

bool ServerLists::writeDefaults(const std::string& dataDir, std::string& error) {
    std::string tagText = "# tagname,tagtype[,tagdata]\n";
    for (const CBuiltInTag& tag : CTagCatalogue::BuiltInTable())
        tagText += std::string(tag.tagName) + "," + enum_name(tag.tagType) + "\n";

    std::string fontText = "# rname|rdesc\n";
    for (const char* face : kDefaultFaces) {
        std::string name = withoutBlanks(face);
        fontText += name + "|" + face + "\n";
        fontText += name + "-Bold|" + face + " Bold\n";
        fontText += name + "-Italic|" + face + " Italic\n";
        fontText += name + "-BoldItalic|" + face + " Bold Italic\n";
    }
    return writeIfMissing(dataDir + "/tags", tagText, error) &&
           writeIfMissing(dataDir + "/fonts", fontText, error);
}
