// The lists tarn-faxd hands out as they are configured in its data directory:
//   "tags":  one cover page tag per line, "tagname,tagtype[,tagdata]" (tagtype by its
//            enumeration name, e.g. typ-reg); by default the designer's 35 built-in tags;
//   "fonts": one PCL font per line, "rname|rdesc" ("TimesNewRoman-Bold|Times New Roman Bold").
// Lines starting with "#" and blank lines are skipped.
#pragma once

#include <string>
#include <vector>

struct ServerTag {
    std::string name;
    int type = 0; // cover-tag-type value
    std::string data;
};

struct ServerFont {
    std::string name;
    std::string description;
};

struct ServerLists {
    std::vector<ServerTag> tags;
    std::vector<ServerFont> fonts;

    // Reads both files of the data directory; false with error set (file and line).
    bool load(const std::string& dataDir, std::string& error);
    // Writes the default files where they are missing; false with error set.
    static bool writeDefaults(const std::string& dataDir, std::string& error);
};
