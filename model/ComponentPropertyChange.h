// The one command the property sheet's OK and Apply make from its pages: a new text for
// a single label, a typed position and size of the selection, the changed parts of the
// font on every component of the flattened set that has one, the alignment of the text of
// its labels and fields, and the aspect ratio lock (with the stretch permission) and size
// reset of the images. Only what changes goes in; nothing to change gives no command.
#pragma once

#include "model/ComponentFontInfo.h"
#include "model/TextJustify.h"

#include <QRect>
#include <QString>
#include <memory>
#include <optional>

class CODCommand;
class CComponentSelection;
class CTarnCoverModel;

struct CComponentPropertyEdits {
    std::optional<QString> text;            // set when the single component's text was edited
    std::optional<QRect> extent;            // the selection's typed extent
    std::optional<CComponentFontInfo> font; // the font page's record
    std::optional<TextAlignment> alignment; // chosen on the font page
    std::optional<bool> aspectLocked;       // the Aspect Ratio page's check box
    bool reset = false;                     // "Reset" was pressed
};

std::unique_ptr<CODCommand> coverPropertyCommand(CTarnCoverModel& model,
                                                 const CComponentSelection& selection,
                                                 const CComponentPropertyEdits& edits);
