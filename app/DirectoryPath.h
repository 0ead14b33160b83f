// Building and creating the designer's directory paths. Paths use "/"; a stored path
// with "\" separators is read the same.
#pragma once

#include <QString>

// dir + "/" + name, without doubling a separator: no "/" is put in when dir is empty or
// already ends with a separator.
QString JoinPath(const QString& dir, const QString& name);

// Creates every missing directory along path, the last component included. 0 when all
// exist or were made, else the errno of the first creation that failed (ENOENT: a parent
// is missing, EEXIST: a file is in the way, EACCES and the rest).
int CreateDirectoryPath(const QString& path);

// Where a user's local cover pages live below base: base + "/Users/Covers" for an empty
// user, else base + "/Users/" + user + "/Covers", where an existing folder of Users whose
// name matches user without regard to case is used in place of user (the first by name).
QString CoverPageDirectoryUnder(const QString& base, const QString& user);
