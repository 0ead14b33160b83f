/*
 * Sets images to their bitmap's pixel size and can put the former rectangles back. The constructor
 * filters the images, execution takes a snapshot before resizing, and undo restores from it. Both
 * directions finish by telling the model, which must happen after the bounds have changed.
 */
#include "model/ImageResetCommand.h"

#include "model/ImageBitmapProperty.h"
#include "model/TarnCoverModel.h"

#include <QCoreApplication>

namespace {

QRect bitmapRect(const CODComponent& image) {
    // Needs an image that has a bitmap, which the constructor's filter provides for. An image at
    // (30, 40) with a 120 by 80 bitmap gives that corner and that size, however far it was
    // stretched.
    const CBitmapRef bitmap = coverComponentBitmap(image);
    return QRect(image.bounds().topLeft(), QSize(bitmap->width(), bitmap->height()));
}

} // namespace

CImageResetCommand::CImageResetCommand(CTarnCoverModel* model,
                                       const std::vector<CODComponent*>& images)
    : CODCommand(model), m_coverModel(model) {
    for (CODComponent* image : images) {
        if (coverComponentBitmap(*image) != nullptr)
            addComponent(image);
    }
}

QString CImageResetCommand::description() const {
    return QString::asprintf("Reset size Command: %d components", int(components().size()));
}

QString CImageResetCommand::actionName() const {
    return QCoreApplication::translate("CODCommand", "Reset Size");
}

bool CImageResetCommand::ChangesAnything() const {
    for (CODComponent* image : components()) {
        if (image->bounds() != bitmapRect(*image))
            return true;
    }
    return false;
}

bool CImageResetCommand::doExecute() {
    // Taken on each execution and before the first setBounds(), or undo would restore the new
    // rectangles.
    m_before = CODGeometrySnapshot(components());
    for (CODComponent* image : components())
        image->setBounds(bitmapRect(*image));
    m_coverModel->ImagesResized(components());
    return true;
}

bool CImageResetCommand::doUnexecute() {
    m_before.restore();
    m_coverModel->ImagesResized(components());
    return true;
}
