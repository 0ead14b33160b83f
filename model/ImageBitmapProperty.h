// CImageBitmapProperty: a component property holding a black-and-white bitmap: the
// image of a raster image component (65542), the page component's picture (65542) and,
// in the background command, the previous background (65545). The bitmap is shared, not
// copied, between copies of the property; the pointer is what the page surface knows a
// placement by. A property without a bitmap stands for "no image".
#pragma once

#include "kit/ODProperty.h"
#include "model/render/PageSurface.h"

// The designer's own property ids.
enum CoverPropertyId : int {
    kPropImageName = 65537,
    kPropTagType = 65539,
    kPropImageBitmap = 65542,
    kPropAspectRatio = 65544,
    kPropPreviousBackground = 65545,
    // The tag name a field was read with when the tag list has no entry for it: saved
    // back as read, so a page from another installation keeps its fields.
    kPropFieldTagName = 65546,
    // 1 on a label or field whose text is cut at its box rather than fitted to it.
    kPropJustifyClip = 65547,
};

inline constexpr int kPropTypeImageBitmap = 100;

class CImageBitmapProperty : public CODProperty {
public:
    CImageBitmapProperty(int id, CBitmapRef bitmap)
        : CODProperty(id), m_bitmap(std::move(bitmap)) {}

    const CBitmapRef& Bitmap() const { return m_bitmap; }

    std::unique_ptr<CODProperty> clone() const override;
    // Equal when both hold the same bitmap object (or none).
    bool equals(const CODProperty& other) const override;
    void assign(const CODProperty& source, unsigned mask) override;
    int typeCode() const override { return kPropTypeImageBitmap; }
    // A flag, then width, height and the rows as the bitmap holds them.
    void write(QDataStream& out) const override;
    bool read(QDataStream& in) override;

private:
    CBitmapRef m_bitmap;
};

// Lets the kit's serial form (clipboard, drag and drop) read the property back; called
// once at start-up, before the first transfer.
void coverRegisterImageBitmapProperty();

// The bitmap of property id on a component, or null.
class CODComponent;
CBitmapRef coverComponentBitmap(const CODComponent& component, int id = kPropImageBitmap);
