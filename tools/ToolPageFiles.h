// The files a page takes with it when cvrtool sends it to a server or writes it as XML with
// its files inline: every path field whose file travels (xml_path_is_value says which do
// not). Like the server with what it receives, cvrtool takes only regular files directly
// in the page's own folder, links followed before comparing, unless told to take others.
#pragma once

#include "client/obj.h"

#include <set>
#include <string>

struct ToolPageFiles {
    std::string folder;             // the page's own folder
    std::set<std::string> received; // files taken as the page's wherever they are
    bool allowOutside = false;      // take every file, wherever it is
};

// Points each file page takes with it at the file it means here (coverResolveImagePath
// against the folder), then checks it against the rule. Empty, or why the first file that
// breaks the rule may not go, naming its component and field.
std::string toolTakePageFiles(obj_t* page, const ToolPageFiles& rule);
