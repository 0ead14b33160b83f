#include "canvas/TagDragData.h"

#include "kit/ODFontProperties.h"
#include "kit/ODProperty.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextComponent.h"
#include "kit/ODTransfer.h"
#include "model/FieldTag.h"
#include "model/ImageBitmapProperty.h"
#include "model/render/CodePage.h"
#include "model/render/CoverPaper.h"
#include "model/render/TagCatalogue.h"

#include <QMimeData>

namespace {

// A field label's edges are widened to this raster (logical units), as for the Insert
// menu's fields.
constexpr int kFieldRaster = 20;

// Rounded up to a multiple of the raster plus the start's remainder (integer division
// truncates toward zero and the remainder keeps the dividend's sign).
int widenedEdge(int start, int end) {
    return (end + kFieldRaster - 1) / kFieldRaster * kFieldRaster + start % kFieldRaster;
}

std::unique_ptr<CODSymbolComponent> newField(const CTagEntry& entry,
                                             const CODFontProperties& font) {
    std::unique_ptr<CODSymbolComponent> symbol = CODSymbolComponent::fromTemplate(kFieldTemplateId);
    if (!symbol)
        return nullptr;
    const QString displayName = codePageText(entry.displayName);
    CODTextComponent* label = symbol->label();
    // The label is measured in the font the field is drawn in, so that its text fits.
    if (label) {
        label->setProperty(font);
        label->remeasure();
        symbol->setSize(label->bounds().width(), label->bounds().height());
    }
    if (!displayName.isEmpty()) {
        symbol->setName(displayName);
        symbol->setStringValue(OD_PROP_NAME, displayName);
        symbol->setIntValue(kPropTagType, entry.tagType);
        symbol->setTypeText(CTagCatalogue::TagTypeDescription(entry.tagType));
        if (label) {
            label->setText(QLatin1Char('<') + displayName + QLatin1Char('>'));
            label->remeasure();
            const QRect b = label->bounds();
            label->setBounds(odRect(b.x(), b.y(), widenedEdge(b.x(), odRight(b)),
                                    widenedEdge(b.y(), odBottom(b))));
            symbol->setSize(label->bounds().width(), label->bounds().height());
            label->setIntValue(OD_PROP_HORZ_ALIGNMENT, 0, 0xffff);
            label->setIntValue(OD_PROP_VERT_ALIGNMENT, 0, 0xffff);
        }
    }
    symbol->setProperty(font);
    return symbol;
}

} // namespace

std::vector<std::unique_ptr<CODComponent>> tagDragComponents(const CTagEntry& entry,
                                                             const CTagDragSettings& settings) {
    const CODFontProperties font = coverFontProperty(settings.font);
    std::unique_ptr<CODSymbolComponent> field = newField(entry, font);
    if (!field)
        return {};
    // Centred on the origin, so that the drop puts the field's centre under the pointer.
    const QRect f = field->bounds();
    field->moveTo(QPoint(-f.width() / 2, -f.height() / 2));
    std::vector<std::unique_ptr<CODComponent>> components;
    if (settings.prependLabel) {
        const QRect b = field->bounds();
        auto label = std::make_unique<CODTextComponent>();
        label->setProperty(font);
        label->setIntValue(OD_PROP_HORZ_ALIGNMENT, 0, 0xffff);
        label->setText(field->name());
        int length = settings.textWidthTenths * kCoverUnitsPerInch / 10;
        if (length < 1)
            length = b.width();
        // The user's TextWidth is the shortest caption; a longer text widens it to the
        // raster, so that the caption is never clipped in its font.
        const int measured = label->measuredSize().width();
        if (measured > length)
            length = (measured + kFieldRaster - 1) / kFieldRaster * kFieldRaster;
        label->setBounds(odRect(b.x() - length - 1, b.y(), b.x() - 1, odBottom(b)));
        components.push_back(std::move(label));
    }
    components.push_back(std::move(field));
    return components;
}

QMimeData* newTagDragData(const CTagEntry& entry, const CTagDragSettings& settings) {
    const std::vector<std::unique_ptr<CODComponent>> components =
        tagDragComponents(entry, settings);
    if (components.empty())
        return nullptr;
    std::vector<const CODComponent*> parts;
    for (const auto& c : components)
        parts.push_back(c.get());
    return CODTransfer::toMimeData(QPoint(0, 0), parts);
}
