#include "server/PreviewImaging.h"

#include "client/obj.h"
#include "client/path.h"
#include "kit/SECTiff.h"
#include "model/CoverRenderer.h"
#include "model/CoverSampleValues.h"
#include "server/CoverStore.h"

std::string renderPreviewImage(const obj_t* request, const std::string& scratchDir,
                               std::string& error) {
    const obj_t* cover = obj_get_ref(request, "cvrptr");
    if (!obj_is_type(request, "obj-reqimg") || !obj_is_type(cover, "obj-cvrinfo")) {
        error = "The image request holds no cover page";
        return {};
    }
    // The renderer opens whatever a bitmap names: only files that came with the request
    // may be drawn, never another file of the server.
    for (const obj_t* node = obj_get_ref(cover, "bitmaps"); node; node = lst_next(node)) {
        const obj_t* bitmap = lst_element(node);
        const char* pathname = bitmap ? obj_get_str(bitmap, "pathname") : nullptr;
        if (pathname && CoverStore::receivedFile(pathname, scratchDir).empty()) {
            error = std::string("image ") + path_base(pathname) +
                    " was not received with the cover page";
            return {};
        }
    }
    QHash<QString, QString> values = coverPreviewSampleValues();
    if (const obj_t* envelope = obj_get_ref(request, "envptr")) {
        int count = 0;
        const CCoverSampleValue* table = coverSampleValueTable(&count);
        for (int i = 0; i < count; ++i) {
            char buffer[OBJ_TEXT_BUF];
            const char* text =
                table[i].envField ? obj_get_text(envelope, table[i].envField, buffer) : nullptr;
            if (text && *text)
                values.insert(QString::fromLatin1(table[i].tagName), QString::fromLatin1(text));
        }
    }
    CCoverRenderer renderer;
    renderer.SetValues(std::move(values));
    renderer.SetImageDirectory(QString::fromStdString(scratchDir));
    CMonoBitmap page = renderer.Render(cover);
    std::string path = scratchDir + "/preview.tif";
    if (page.isNull() || !SECTiff().saveBilevel(page, QString::fromStdString(path))) {
        error = "The cover page could not be imaged";
        return {};
    }
    return path;
}
