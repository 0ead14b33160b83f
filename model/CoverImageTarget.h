// Where the image files of a save go. A server save (or a preview record) writes them
// straight into the temporary directory; a local save writes them beside the old page
// under temporary names and moves them into place once the page is complete
// (CLocalCoverSave).
#pragma once

#include "model/render/CoverFiles.h"

#include <QString>

class CCoverImageTarget {
public:
    virtual ~CCoverImageTarget() = default;
    // The directory the record's paths name; fresh image names are unique in it.
    virtual QString Directory() const = 0;
    // The path the record stores for an image.
    QString RecordPath(const QString& imageName) const {
        return coverImageFile(Directory(), imageName);
    }
    // The file to write the image into now.
    virtual QString WritePath(const QString& imageName) = 0;
    // Whether a file already in the directory keeps a fresh image name from being used.
    virtual bool FilesTakeNames() const { return true; }
};

// Images written where the record names them.
class CDirectImageTarget : public CCoverImageTarget {
public:
    explicit CDirectImageTarget(QString directory) : m_directory(std::move(directory)) {}
    QString Directory() const override { return m_directory; }
    QString WritePath(const QString& imageName) override { return RecordPath(imageName); }

private:
    QString m_directory;
};
