/*
 * Builds the pages that suit the selection and turns their edits into undoable commands. Apply
 * runs a command directly on the model and keeps it in m_applied, outside the command processor.
 * OK takes those back and submits one command with all edits; Cancel takes them back and submits
 * them together as one macro. Either way the undo history gets at most one step per sheet. Pages
 * are optional, so their pointers are null when the selection gives no reason for them.
 */
#include "app/dialogs/ComponentPropSheet.h"

#include "app/Strings.h"
#include "app/UiSeam.h"
#include "app/dialogs/ComponentAspectRatio.h"
#include "app/dialogs/ComponentFontPage.h"
#include "app/dialogs/ComponentPosSizePage.h"
#include "kit/ODMacroCommand.h"
#include "model/ComponentPropertyChange.h"
#include "model/CoverModelHost.h"
#include "model/TarnCoverModel.h"
#include "model/TextJustify.h"

#include <QCoreApplication>

CComponentPropSheet::CComponentPropSheet(CTarnCoverModel& model,
                                         std::vector<CODComponent*> selection,
                                         const CServerFontMapping& mapping,
                                         const CUsableFonts& usable,
                                         const CInstalledFonts& installed, CUiSeam& ui,
                                         LengthUnit unit, QWidget* parent)
    : CPropertySheet(Str(model.canChangeProperties() ? Ids::PropertiesCaption
                                                     : Ids::ReadOnlyPropertiesCaption),
                     kHelpTopic, parent),
      m_model(model), m_selection(std::move(selection)), m_ui(ui) {
    const bool editable = model.canChangeProperties();
    if (!m_selection.Selection().empty()) {
        m_position = new CComponentPosSizePage(m_selection, model.pageRect(), editable,
                                               m_selection.AspectRatioLocked(),
                                               CSheetLength::Of(unit), this);
        AddPage(m_position);
        connect(m_position, &CComponentPosSizePage::Modified, this, &CPropertySheet::SetModified);
    }
    m_fontInfo = CComponentFontInfo::Collect(m_selection.Flattened(), editable);
    // No record means nothing in the selection has a font to show. The selection was flattened
    // first, while the alignment below looks at the selection as it stands.
    if (m_fontInfo) {
        m_font = new CComponentFontPage(*m_fontInfo, mapping, usable, installed, ui, this);
        if (const std::vector<CODComponent*> tags =
                coverTextTags(m_selection.Selection(), model.Host().Catalogue());
            !tags.empty())
            m_font->ShowAlignment(coverCommonTextAlignment(tags));
        AddPage(m_font);
        connect(m_font, &CComponentFontPage::Modified, this, &CPropertySheet::SetModified);
    }
    if (m_selection.HasImage()) {
        m_aspect = new CComponentAspectRatio(m_selection.AspectRatioLocked(), editable, this);
        AddPage(m_aspect);
        connect(m_aspect, &CComponentAspectRatio::Modified, this, &CPropertySheet::SetModified);
        // The position page must learn of a lock change at once, because the next width or height
        // typed there depends on it.
        if (m_position != nullptr)
            connect(m_aspect, &CComponentAspectRatio::LockToggled, m_position,
                    &CComponentPosSizePage::SetAspectLocked);
    }
}

CComponentPropSheet::~CComponentPropSheet() = default;

// Collects everything changed since the sheet opened, not since the last Apply, as the pages are
// not reset in between. In a read-only model the result is empty.
CComponentPropertyEdits CComponentPropSheet::Edits() const {
    CComponentPropertyEdits edits;
    if (!m_model.canChangeProperties())
        return edits;
    if (m_position != nullptr) {
        edits.text = m_position->EditedText();
        edits.extent = m_position->EditedExtent();
    }
    if (m_font != nullptr) {
        // Starts from the record collected at opening; FillRecord then overwrites and marks only
        // what the user changed.
        edits.font = *m_fontInfo;
        m_font->FillRecord(*edits.font);
        edits.alignment = m_font->ChosenAlignment();
    }
    if (m_aspect != nullptr) {
        edits.aspectLocked = m_aspect->Locked();
        edits.reset = m_aspect->ResetPressed();
    }
    return edits;
}

// Validates first, since Edits would silently leave out a wrong size. Only a command that ran is
// kept, so RevertApplied has nothing to take back for one that failed.
bool CComponentPropSheet::OnApply() {
    if (m_font != nullptr && !m_font->Validate())
        return false;
    std::unique_ptr<CODCommand> command = coverPropertyCommand(m_model, m_selection, Edits());
    if (!command || !command->execute()) {
        m_ui.MessageBox(Str(Ids::ErrorApplyingChange), MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    m_applied.push_back(std::move(command));
    return true;
}

bool CComponentPropSheet::OnOk() {
    if (m_font != nullptr && !m_font->Validate())
        return false;
    // The applied commands must be undone before the new one is built, so that it starts from the
    // model as it was at opening. After Apply with 10 points and Apply with bold, both are
    // reverted and one command sets the two together.
    RevertApplied();
    m_applied.clear();
    // With no command to submit, OK still succeeds.
    if (std::unique_ptr<CODCommand> command = coverPropertyCommand(m_model, m_selection, Edits()))
        m_model.commandProcessor().submit(std::move(command));
    return true;
}

void CComponentPropSheet::OnCancel() {
    if (m_applied.empty())
        return;
    // What Apply ran stays, but through the processor: one undo step, and the page is
    // marked changed so that closing asks to save it.
    RevertApplied();
    auto kept = std::make_unique<CODMacroCommand>(
        &m_model, QCoreApplication::translate("CODCommand", "Properties"));
    // Added in the order they were applied, because a later command builds on what the earlier
    // ones left.
    for (std::unique_ptr<CODCommand>& command : m_applied)
        kept->add(std::move(command));
    m_applied.clear();
    m_model.commandProcessor().submit(std::move(kept));
}

// Goes from the newest to the oldest, so each command is undone on the state it left behind. The
// list itself stays filled: OnCancel still needs the commands, and OnOk clears it afterwards.
void CComponentPropSheet::RevertApplied() {
    for (auto it = m_applied.rbegin(); it != m_applied.rend(); ++it)
        (*it)->unexecute();
}
