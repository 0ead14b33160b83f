#include "server/PreviewImaging.h"

#include "client/obj.h"
#include "client/path.h"
#include "kit/imaging/SECTiff.h"
#include "model/render/CoverRenderer.h"
#include "model/render/CoverSampleValues.h"
#include "server/CoverStore.h"

#include <QByteArray>

bool renderPreviewImage(const obj_t* request, const std::string& scratchDir,
                        const PageImageLimits& limits, std::string& tiff, std::string& error) {
    const obj_t* cover = obj_get_ref(request, "cvrptr");
    if (!obj_is_type(request, "obj-reqimg") || !obj_is_type(cover, "obj-cvrinfo")) {
        error = "The image request holds no cover page";
        return false;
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
            return false;
        }
        if (error = images.add(pathname, name); !error.empty())
            return false;
    }
    // The envelope's values over the server's own: the date and whatever the envelope
    // has no field for are the server's to fill.
    QHash<QString, QString> values = coverPreviewSampleValues();
    if (const obj_t* envelope = obj_get_ref(request, "envptr"))
        values.insert(coverValuesFromEnvelope(envelope));
    CCoverRenderer renderer;
    renderer.SetValues(std::move(values));
    renderer.SetImageDirectory(QString::fromStdString(scratchDir));
    const CMonoBitmap page = renderer.Render(cover);
    QByteArray bytes;
    if (page.isNull() || !SECTiff().saveBilevelToData(page, bytes)) {
        error = "The cover page could not be imaged";
        return false;
    }
    tiff.assign(bytes.constData(), std::size_t(bytes.size()));
    return true;
}
