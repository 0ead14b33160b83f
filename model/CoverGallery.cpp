/*
 * Reads the cover files a new page can start from, draws each one and shrinks the drawing to a
 * thumbnail. coverGalleryPages picks the files and their order, and readPage turns one file into
 * an entry or into nothing, so an unreadable file costs only its own entry. Nothing is kept
 * between calls: the files are read and drawn again each time.
 */
#include "model/CoverGallery.h"

#include "model/LocalCoverStore.h"
#include "model/render/CoverFiles.h"
#include "model/render/CoverRecord.h"
#include "model/render/CoverRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

constexpr const char* kGalleryPapers[] = {"Letter", "A4"};

std::optional<CCoverGalleryPage> readPage(const QString& name, const QString& file,
                                          int thumbnailHeight) {
    const obj_ptr record = CLocalCoverStore::ReadFile(file);
    // A file can be read and still hold another type of object, so the type is checked before
    // rendering.
    if (record == nullptr || !obj_is_type(record.get(), "obj-cvrinfo"))
        return std::nullopt;
    CCoverRenderer renderer;
    renderer.SetImageDirectory(QFileInfo(file).path());
    const CMonoBitmap page = renderer.Render(record.get());
    if (page.isNull())
        return std::nullopt;
    // Grey levels first, so that thin lines shrink to grey and do not vanish.
    const QImage grey = page.toImage().convertToFormat(QImage::Format_Grayscale8);
    const char* title = obj_get_str(record.get(), "cvrname");
    const char* description = obj_get_str(record.get(), "cvrdesc");
    // The width follows the page's proportions: a page of 800 by 1100 at height 176 becomes 128
    // wide.
    return CCoverGalleryPage{name, QString::fromUtf8(title ? title : ""),
                             QString::fromUtf8(description ? description : ""),
                             coverRecordPageType(record.get()),
                             grey.scaledToHeight(thumbnailHeight, Qt::SmoothTransformation)};
}

} // namespace

std::vector<CCoverGalleryPage> coverGalleryPages(const QString& startDirectory,
                                                 const QString& dataDirectory,
                                                 int thumbnailHeight) {
    std::vector<CCoverGalleryPage> pages;
    const QString templateName = QStringLiteral("Template");
    if (auto page =
            readPage(templateName, coverTemplateFile(startDirectory, dataDirectory, templateName),
                     thumbnailHeight))
        pages.push_back(std::move(*page));
    // With an empty directory the path below would begin with a slash and search /gallery/Letter
    // at the file system's root.
    if (dataDirectory.isEmpty())
        return pages;
    for (const char* paper : kGalleryPapers) {
        const QString folder = QStringLiteral("gallery/%1").arg(QLatin1String(paper));
        const QDir dir(dataDirectory + QLatin1Char('/') + folder);
        for (const QFileInfo& file :
             dir.entryInfoList({QStringLiteral("*.cvt")}, QDir::Files, QDir::Name)) {
            // completeBaseName drops only the last suffix, so A.b.cvt in the A4 folder is named
            // gallery/A4/A.b.
            if (auto page = readPage(folder + QLatin1Char('/') + file.completeBaseName(),
                                     file.filePath(), thumbnailHeight))
                pages.push_back(std::move(*page));
        }
    }
    return pages;
}
