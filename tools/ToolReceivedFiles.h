// Keeping the files an object file carries inline (a "*" path in the line form, a filename
// element in XML) once a command has read them into its work folder: they go into a folder
// of their own, never beside the user's other files, under their last name component. A
// name beginning with "." is refused (a page must not bring .bashrc or .profile), and a
// file already in the folder is replaced only when the user says so. The object's path
// fields are pointed at the files where they now are.
#pragma once

#include "client/obj.h"

#include <set>
#include <string>
#include <vector>

struct ToolFilesPlace {
    std::string folder; // made (one level) when missing and a file arrives
    bool force = false; // replace a file of the same name there
};

// The default folder for the files of a command writing out (standard output: "-"),
// reading in: "<OUT without its extension>.files" beside OUT, or for standard output
// "<IN without its extension>.files" in the current folder; empty when both are standard
// streams.
std::string toolDefaultFilesFolder(const std::string& in, const std::string& out);

// The files placed by one command; removed again when it fails, unless kept.
class ToolPlacedFiles {
public:
    ToolPlacedFiles() = default;
    ToolPlacedFiles(const ToolPlacedFiles&) = delete;
    ToolPlacedFiles& operator=(const ToolPlacedFiles&) = delete;
    ~ToolPlacedFiles();

    // Moves every received file that obj names into the place and points obj at it. Empty,
    // or why not (with nothing placed): an unnamed folder, a name beginning with ".", a file
    // in the way, a system error.
    std::string place(obj_t* obj, const std::set<std::string>& received,
                      const ToolFilesPlace& where);
    // Their paths now, for a command that carries them on.
    const std::set<std::string>& paths() const { return m_paths; }
    // The command succeeded: the files stay.
    void keep();

private:
    void rollback();

    std::set<std::string> m_paths;
    std::vector<std::string> m_created; // files and a folder this command made, newest last
    bool m_kept = false;
};
