/*
 * Builds field symbols from a template and carries fonts between the record form and the canvas
 * property. A new field takes its font through coverFontProperty(), and coverFontOf() reads a
 * component's font back in the other direction. The signature test works on the display name that
 * coverNewFieldTag() stored as the symbol's name.
 */
#include "model/FieldTag.h"

#include "kit/ODFontProperties.h"
#include "kit/ODTextComponent.h"
#include "model/ImageBitmapProperty.h"
#include "model/render/CodePage.h"
#include "model/render/TagCatalogue.h"

#include <strings.h>

CODFontProperties coverFontProperty(const CCoverFont& font) {
    return CODFontProperties(font.face, font.pointSize,
                             font.bold ? CODFontProperties::kBold : CODFontProperties::kRegular,
                             font.italic);
}

CCoverFont coverFontOf(const CODComponent& component) {
    const CODFontProperties property = component.font();
    CCoverFont font;
    font.face = property.faceName();
    font.pointSize = property.pointSize();
    // Only the exact bold weight counts: a weight of 600 reads as not bold, and
    // coverFontProperty() would then write it back as regular.
    font.bold = property.weight() == CODFontProperties::kBold;
    font.italic = property.italic();
    return font;
}

std::unique_ptr<CODSymbolComponent> coverNewFieldTag(const QString& displayName, int tagType,
                                                     const CCoverFont& font, int templateId) {
    std::unique_ptr<CODSymbolComponent> symbol = CODSymbolComponent::fromTemplate(templateId);
    if (!symbol)
        return nullptr;
    const CODFontProperties fontProperty = coverFontProperty(font);
    symbol->setName(displayName);
    symbol->setStringValue(OD_PROP_NAME, displayName);
    symbol->setTypeText(CTagCatalogue::TagTypeDescription(tagType));
    symbol->setProperty(fontProperty);
    symbol->setIntValue(kPropTagType, tagType);
    // A template without a label still yields a field; only the symbol then carries the font and
    // tag type.
    if (CODTextComponent* label = symbol->label()) {
        label->setIntValue(OD_PROP_HORZ_ALIGNMENT, 0, 0xffff);
        label->setIntValue(OD_PROP_VERT_ALIGNMENT, 0, 0xffff);
        label->setProperty(fontProperty);
        label->setIntValue(kPropTagType, tagType);
        label->setText(QLatin1Char('<') + displayName + QLatin1Char('>'));
    }
    return symbol;
}

bool coverIsSignature(const CODComponent& field, const CTagCatalogue& catalogue) {
    // A field that kept its own tag name is ruled out before the catalogue is asked, whatever it
    // displays.
    return field.stringValue(kPropFieldTagName).isEmpty() &&
           strcasecmp(catalogue.TagNameForDisplayName(codePageString(field.name())).c_str(),
                      "sig") == 0;
}
