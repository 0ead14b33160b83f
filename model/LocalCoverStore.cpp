/*
 * Saves cover pages to a local folder and reads them back. BeginSave() prepares the page's
 * directory and hands out a save object; the caller writes images to the paths it gives and then
 * commits the record. Failures while saving go to the report, whereas reading signals failure only
 * by a null record.
 */
#include "model/LocalCoverStore.h"

#include "model/CoverMessages.h"
#include "model/CoverReport.h"
#include "model/LocalCoverSave.h"
#include "model/render/CoverFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Adapts CLocalCoverSave to the store's save interface and turns its error text into a report
// message. It owns the save, so destroying it without a commit also removes the temporary files.
class CLocalStoreSave : public CCoverStoreSave {
public:
    CLocalStoreSave(const QString& coverDirectory, const QString& name)
        : m_save(coverDirectory, name) {}

    bool Begin(int* error) { return m_save.Begin(error); }
    QString Directory() const override { return m_save.Directory(); }
    QString WritePath(const QString& imageName) override { return m_save.WritePath(imageName); }
    bool FilesTakeNames() const override { return m_save.FilesTakeNames(); }
    bool Commit(const obj_t* record, CCoverReport& report) override {
        if (m_save.Commit(record))
            return true;
        report.ServerMessage(CoverMessages::SaveFileFailed(), m_save.ErrorText());
        return false;
    }

private:
    CLocalCoverSave m_save;
};

} // namespace

std::unique_ptr<CCoverStoreSave> CLocalCoverStore::BeginSave(const QString& name,
                                                             CCoverReport& report) const {
    auto save = std::make_unique<CLocalStoreSave>(m_coverDirectory, name);
    int error = 0;
    if (!save->Begin(&error)) {
        // The directory path was worked out on construction, so it can be named here even though
        // creating it failed.
        report.SystemError(CoverMessages::DirectoryFailed()
                               .arg(QDir::toNativeSeparators(save->Directory()))
                               .arg(error),
                           error);
        return nullptr;
    }
    return save;
}

obj_ptr CLocalCoverStore::Read(const QString& name, QString* objectDirectory, CCoverReport&) const {
    // An unacceptable name is refused before a path is built from it, and *objectDirectory is then
    // left untouched.
    if (!coverNameProblem(name).isEmpty())
        return nullptr;
    const QString path = coverObjectFile(m_coverDirectory, name);
    *objectDirectory = QFileInfo(path).path();
    return ReadFile(path);
}

obj_ptr CLocalCoverStore::ReadFile(const QString& objectFile) {
    obj_ptr record(obj_read_file(nullptr, QFile::encodeName(objectFile).constData()));
    // A file may be readable and still hold another type of object; callers get null for that just
    // as for an unreadable file.
    if (record != nullptr && !obj_is_type(record.get(), "obj-cvrinfo"))
        return nullptr;
    return record;
}
