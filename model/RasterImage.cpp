/*
 * Builds the rectangle component that carries a placed picture, recognises such components by
 * their type plus a bitmap, and gathers them from a component tree, with the aspect ratio lock and
 * the stretch permission set in one step.
 */
#include "model/RasterImage.h"

#include "kit/ODEditProperties.h"
#include "kit/ODFillProperties.h"
#include "kit/ODLineProperties.h"

std::unique_ptr<CODRectComponent> coverNewRasterImage(CBitmapRef bitmap, const QRect& bounds) {
    auto image = std::make_unique<CODRectComponent>(bounds);
    image->setProperty(CImageBitmapProperty(kPropImageBitmap, std::move(bitmap)));
    image->setProperty(CODFillProperties(Qt::white, true));
    image->setProperty(CODLineProperties::none());
    coverSetAspectRatioLocked(*image, true);
    return image;
}

bool coverIsRasterImage(const CODComponent& component) {
    return component.isKindOf<CODRectComponent>() && coverComponentBitmap(component) != nullptr;
}

void coverSetAspectRatioLocked(CODComponent& component, bool locked) {
    component.setIntValue(kPropAspectRatio, locked ? 1 : 0);
    // A masked set would add a missing edit property whole (clearing every permission),
    // so the stretch bit is changed on the effective permissions.
    CODEditProperties edit(component.editFlags());
    edit.setAllowed(OD_EDIT_STRETCH, !locked);
    component.setProperty(edit);
}

// Appends to images without clearing it, so one vector can gather from several roots. It holds
// plain pointers and owns nothing.
void coverCollectRasterImages(CODComponent& component, std::vector<CODComponent*>& images) {
    if (coverIsRasterImage(component)) {
        // The walk stops at an image: its own members are not searched.
        images.push_back(&component);
        return;
    }
    for (int i = 0; i < component.childCount(); ++i)
        coverCollectRasterImages(*component.child(i), images);
}
