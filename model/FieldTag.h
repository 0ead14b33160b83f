// Field tag components: a symbol made from a symbol template whose first child, a text
// label, shows the display name between angle brackets. Symbol and label both carry the
// field's font and its tag type (65539); the label is aligned top (220 = 0) and left
// (210 = 0) until the field's text is aligned otherwise (model/TextJustify.h); the symbol's
// name and its name property (200) are the display name.
#pragma once

#include "kit/ODSymbolComponent.h"
#include "model/render/CoverFont.h"

// The template every field re-created from a record is made from ("Client-ID").
inline constexpr int kFieldTemplateId = 196;
inline constexpr int kSignatureTemplateId = 201;
inline constexpr int kGenericTemplateId = 208;

// Null when the template does not exist.
std::unique_ptr<CODSymbolComponent> coverNewFieldTag(const QString& displayName, int tagType,
                                                     const CCoverFont& font,
                                                     int templateId = kFieldTemplateId);

// Whether a field stands for the signature area: its display name is the catalogue's for
// the tag sig, and it was not read under a tag name of its own.
class CTagCatalogue;
bool coverIsSignature(const CODComponent& field, const CTagCatalogue& catalogue);

// The canvas font property of a record font, and back (bold is weight 700).
class CODFontProperties;
CODFontProperties coverFontProperty(const CCoverFont& font);
CCoverFont coverFontOf(const CODComponent& component);
