#include "model/CoverImageConverter.h"

#include "client/obj_ptr.h"
#include "kit/ODMetafileComponent.h"
#include "kit/ODModel.h"
#include "model/CoverImageTarget.h"
#include "model/CoverMessages.h"
#include "model/CoverReport.h"
#include "model/PageComponent.h"
#include "model/RasterImage.h"
#include "model/render/CoverFiles.h"
#include "model/render/CoverImages.h"
#include "model/render/CoverPaper.h"
#include "model/render/CoverRecord.h"

#include <QDir>

void CCoverImageConverter::Build(const std::vector<CODComponent*>& rasters,
                                 const std::vector<CODComponent*>& metafiles, CPageComponent* page,
                                 CCoverImageTarget& target, obj_t* header) {
    m_count = 0;
    m_lastBitmap = nullptr;
    m_names.clear();
    m_written.clear();
    // Fresh names must differ from every name the page's images carry, since an image
    // later in the list may still write a file of that name in this save.
    for (const std::vector<CODComponent*>* list : {&rasters, &metafiles})
        for (const CODComponent* component : *list)
            m_names.insert(component->stringValue(kPropImageName));
    if (page != nullptr)
        m_names.insert(page->stringValue(kPropImageName));
    m_names.remove(QString());

    for (CODComponent* raster : rasters) {
        const QString name = ImageName(*raster, target);
        const QRect bounds = raster->bounds();
        if (const CBitmapRef bitmap = coverComponentBitmap(*raster))
            Write(*bitmap, bounds.width(), bounds.height(), target.WritePath(name));
        if (!Append(header, target.RecordPath(name), bounds, false, name, false))
            return;
    }

    const CBitmapRef background = m_surface.Background();
    if (page != nullptr && background) {
        const CCoverRect rect = coverRectFromUnits(page->bounds());
        const QString name = ImageName(*page, target);
        Write(*background, coverUnitsFromHundredths(rect.width),
              coverUnitsFromHundredths(rect.height), target.WritePath(name));
        if (!Append(header, target.RecordPath(name), page->bounds(), true, name, false))
            return;
    }

    for (CODComponent* component : metafiles) {
        const auto* metafile = static_cast<const CODMetafileComponent*>(component);
        const QString name = ImageName(*component, target);
        const QRect bounds = metafile->bounds();
        const CMonoBitmap bitmap =
            coverBitmapFromMetafile(metafile->player(), bounds.width(), bounds.height());
        if (bitmap.isNull())
            m_report.Message(CoverMessages::ImageSaveFailed());
        else
            Write(bitmap, bounds.width(), bounds.height(), target.WritePath(name));
        if (!Append(header, target.RecordPath(name), bounds, false, name, true))
            return;
    }
}

QString CCoverImageConverter::ImageName(CODComponent& component, const CCoverImageTarget& target) {
    QString name = component.stringValue(kPropImageName);
    // A pasted copy, or an image a template brought, may carry the name of an image this
    // save has already written; sharing it would overwrite that image's file. A name from
    // a drop, a paste or a record is a file name here, so one that the page-name rules
    // refuse ("../x", "a/b") could lead out of the page's folder: it gets a fresh one.
    if (name.isEmpty() || m_written.contains(name) || !coverNameProblem(name).isEmpty()) {
        name =
            coverFreshImageName(target.FilesTakeNames() ? target.Directory() : QString(), m_names);
        component.setStringValue(kPropImageName, name);
        m_names.insert(name);
    }
    m_written.insert(name);
    return name;
}

bool CCoverImageConverter::Write(const CMonoBitmap& bitmap, int width, int height,
                                 const QString& path) {
    int error = 0;
    switch (coverWriteImageFile(bitmap, width, height, path, &error)) {
    case CoverImageWrite::Written:
        return true;
    case CoverImageWrite::DirectoryFailed:
        m_report.SystemError(CoverMessages::DirectoryFailed()
                                 .arg(QDir::toNativeSeparators(QFileInfo(path).path()))
                                 .arg(error),
                             error);
        return false;
    case CoverImageWrite::WriteFailed:
        m_report.Message(CoverMessages::ImageSaveFailed());
        return false;
    }
    return false;
}

bool CCoverImageConverter::Append(obj_t* header, const QString& path, const QRect& bounds,
                                  bool background, const QString& component, bool metafile) {
    const char* overflow = nullptr;
    // Only images that go in take a number, so the numbers stay without gaps.
    obj_ptr bitmap(
        coverNewBitmap(m_count + 1, path, coverRectFromUnits(bounds), background, &overflow));
    if (bitmap == nullptr) {
        m_report.Message(overflow != nullptr ? CoverMessages::ValueTooLong(component, overflow)
                                             : CoverMessages::ImageLabelFailed());
        return true; // this image is left out, the others still go in
    }
    const bool attaching = obj_get_ref(header, "bitmaps") == nullptr;
    if (coverAppendToList(header, "bitmaps", bitmap.get(), m_lastBitmap) != 0) {
        m_report.Message(attaching  ? CoverMessages::ListAttachFailed()
                         : metafile ? CoverMessages::MetafileListFailed()
                                    : CoverMessages::ImageListFailed());
        return false;
    }
    bitmap.release(); // the header's now
    ++m_count;
    return true;
}

void CCoverImageConverter::Apply(const obj_t* record, CODModel& model, CPageComponent* page,
                                 const QString& objectDirectory) {
    coverVisitRecordImages(
        record, objectDirectory, [&](const CCoverImage& image, const CBitmapRef& bitmap) {
            if (!bitmap) {
                m_report.Message(CoverMessages::ImageLoadFailed());
                return;
            }
            if (image.background) {
                m_surface.SetBackground(bitmap);
                if (page != nullptr)
                    page->setStringValue(kPropImageName, coverImageTitle(image.path));
                return;
            }
            const QRect bounds = coverRectToUnits(image.rect);
            std::unique_ptr<CODRectComponent> raster = coverNewRasterImage(bitmap, bounds);
            raster->setStringValue(kPropImageName, coverImageTitle(image.path));
            m_surface.AddPlacement(bitmap, bounds);
            model.append(std::move(raster));
        });
}
