// Raster image components: the transparent frame a placed picture sits in on the canvas.
// It is a CODRectComponent with no outline and a transparent fill, carrying the picture
// (property 65542), the aspect ratio lock (65544 = 1, which takes away the stretch
// permission) and, once it has one, the image name (65537). Its bitmap is also a
// placement of the page surface with the same rectangle.
#pragma once

#include "kit/ODRectComponent.h"
#include "model/ImageBitmapProperty.h"

std::unique_ptr<CODRectComponent> coverNewRasterImage(CBitmapRef bitmap, const QRect& bounds);

// A component that carries a picture for the page surface: a CODRectComponent with a
// bitmap in property 65542.
bool coverIsRasterImage(const CODComponent& component);

// Sets the aspect ratio lock and the stretch permission together.
void coverSetAspectRatioLocked(CODComponent& component, bool locked);

// Every raster image among the components and their members, in canvas order.
void coverCollectRasterImages(CODComponent& component, std::vector<CODComponent*>& images);
