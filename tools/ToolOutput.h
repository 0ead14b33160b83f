// The outputs of cvrtool's commands: a file, or standard output when it is named "-".
#pragma once

#include <QByteArray>
#include <QString>

inline bool toolIsStandardOutput(const QString& path) {
    return path == QLatin1String("-");
}

// Writes all of bytes to standard output; false when it cannot (a closed pipe, a full disk).
bool toolWriteStandardOutput(const QByteArray& bytes);
