// CComponentFontInfo: one font record for a whole selection, as the font page shows and
// edits it. The first component with a font gives the values; each later one that
// differs clears the matching same-value flag, and the page shows a mixed value as no
// choice. The page sets the changed flags for what the user picked, and only those parts
// are applied, so a size set on a label and a field of different faces keeps both faces.
//
// The user preferences hand the page the same record for the default font.
#pragma once

#include "model/FontChoices.h"

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

class CODComponent;
class CODFontProperties;

struct CComponentFontInfo {
    bool enabled = true; // false when the model allows no changes
    QString face;
    int pointSize = 10;
    CoverFontStyle style = CoverFontStyle::Regular;
    // Shown on the sample only. The colour is the components' own, drawn on the page's
    // white; none (the preferences' default font) draws in the desktop's text colour.
    bool underline = false;
    bool strikeOut = false;
    QColor color;

    bool sameFace = true;
    bool sameSize = true;
    bool sameStyle = true;

    bool faceChanged = false;
    bool sizeChanged = false;
    bool styleChanged = false;

    // The record of every component of flattened that has a font property, in order;
    // none when no component has one.
    static std::optional<CComponentFontInfo> Collect(const std::vector<CODComponent*>& flattened,
                                                     bool enabled);

    bool AnyChanged() const { return faceChanged || sizeChanged || styleChanged; }
    // A font carrying the changed parts, and the ODFontPart mask that selects them.
    CODFontProperties ChangedParts(unsigned* mask) const;
};

// The components of flattened that carry a font property, in order.
std::vector<CODComponent*> coverComponentsWithFont(const std::vector<CODComponent*>& flattened);
