// Building canvases for the cover model tests, and reading them back in a form that can
// be compared.
#pragma once

#include "kit/ODComponent.h"
#include "kit/ODEditProperties.h"
#include "kit/ODFillProperties.h"
#include "kit/ODFontProperties.h"
#include "kit/ODLineProperties.h"
#include "kit/ODTextComponent.h"
#include "model/BackgroundImageCommand.h"
#include "model/FieldTag.h"
#include "model/ImageBitmapProperty.h"
#include "model/RasterImage.h"
#include "model/TarnCoverModel.h"
#include "model/render/PageSurface.h"

#include <QFile>
#include <QString>

inline std::unique_ptr<CODTextComponent> makeLabel(const QString& text, const QRect& bounds,
                                                   const CCoverFont& font = {}) {
    auto label = std::make_unique<CODTextComponent>();
    label->setText(text);
    label->setProperty(coverFontProperty(font));
    label->setBounds(bounds);
    return label;
}

inline std::unique_ptr<CODComponent> makeField(const QString& displayName, int tagType,
                                               const QRect& bounds, const CCoverFont& font = {}) {
    std::unique_ptr<CODSymbolComponent> field = coverNewFieldTag(displayName, tagType, font);
    field->setBounds(bounds);
    return field;
}

// A bitmap with a black frame and a black diagonal, so that stretching shows.
inline CBitmapRef makePicture(int width, int height) {
    CMonoBitmap bitmap(width, height);
    bitmap.fillRect(QRect(0, 0, width, 2), true);
    bitmap.fillRect(QRect(0, height - 2, width, 2), true);
    bitmap.fillRect(QRect(0, 0, 2, height), true);
    bitmap.fillRect(QRect(width - 2, 0, 2, height), true);
    for (int i = 0; i < std::min(width, height); ++i)
        bitmap.setBlack(i, i, true);
    return std::make_shared<const CMonoBitmap>(bitmap);
}

// Appends a raster image and stamps it on the page, as the insert command does.
inline CODComponent* placeImage(CTarnCoverModel& model, const QRect& bounds) {
    CODComponent* image = model.append(coverNewRasterImage(makePicture(60, 40), bounds));
    model.ImagesAdded({image});
    return image;
}

// The command Insert and Remove Background Image run: the new picture (none to remove)
// and the page's current one for undo.
inline std::unique_ptr<CBackgroundImageCommand> newBackgroundCommand(CTarnCoverModel& model,
                                                                     CBitmapRef picture) {
    auto carrier = std::make_unique<CODComponent>();
    carrier->setProperty(CImageBitmapProperty(kPropImageBitmap, std::move(picture)));
    carrier->setProperty(
        CImageBitmapProperty(kPropPreviousBackground, model.PageSurface().Background()));
    return std::make_unique<CBackgroundImageCommand>(&model, std::move(carrier));
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
