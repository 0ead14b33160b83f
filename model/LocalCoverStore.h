// CLocalCoverStore: the cover pages of a cover page folder, one sub-folder per page
// holding its object file and images. A save never leaves a page half-written
// (CLocalCoverSave).
#pragma once

#include "model/CoverStore.h"

class CLocalCoverStore : public CCoverStore {
public:
    explicit CLocalCoverStore(QString coverDirectory)
        : m_coverDirectory(std::move(coverDirectory)) {}

    bool IsLocal() const override { return true; }
    std::unique_ptr<CCoverStoreSave> BeginSave(const QString& name,
                                               CCoverReport& report) const override;
    obj_ptr Read(const QString& name, QString* objectDirectory,
                 CCoverReport& report) const override;

    // The cover page record in an object file; null when it cannot be read or holds no
    // cover page.
    static obj_ptr ReadFile(const QString& objectFile);

private:
    QString m_coverDirectory;
};
