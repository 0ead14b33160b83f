// Removing a local cover page: the folder NAME of the cover page directory with
// everything in it. Symbolic links met on the way are removed as links, never followed,
// so nothing outside that one folder is touched.
#pragma once

#include <QString>
#include <QStringList>

// True when the folder is gone. Otherwise leftBehind names what could not be removed
// (with the system's reason), and whatever could be removed is gone.
bool RemoveLocalCoverPage(const QString& coverDirectory, const QString& name,
                          QStringList* leftBehind);
