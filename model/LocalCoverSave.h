// CLocalCoverSave: writes a local cover page so that a failure part way never leaves it
// half-written. Every new file (the images, then the object file) is first written
// beside the old ones under a temporary name ending ".part"; Commit() moves them into
// place, object file last, and only then removes the images of the old page that the new
// one no longer names. A save abandoned before Commit() removes its temporary files and
// leaves the previous page as it was.
#pragma once

#include "client/obj.h"
#include "model/CoverImageTarget.h"

#include <QStringList>

class CLocalCoverSave : public CCoverImageTarget {
public:
    CLocalCoverSave(const QString& coverDirectory, QString name);
    ~CLocalCoverSave() override;
    CLocalCoverSave(const CLocalCoverSave&) = delete;
    CLocalCoverSave& operator=(const CLocalCoverSave&) = delete;

    // Creates the cover page's sub-directory (an existing one is reused). False with
    // errno in *error when it cannot be made.
    bool Begin(int* error);

    QString Directory() const override { return m_directory; }
    QString ObjectFile() const;
    QString WritePath(const QString& imageName) override;
    // The old page's images are replaced or removed by Commit(): only the names the new
    // page's images carry are taken, so the numbers of fresh names leave no gaps.
    bool FilesTakeNames() const override { return false; }

    // Writes the record, reads it back, and moves every file into place. False when the
    // object file cannot be written or read back, or a file cannot be moved; the reason
    // is in ErrorText().
    bool Commit(const obj_t* record);
    const QString& ErrorText() const { return m_errorText; }

private:
    void RemoveTemporaryFiles();

    QString m_name;
    QString m_directory;
    QStringList m_images;    // final paths of the images written so far
    QStringList m_temporary; // temporary files still to be moved or removed
    QString m_errorText;
};
