#include "model/LocalCoverSave.h"

#include "client/obj_ptr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QLatin1String kPartSuffix(".part");

} // namespace

CLocalCoverSave::CLocalCoverSave(const QString& coverDirectory, QString name)
    : m_name(std::move(name)), m_directory(coverPageDirectory(coverDirectory, m_name)) {}

CLocalCoverSave::~CLocalCoverSave() {
    RemoveTemporaryFiles();
}

bool CLocalCoverSave::Begin(int* error) {
    return coverMakeDirectory(m_directory, error);
}

QString CLocalCoverSave::ObjectFile() const {
    return m_directory + QLatin1Char('/') + m_name + QLatin1String(".cvr");
}

QString CLocalCoverSave::WritePath(const QString& imageName) {
    const QString final = RecordPath(imageName);
    m_images << final;
    m_temporary << final + kPartSuffix;
    return final + kPartSuffix;
}

bool CLocalCoverSave::Commit(const obj_t* record) {
    const QString objectFile = ObjectFile();
    const QString objectPart = objectFile + kPartSuffix;
    m_temporary << objectPart;
    if (obj_write_file(record, QFile::encodeName(objectPart).constData()) != 0) {
        m_errorText = QString::fromUtf8(obj_io_error(nullptr));
        return false;
    }
    // The writer does not notice a write that fails once the file is open (a full disk),
    // so the file is read back before it may replace the old one.
    const obj_ptr check(obj_read_file(nullptr, QFile::encodeName(objectPart).constData()));
    if (check == nullptr) {
        m_errorText = QString::fromUtf8(obj_io_error(nullptr));
        return false;
    }
    // Images first, the object file last: until it moves, the old object file still
    // names only files that exist.
    QStringList finals = m_images;
    finals << objectFile;
    for (const QString& final : finals) {
        const QString part = final + kPartSuffix;
        if (!QFileInfo::exists(part))
            continue; // an image whose file could not be written
        if (std::rename(QFile::encodeName(part).constData(),
                        QFile::encodeName(final).constData()) != 0) {
            m_errorText = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        m_temporary.removeAll(part);
    }
    // The page is complete: images the new page does not name are stale.
    const QDir directory(m_directory);
    for (const QString& file : directory.entryList({QStringLiteral("*.tif")}, QDir::Files)) {
        const QString path = directory.filePath(file);
        if (!m_images.contains(path))
            QFile::remove(path);
    }
    return true;
}

void CLocalCoverSave::RemoveTemporaryFiles() {
    for (const QString& part : m_temporary)
        QFile::remove(part);
    m_temporary.clear();
}
