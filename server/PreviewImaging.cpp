#include "server/PreviewImaging.h"

#include "client/obj.h"
#include "client/path.h"
#include "kit/imaging/SECTiff.h"
#include "model/render/CoverRenderer.h"
#include "model/render/CoverSampleValues.h"
#include "server/CoverStore.h"

#include <QFile>

std::string renderPreviewImage(const obj_t* request, const std::string& scratchDir,
                               const PageImageLimits& limits, std::string& error) {
    const obj_t* cover = obj_get_ref(request, "cvrptr");
    if (!obj_is_type(request, "obj-reqimg") || !obj_is_type(cover, "obj-cvrinfo")) {
        error = "The image request holds no cover page";
        return {};
    }
    // The renderer opens whatever a bitmap names: only files that came with the request
    // may be drawn, never another file of the server, and only what a stored page could
    // hold, since each is decoded whatever its size on the wire.
    PageImageTally images(limits);
    for (const obj_t* node = obj_get_ref(cover, "bitmaps"); node; node = lst_next(node)) {
        const obj_t* bitmap = lst_element(node);
        const char* pathname = bitmap ? obj_get_str(bitmap, "pathname") : nullptr;
        if (!pathname)
            continue;
        const std::string name = path_base(pathname);
        if (CoverStore::receivedFile(pathname, scratchDir).empty()) {
            error = "image " + name + " was not received with the cover page";
            return {};
        }
        if (error = images.add(pathname, name); !error.empty())
            return {};
    }
    // The envelope's values over the server's own: the date and whatever the envelope
    // has no field for are the server's to fill.
    QHash<QString, QString> values = coverPreviewSampleValues();
    if (const obj_t* envelope = obj_get_ref(request, "envptr"))
        values.insert(coverValuesFromEnvelope(envelope));
    CCoverRenderer renderer;
    renderer.SetValues(std::move(values));
    renderer.SetImageDirectory(QString::fromStdString(scratchDir));
    CMonoBitmap page = renderer.Render(cover);
    // Written in place, not through QSaveFile: its temporary file is named by the absolute
    // path, which may be longer than the system takes. The file is the command's own.
    std::string path = scratchDir + "/preview.tif";
    QByteArray bytes;
    QFile file(QString::fromStdString(path));
    if (page.isNull() || !SECTiff().saveBilevelToData(page, bytes) ||
        !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        error = "The cover page could not be imaged";
        return {};
    }
    return path;
}
