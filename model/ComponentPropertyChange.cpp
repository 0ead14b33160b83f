/*
 * Builds one macro command from the sheet's edits. Each helper compares its edit with the
 * components' present state, or looks at the changed flags, and adds a step only when there is
 * something to do. Nothing is applied here: the caller gets the macro to run, or null when it
 * stayed empty.
 */
#include "model/ComponentPropertyChange.h"

#include "kit/ODEditProperties.h"
#include "kit/ODFontProperties.h"
#include "kit/ODMacroCommand.h"
#include "kit/ODPropertyCommand.h"
#include "kit/ODTextCommand.h"
#include "kit/ODTextComponent.h"
#include "model/ComponentBoundsCommand.h"
#include "model/ComponentGeometry.h"
#include "model/ComponentSelection.h"
#include "model/CoverModelHost.h"
#include "model/ImageBitmapProperty.h"
#include "model/ImageResetCommand.h"
#include "model/TarnCoverModel.h"

#include <QCoreApplication>

namespace {

void addTextChange(CODMacroCommand& macro, CTarnCoverModel& model,
                   const CComponentSelection& selection, const QString& text) {
    // Labels that already show the text are left out, and components that are not text components
    // are skipped.
    std::vector<CODComponent*> texts;
    for (CODComponent* component : selection.Selection()) {
        auto* label = dynamic_cast<CODTextComponent*>(component);
        if (label != nullptr && label->text() != text)
            texts.push_back(component);
    }
    if (!texts.empty())
        macro.add(std::make_unique<CODTextCommand>(&model, std::move(texts), text));
}

// Reset gives the images their bitmap's size, so a typed size gives way to it and only
// the typed place is kept.
void addBoundsChange(CODMacroCommand& macro, CTarnCoverModel& model,
                     const CComponentSelection& selection, QRect extent, bool reset) {
    const QRect current = CComponentGeometry(selection.Selection(), model.pageRect()).Extent();
    // With a current size of 100 by 80 and 300 by 200 typed at (10, 10), a reset leaves 100 by 80
    // at (10, 10). If the place is unchanged too, the extent equals the current one and no step is
    // added.
    if (reset)
        extent.setSize(current.size());
    if (extent != current)
        macro.add(std::make_unique<CComponentBoundsCommand>(&model, selection.Selection(), extent));
}

void addFontChange(CODMacroCommand& macro, CTarnCoverModel& model,
                   const CComponentSelection& selection, const CComponentFontInfo& font) {
    if (!font.AnyChanged())
        return;
    // Taken from the flattened set, so the labels inside a selected group get the new font as
    // well.
    std::vector<CODComponent*> targets = coverComponentsWithFont(selection.Flattened());
    if (targets.empty())
        return;
    unsigned mask = 0;
    // The mask goes into the command with the font, because parts also holds the values the user
    // did not change.
    const CODFontProperties parts = font.ChangedParts(&mask);
    macro.add(std::make_unique<CODPropertyCommand>(&model, std::move(targets), parts, mask));
}

// The lock and the stretch permission go together; only images whose state differs are
// touched, so an unchanged page adds no step.
void addAspectChange(CODMacroCommand& macro, CTarnCoverModel& model,
                     const CComponentSelection& selection, bool locked) {
    std::vector<CODComponent*> lockChanged;
    std::vector<CODComponent*> stretchChanged;
    for (CODComponent* image : selection.LockableImages()) {
        if ((image->intValue(kPropAspectRatio) != 0) != locked)
            lockChanged.push_back(image);
        // Stretching should be allowed exactly when the lock is off, so equal values mean the
        // permission is out of step: locked is true and the image still allows it, or both are
        // false.
        if (image->allows(OD_EDIT_STRETCH) == locked)
            stretchChanged.push_back(image);
    }
    if (!lockChanged.empty()) {
        macro.add(std::make_unique<CODPropertyCommand>(
            &model, std::move(lockChanged), CODIntProperty(kPropAspectRatio, locked ? 1 : 0)));
    }
    // A separate step from the lock, since an image may need only one of the two. The mask names
    // the stretch permission alone.
    if (!stretchChanged.empty()) {
        macro.add(std::make_unique<CODPropertyCommand>(
            &model, std::move(stretchChanged),
            CODEditProperties(locked ? 0u : unsigned(OD_EDIT_STRETCH)), OD_EDIT_STRETCH));
    }
}

void addReset(CODMacroCommand& macro, CTarnCoverModel& model,
              const CComponentSelection& selection) {
    // The command is built first because it is the one that knows whether any image would change;
    // if none would, it is dropped here.
    auto reset = std::make_unique<CImageResetCommand>(&model, selection.LockableImages());
    if (reset->ChangesAnything())
        macro.add(std::move(reset));
}

} // namespace

std::unique_ptr<CODCommand> coverPropertyCommand(CTarnCoverModel& model,
                                                 const CComponentSelection& selection,
                                                 const CComponentPropertyEdits& edits) {
    auto macro = std::make_unique<CODMacroCommand>(
        &model, QCoreApplication::translate("CODCommand", "Properties"));
    if (edits.text && selection.Single() != nullptr)
        addTextChange(*macro, model, selection, *edits.text);
    // A reset counts only together with a value from the Aspect Ratio page, the same condition
    // under which addReset is called below. The two must agree, or a typed size would be dropped
    // with no reset to replace it.
    if (edits.extent)
        addBoundsChange(*macro, model, selection, *edits.extent, edits.aspectLocked && edits.reset);
    if (edits.font)
        addFontChange(*macro, model, selection, *edits.font);
    if (edits.alignment) {
        // This helper may return null, which means there is no alignment step to add.
        if (std::unique_ptr<CODCommand> alignment = coverTextAlignmentCommand(
                model, selection.Selection(), model.Host().Catalogue(), *edits.alignment))
            macro->add(std::move(alignment));
    }
    if (edits.aspectLocked)
        addAspectChange(*macro, model, selection, *edits.aspectLocked);
    if (edits.aspectLocked && edits.reset)
        addReset(*macro, model, selection);
    // An empty macro is not handed out, so callers must be ready for null.
    if (macro->commandCount() == 0)
        return nullptr;
    return macro;
}
