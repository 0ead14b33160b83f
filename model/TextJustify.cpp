#include "model/TextJustify.h"

#include "client/enums.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextComponent.h"
#include "model/ImageBitmapProperty.h"

namespace {

// The text a tag draws: a label itself, a field its caption.
template <class Component> Component& drawnText(Component& tag) {
    if (const auto* symbol = dynamic_cast<const CODSymbolComponent*>(&tag))
        if (CODTextComponent* caption = symbol->label())
            return *caption;
    return tag;
}

} // namespace

int coverAlignmentValue(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Center:
        return OD_ALIGN_CENTER;
    case TextAlignment::Right:
        return OD_ALIGN_FAR;
    case TextAlignment::Left:
        break;
    }
    return OD_ALIGN_NEAR;
}

TextAlignment coverTextAlignmentOf(const CODComponent& tag) {
    switch (drawnText(tag).intValue(OD_PROP_HORZ_ALIGNMENT, OD_ALIGN_NEAR)) {
    case OD_ALIGN_CENTER:
        return TextAlignment::Center;
    case OD_ALIGN_FAR:
        return TextAlignment::Right;
    default:
        return TextAlignment::Left;
    }
}

int coverJustifyOf(const CODComponent& tag) {
    const bool clips = tag.intValue(kPropJustifyClip) != 0;
    switch (coverTextAlignmentOf(tag)) {
    case TextAlignment::Center:
        return clips ? JUS_CCLIP : JUS_CFIT;
    case TextAlignment::Right:
        return clips ? JUS_RCLIP : JUS_RFIT;
    case TextAlignment::Left:
        break;
    }
    return clips ? JUS_LCLIP : JUS_LFIT;
}

void coverSetJustify(CODComponent& tag, int justify) {
    TextAlignment alignment = TextAlignment::Left;
    if (justify == JUS_CFIT || justify == JUS_CCLIP)
        alignment = TextAlignment::Center;
    else if (justify == JUS_RFIT || justify == JUS_RCLIP)
        alignment = TextAlignment::Right;
    drawnText(tag).setIntValue(OD_PROP_HORZ_ALIGNMENT, coverAlignmentValue(alignment));
    if (justify == JUS_LCLIP || justify == JUS_CCLIP || justify == JUS_RCLIP)
        tag.setIntValue(kPropJustifyClip, 1);
    else
        tag.removeProperty(kPropJustifyClip);
}
