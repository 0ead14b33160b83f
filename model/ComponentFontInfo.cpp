/*
 * Merges the fonts of a selection into one record, and turns an edited record back into a font
 * with a mask of the parts to apply. coverComponentsWithFont decides which components count.
 */
#include "model/ComponentFontInfo.h"

#include "kit/ODComponent.h"
#include "kit/ODFontProperties.h"

std::vector<CODComponent*> coverComponentsWithFont(const std::vector<CODComponent*>& flattened) {
    std::vector<CODComponent*> fonts;
    for (CODComponent* component : flattened) {
        if (component->propertyAs<CODFontProperties>(OD_PROP_FONT) != nullptr)
            fonts.push_back(component);
    }
    return fonts;
}

std::optional<CComponentFontInfo>
CComponentFontInfo::Collect(const std::vector<CODComponent*>& flattened, bool enabled) {
    std::optional<CComponentFontInfo> info;
    for (CODComponent* component : coverComponentsWithFont(flattened)) {
        const auto* font = component->propertyAs<CODFontProperties>(OD_PROP_FONT);
        const auto style = coverFontStyleOf(font->weight(), font->italic());
        // The first font fills the record, and later ones are compared with it alone. Underline,
        // strike-out and colour are taken from it without any comparison.
        if (!info) {
            info.emplace();
            info->enabled = enabled;
            info->face = font->faceName();
            info->pointSize = font->pointSize();
            // A weight and slant that match no CoverFontStyle are stored as Regular, with
            // sameStyle cleared to mark the value as a stopgap.
            info->style = style.value_or(CoverFontStyle::Regular);
            info->sameStyle = style.has_value();
            info->underline = font->underline();
            info->strikeOut = font->strikeOut();
            info->color = font->color();
            continue;
        }
        if (font->faceName().compare(info->face, Qt::CaseInsensitive) != 0)
            info->sameFace = false;
        if (font->pointSize() != info->pointSize)
            info->sameSize = false;
        if (!style || *style != info->style)
            info->sameStyle = false;
    }
    return info;
}

CODFontProperties CComponentFontInfo::ChangedParts(unsigned* mask) const {
    // The font carries all values, changed or not, so it must be used with the mask: a new size
    // alone gives just OD_FONT_SIZE.
    CODFontProperties font(face, pointSize, coverWeightOf(style), coverItalicOf(style));
    *mask = 0;
    if (faceChanged)
        *mask |= OD_FONT_FACE;
    if (sizeChanged)
        *mask |= OD_FONT_SIZE;
    if (styleChanged)
        *mask |= OD_FONT_WEIGHT | OD_FONT_ITALIC;
    return font;
}
