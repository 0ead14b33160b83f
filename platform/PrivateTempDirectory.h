// This user's private folder under the temporary folder, where the designer and the client
// library keep their temporary files: "$TMPDIR/Quillard-<uid>" ($TMPDIR when set and not
// empty, else /tmp). One per user, since a shared one would let other users plant files
// in it.
#pragma once

#include <string>

namespace platform {

// $TMPDIR when set and not empty, else "/tmp", without a trailing "/".
std::string tempFolder();

// "Quillard-<uid>".
std::string privateTempDirectoryName();

// Makes sure path is a real directory owned by this user with mode 0700, creating it (its
// parents must exist) when missing. 0, or the errno: EACCES when another user owns it,
// ENOTDIR when it is a link or a file.
int makePrivateDirectory(const std::string& path);

} // namespace platform
