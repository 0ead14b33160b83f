#include "model/CoverTagConverter.h"

#include "kit/ODFontProperties.h"
#include "kit/ODModel.h"
#include "kit/ODSymbolTemplates.h"
#include "kit/ODTextComponent.h"
#include "model/CoverMessages.h"
#include "model/CoverReport.h"
#include "model/FieldTag.h"
#include "model/ImageBitmapProperty.h"
#include "model/TextJustify.h"
#include "model/render/CodePage.h"
#include "model/render/CoverPaper.h"
#include "model/render/CoverRecord.h"
#include "model/render/TagCatalogue.h"

namespace {

// How a component is named to the user, without the characters that would not show or
// would turn the message round; a label by the start of its text.
QString caption(const QString& text) {
    QString shown = text;
    shown.removeIf([](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
    return shown;
}

QString labelCaption(const QString& text) {
    const QString flat = caption(text.simplified());
    return flat.size() > 30 ? flat.left(30) + QStringLiteral("...") : flat;
}

// A field by its name, or, without one, by its kind and where it sits on the page.
QString fieldCaption(const CODComponent& field) {
    if (!field.name().isEmpty())
        return caption(field.name());
    const CCoverRect place = coverRectFromUnits(field.bounds());
    return CoverMessages::FieldAt(CTagCatalogue::TagTypeDescription(field.intValue(kPropTagType)),
                                  place.left / 100.0, place.top / 100.0);
}

// Saving and loading test the same range, so a field type that is accepted on saving is not
// refused on the next load.
bool isTagType(int type) {
    return type >= kTagTypeSys && type <= kTagTypeInf;
}

} // namespace

void CCoverTagConverter::Build(const std::vector<CODComponent*>& tags, obj_t* header) {
    m_lastTag = nullptr;
    int labels = 0;
    int fields = 0;
    for (const CODComponent* component : tags) {
        if (const auto* text = dynamic_cast<const CODTextComponent*>(component)) {
            if (AddLabel(*text, labels + 1, header))
                ++labels;
            continue;
        }
        if (coverIsSignature(*component, m_catalogue))
            SetSignature(*component, header);
        else if (AddField(*component, fields + 1, header))
            ++fields;
    }
}

bool CCoverTagConverter::AddLabel(const CODComponent& component, int tagId, obj_t* header) {
    const auto& label = static_cast<const CODTextComponent&>(component);
    if (Refused(label))
        return false;
    const char* overflow = nullptr;
    obj_ptr tag(coverNewLabel(tagId, label.text(), coverRectFromUnits(label.bounds()),
                              coverFontOf(label), coverJustifyOf(label), &overflow));
    return Append(header, std::move(tag), labelCaption(label.text()), overflow,
                  CoverMessages::TextLabelFailed());
}

bool CCoverTagConverter::AddField(const CODComponent& symbol, int tagId, obj_t* header) {
    QString tagName = symbol.stringValue(kPropFieldTagName);
    if (tagName.isEmpty())
        tagName = codePageText(m_catalogue.TagNameForDisplayName(codePageString(symbol.name())));
    if (Refused(symbol))
        return false;
    // Saved without a name or a type, the field would be dropped by the next load: the
    // user hears of it now, while it is still on the canvas.
    if (tagName.isEmpty() || !isTagType(symbol.intValue(kPropTagType))) {
        m_report.Message(CoverMessages::FieldUnknown(fieldCaption(symbol)));
        return false;
    }
    const char* overflow = nullptr;
    obj_ptr tag(coverNewField(tagId, tagName, symbol.name(), symbol.intValue(kPropTagType),
                              coverRectFromUnits(symbol.bounds()), coverFontOf(symbol),
                              coverJustifyOf(symbol), &overflow));
    return Append(header, std::move(tag), symbol.name(), overflow,
                  CoverMessages::FieldLabelFailed());
}

QString CCoverTagConverter::CharacterProblem(const CODComponent& component, QString* named) {
    const auto* label = dynamic_cast<const CODTextComponent*>(&component);
    if (label == nullptr && !component.isKindOf<CODSymbolComponent>()) {
        for (int i = 0; i < component.childCount(); ++i)
            if (QString problem = CharacterProblem(*component.child(i), named); !problem.isEmpty())
                return problem;
        return {};
    }
    const QString own = label != nullptr ? label->text() : component.name();
    for (const QString& text : {own, coverFontName(coverFontOf(component))}) {
        if (QString problem = codePageProblem(text); !problem.isEmpty()) {
            *named = label != nullptr ? labelCaption(own) : caption(own);
            return problem;
        }
    }
    return {};
}

bool CCoverTagConverter::Refused(const CODComponent& component) {
    QString named;
    const QString problem = CharacterProblem(component, &named);
    if (!problem.isEmpty())
        m_report.Message(CoverMessages::CharacterRefused(named, problem));
    return !problem.isEmpty();
}

bool CCoverTagConverter::Append(obj_t* header, obj_ptr tag, const QString& caption,
                                const char* overflow, const QString& failure) {
    if (tag == nullptr) {
        m_report.Message(overflow != nullptr ? CoverMessages::ValueTooLong(caption, overflow)
                                             : failure);
        return false;
    }
    const bool attaching = obj_get_ref(header, "cvrtags") == nullptr;
    if (coverAppendToList(header, "cvrtags", tag.get(), m_lastTag) != 0) {
        m_report.Message(attaching ? CoverMessages::ListAttachFailed()
                                   : CoverMessages::FieldListFailed());
        return false;
    }
    tag.release(); // the header's now
    return true;
}

void CCoverTagConverter::SetSignature(const CODComponent& symbol, obj_t* header) {
    obj_ptr sig(coverNewSignature(coverRectFromUnits(symbol.bounds())));
    obj_t* previous = obj_get_ref(header, "sig");
    if (sig == nullptr || obj_set_ref(header, "sig", sig.get()) != 0) {
        m_report.Message(CoverMessages::ImageLabelFailed());
        return;
    }
    sig.release(); // the header's now
    // A second signature on the page replaces the first, which the header let go of.
    const obj_ptr replaced(previous);
}

// The signature is appended first and the tags follow in list order, so it comes before them in
// the model.
void CCoverTagConverter::Apply(const obj_t* record, CODModel& model) {
    if (const obj_t* sig = obj_get_ref(record, "sig"))
        ApplySignature(sig, model);
    for (const obj_t* node = obj_get_ref(record, "cvrtags"); node != nullptr; node = lst_next(node))
        if (const obj_t* tag = lst_element(node))
            ApplyTag(tag, model);
}

void CCoverTagConverter::ApplySignature(const obj_t* sig, CODModel& model) {
    const CTagCatalogue& catalogue = m_catalogue;
    const QString displayName = codePageText(catalogue.DisplayNameForTagName("sig"));
    // The tag list bar gives sig its template; before the bar exists the entry still
    // has symbol id 0, and the signature then gets the template the bar would give it.
    int templateId = catalogue.SymbolIdForTagName("sig");
    if (CODSymbolTemplates::find(templateId) == nullptr)
        templateId = displayName.isEmpty() ? kGenericTemplateId : kSignatureTemplateId;
    std::unique_ptr<CODSymbolComponent> symbol = CODSymbolComponent::fromTemplate(templateId);
    if (!symbol) {
        m_report.Message(CoverMessages::ImageLabelFailed());
        return;
    }
    symbol->setName(displayName);
    symbol->setBounds(coverRectToUnits(coverReadImage(sig).rect));
    model.append(std::move(symbol));
}

void CCoverTagConverter::ApplyTag(const obj_t* element, CODModel& model) {
    const CCoverTag tag = coverReadTag(element);
    if (!isTagType(tag.tagType)) {
        m_report.Message(CoverMessages::UnknownFieldType());
        return;
    }
    const QRect bounds = coverRectToUnits(tag.rect);
    if (tag.tagType == kTagTypeDef) {
        auto label = std::make_unique<CODTextComponent>();
        label->setText(tag.tagVal);
        label->setProperty(coverFontProperty(tag.font));
        label->setIntValue(kPropTagType, tag.tagType);
        coverSetJustify(*label, tag.justify);
        label->setIntValue(OD_PROP_VERT_ALIGNMENT, 0);
        label->setBounds(bounds);
        model.append(std::move(label));
        return;
    }
    if (tag.tagName.isEmpty())
        return;
    QString displayName =
        codePageText(m_catalogue.DisplayNameForTagName(codePageString(tag.tagName)));
    // A tag the list does not know (one the server no longer serves, one of another
    // installation) keeps its own description and its tag name, so that it shows and is
    // saved back as it was read.
    const bool known = !displayName.isEmpty();
    if (!known)
        displayName = tag.tagDesc.isEmpty() ? tag.tagName : tag.tagDesc;
    std::unique_ptr<CODSymbolComponent> symbol =
        coverNewFieldTag(displayName, tag.tagType, tag.font);
    if (!symbol) {
        m_report.Message(CoverMessages::FieldLabelFailed());
        return;
    }
    if (!known)
        symbol->setStringValue(kPropFieldTagName, tag.tagName);
    coverSetJustify(*symbol, tag.justify);
    symbol->setBounds(bounds);
    model.append(std::move(symbol));
}
