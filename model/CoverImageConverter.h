// CCoverImageConverter: the images of a cover page on their way into and out of the
// record. Saving writes one bilevel TIFF per image into the save's target and lists them
// in `bitmaps` in this order: the raster images in canvas order, the background (saved
// stretched to the full page), the metafiles in canvas order. Loading reads each listed
// file back: the background goes to the page surface, every other image becomes a
// raster image component and a placement. A single image that fails is reported and
// left out; the rest goes on.
#pragma once

#include "client/obj.h"

#include <QRect>
#include <QSet>
#include <QString>
#include <vector>

class CCoverImageTarget;
class CCoverReport;
class CODComponent;
class CODModel;
class CPageComponent;
class CPageSurface;

class CCoverImageConverter {
public:
    // What it leaves out is told in report.
    CCoverImageConverter(CPageSurface& surface, CCoverReport& report)
        : m_surface(surface), m_report(report) {}

    void Build(const std::vector<CODComponent*>& rasters,
               const std::vector<CODComponent*>& metafiles, CPageComponent* page,
               CCoverImageTarget& target, obj_t* header);

    // Adds the record's images to the model and the surface (the background's name goes
    // to the page component, so that the next save writes it under the same name);
    // paths that do not exist are looked for beside the object file (objectDirectory,
    // may be empty).
    void Apply(const obj_t* record, CODModel& model, CPageComponent* page,
               const QString& objectDirectory);

private:
    // The component's image name (65537), or a fresh one now stored there when it has
    // none or an earlier image of this save already wrote that name.
    QString ImageName(CODComponent& component, const CCoverImageTarget& target);
    // Writes one file; false after reporting a directory that cannot be made.
    bool Write(const class CMonoBitmap& bitmap, int width, int height, const QString& path);
    bool Append(obj_t* header, const QString& path, const QRect& bounds, bool background,
                const QString& component, bool metafile);

    CPageSurface& m_surface;
    CCoverReport& m_report;
    QSet<QString> m_names;   // image names the page already carries
    QSet<QString> m_written; // image names this save has written
    int m_count = 0;
    obj_t* m_lastBitmap = nullptr; // the last node of the header's bitmaps, once appended to
};
