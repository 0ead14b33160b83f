// Where a cover page's files live, and the names inside them. A local cover page NAME is
// the sub-directory NAME of the user's cover page directory, holding NAME.cvr and one
// TIFF per image (IMAGE.tif). Every path built here uses "/"; every stored path read here
// may use "/" or "\" (pages written on Windows).
#pragma once

#include <QSet>
#include <QString>

// Cover page names become directory names: empty, "." and "..", a "/" or "\", a control
// character, a character outside the code page (CodePage.h) or more than 31 characters
// are refused. Empty result: the name is usable;
// else the message to show.
QString coverNameProblem(const QString& name);

QString coverPageDirectory(const QString& coverDirectory, const QString& name);
QString coverObjectFile(const QString& coverDirectory, const QString& name);
QString coverImageFile(const QString& directory, const QString& imageName);

// Creates a directory and its missing parents (an existing one is fine). False with the
// errno of the step that failed in *error.
bool coverMakeDirectory(const QString& directory, int* error);

// The template NAME.cvt: in the start directory, else in the installed data directory.
// When neither holds it, the start directory's path (which then fails to open).
QString coverTemplateFile(const QString& startDirectory, const QString& dataDirectory,
                          const QString& name);

// The data directory (<prefix>/share/quillard, or the build tree's; platform/DataDirectory.h).
QString coverInstalledDataDirectory();

// "Image1", or "Image" followed by the first number from 2 on that no other image of the
// page already carries and whose file does not exist in the directory (no directory:
// files are not looked at).
QString coverFreshImageName(const QString& directory, const QSet<QString>& taken);

// The cover page an object file names: the file's title up to its last ".".
QString coverNameOfFile(const QString& fileName);

// The image's title: the text after the last "/" or "\", up to the first ".".
QString coverImageTitle(const QString& path);

// A stored `pathname` as it can be opened here: a bare file name is the file beside the
// object file; any other path as it stands when that file exists, else the file of the
// same last component beside the object file (a page copied from another machine or
// written on Windows); the path as it stands when neither exists. Without an object file
// directory (a page from the server) the path as it stands.
QString coverResolveImagePath(const QString& path, const QString& objectFileDirectory);
