/*
 * Splits a justify-type into two pieces of component state and joins them again: the horizontal
 * alignment sits on whichever component draws the text, the clip mark on the tag itself. Reading
 * and writing share one lookup of the drawing component, so what is set on a caption is read back
 * from that caption. For a selection, tags are gathered out of their groups first, and the command
 * then takes just those whose alignment differs.
 */
#include "model/TextJustify.h"

#include "client/enums.h"
#include "kit/ODPropertyCommand.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextComponent.h"
#include "model/FieldTag.h"
#include "model/ImageBitmapProperty.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// The text a tag draws: a label itself, a field its caption.
template <class Component> Component& drawnText(Component& tag) {
    // A symbol without a caption falls through to itself, so its alignment is still stored and
    // read in one place. Being a template, the same lookup serves const readers and the non-const
    // setter.
    if (const auto* symbol = dynamic_cast<const CODSymbolComponent*>(&tag))
        if (CODTextComponent* caption = symbol->label())
            return *caption;
    return tag;
}

void collect(CODComponent* component, const CTagCatalogue& catalogue,
             std::vector<CODComponent*>& tags) {
    // A text inside a symbol is that field's caption and does not count as a label of its own.
    const bool label =
        component->isKindOf<CODTextComponent>() &&
        (component->parent() == nullptr || !component->parent()->isKindOf<CODSymbolComponent>());
    const bool field = component->isKindOf<CODSymbolComponent>();
    if (label || field) {
        // The search keeps a tag single when the selection holds both a group and one of its
        // members. The first position found is the one that stays.
        if ((label || !coverIsSignature(*component, catalogue)) &&
            std::find(tags.begin(), tags.end(), component) == tags.end())
            tags.push_back(component);
        // The walk stops at a tag, even a signature that was left out, so a field's children are
        // not gathered.
        return;
    }
    for (int i = 0; i < component->childCount(); ++i)
        collect(component->child(i), catalogue, tags);
}

// Named for the menus' Undo and Redo.
class CTextAlignmentCommand : public CODPropertyCommand {
public:
    using CODPropertyCommand::CODPropertyCommand;
    QString description() const override {
        return QCoreApplication::translate("CODCommand", "Text Alignment");
    }
};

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
    // The mark is read from the tag, not from the caption that holds the alignment.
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
    // Fitting is stored as the absence of the mark: JUS_RCLIP gives far alignment with the mark at
    // 1, JUS_RFIT the same alignment with the mark removed.
    if (justify == JUS_LCLIP || justify == JUS_CCLIP || justify == JUS_RCLIP)
        tag.setIntValue(kPropJustifyClip, 1);
    else
        tag.removeProperty(kPropJustifyClip);
}

std::vector<CODComponent*> coverTextTags(const std::vector<CODComponent*>& components,
                                         const CTagCatalogue& catalogue) {
    std::vector<CODComponent*> tags;
    for (CODComponent* component : components)
        collect(component, catalogue, tags);
    return tags;
}

std::optional<TextAlignment> coverCommonTextAlignment(const std::vector<CODComponent*>& tags) {
    if (tags.empty())
        return std::nullopt;
    const TextAlignment first = coverTextAlignmentOf(*tags.front());
    for (const CODComponent* tag : tags)
        if (coverTextAlignmentOf(*tag) != first)
            return std::nullopt;
    return first;
}

std::unique_ptr<CODCommand> coverTextAlignmentCommand(CODModel& model,
                                                      const std::vector<CODComponent*>& components,
                                                      const CTagCatalogue& catalogue,
                                                      TextAlignment alignment) {
    std::vector<CODComponent*> changing = coverTextTags(components, catalogue);
    // Tags that already have the alignment drop out, so choosing centre for two centred labels and
    // a left one changes one component, and choosing it again yields null.
    std::erase_if(changing, [alignment](const CODComponent* tag) {
        return coverTextAlignmentOf(*tag) == alignment;
    });
    if (changing.empty())
        return nullptr;
    return std::make_unique<CTextAlignmentCommand>(
        &model, std::move(changing),
        CODIntProperty(OD_PROP_HORZ_ALIGNMENT, coverAlignmentValue(alignment)));
}
