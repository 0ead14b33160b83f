// Reading an object file for a cvrtool command, in the line form or the XML form: the form
// is told by the first non-blank character ("<" begins XML) unless the caller names it.
// Files the object carries inline (uuencoded after a "*" path in the line form, a
// filename element in XML) are stored in the directory the caller gives.
#pragma once

#include "client/obj_ptr.h"

#include <set>
#include <string>
#include <string_view>

enum class ObjectForm { Unknown, Xml, Line };

// "xml" and "line"; Unknown for any other name.
ObjectForm objectFormNamed(std::string_view name);

struct ToolObjectFile {
    obj_ptr object;                 // null when the file does not read
    std::string error;              // then why: "FILE:LINE: reason", or "FILE: reason"
    std::set<std::string> received; // the paths of the files it carried inline
};

// Reads path ("-": standard input) in form (Unknown: as its text shows), storing the files
// it carries inline in receiveDir, a work folder of the caller's holding nothing else
// (ToolReceivedFiles.h keeps them elsewhere).
ToolObjectFile toolReadObjectFile(const std::string& path, ObjectForm form,
                                  const std::string& receiveDir);
