// The user's folders the designer works in: the application data folder
// ($XDG_DATA_HOME, else ~/.local/share) and the temporary folder ($TMPDIR, else /tmp),
// where the designer keeps a private directory of its own.
#pragma once

#include <QString>

// The application data folder; empty with *error set (ENOENT) when neither
// $XDG_DATA_HOME nor a home directory is known.
QString AppDataFolder(int* error);

// $TMPDIR when set and not empty, else "/tmp", without a trailing "/".
QString TempFolder();

// The name of this user's directory under the temporary folder ("Quillard-<uid>"): one
// per user, since a shared one would let other users plant files in it.
QString PrivateTempDirectoryName();

// Creates path (and its parents) and makes sure it is a real directory owned by this user
// with mode 0700. 0, or the errno: EACCES when another user owns it, ENOTDIR when it is a
// link or a file.
int MakePrivateDirectory(const QString& path);

// A new directory of this user's alone (mode 0700) named after pattern, whose trailing
// "XXXXXX" is replaced by a unique text; empty with *error set to the errno when none can
// be made.
QString MakeFreshPrivateDirectory(const QString& pattern, int* error);
