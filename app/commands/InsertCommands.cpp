/*
 * Registers the canvas commands for placing content, from a table for the field tags and one by
 * one for the rest. When a command runs, the canvas controller does the work, except for the two
 * image commands, which go to the view. A text label takes its font and width from TextDefaults at
 * the moment of insertion, so a changed preference counts from the next label on. Several handlers
 * hold this object, so it has to live as long as the router can run them.
 */
#include "app/commands/InsertCommands.h"

#include "app/Preferences.h"
#include "app/commands/CanvasCommand.h"
#include "app/commands/CommandIds.h"
#include "canvas/TarnCoverController.h"
#include "canvas/TarnCoverView.h"

namespace {

// A row is all a tag command needs, as the constructor registers whatever stands here. Choosing
// TagSubject, for example, ends in insertField("sub").
constexpr CInsertCommands::FieldCommand kFields[] = {
    // General Tags
    {Cmd::TagSubject, "sub"},
    {Cmd::TagMemoArea, "ntf"},
    {Cmd::TagSignature, "sig"},
    {Cmd::TagDateSent, "std"},
    {Cmd::TagTimeSent, "stt"},
    {Cmd::TagTotalPages, "npg"},
    {Cmd::TagCostCode, "cst"},
    {Cmd::TagApplicationReference, "arf"},
    // Sender Tags
    {Cmd::TagFromName, "fnm"},
    {Cmd::TagFromCompany, "fco"},
    {Cmd::TagFromFax, "ffn"},
    {Cmd::TagFromVoice, "fvn"},
    {Cmd::TagFromAddress1, "fa1"},
    {Cmd::TagFromAddress2, "fa2"},
    {Cmd::TagFromAddress3, "fa3"},
    {Cmd::TagFromCountry, "fcn"},
    {Cmd::TagFromEmail, "fem"},
    // Recipient Tags
    {Cmd::TagToName, "tnm"},
    {Cmd::TagToCompany, "tco"},
    {Cmd::TagToFax, "tfn"},
    {Cmd::TagToVoice, "tvn"},
    // Company Tags
    {Cmd::TagCompanyName, "ucp"},
    {Cmd::TagCompanyFax, "ufp"},
    {Cmd::TagCompanyVoice, "uvp"},
    {Cmd::TagCompanyAddress1, "ua1"},
    {Cmd::TagCompanyAddress2, "ua2"},
    {Cmd::TagCompanyAddress3, "ua3"},
    {Cmd::TagCompanyCountry, "uct"},
    {Cmd::TagCompanyEmail, "uem"},
    // User Defined Tags
    {Cmd::TagUser1, "tg1"},
    {Cmd::TagUser2, "tg2"},
    {Cmd::TagUser3, "tg3"},
    {Cmd::TagUser4, "tg4"},
};

} // namespace

// The span points into the static table, so callers may keep it for the life of the program.
std::span<const CInsertCommands::FieldCommand> CInsertCommands::FieldCommands() {
    return kFields;
}

CInsertCommands::CInsertCommands(CCommandRouter& router, CTarnCoverView& view,
                                 const CPreferences& preferences)
    : m_view(view), m_preferences(preferences) {
    for (const FieldCommand& field : kFields) {
        // The name is copied into the handler, which runs long after this loop has ended.
        const QString tagName = QString::fromLatin1(field.tagName);
        RegisterCanvasCommand(router, view, field.id,
                              [tagName](CTarnCoverController& c) { c.insertField(tagName); });
    }
    RegisterCanvasCommand(router, view, Cmd::InsertText,
                          [this](CTarnCoverController& c) { c.insertText(TextDefaults()); });
    RegisterCanvasCommand(router, view, Cmd::InsertImage,
                          [this](CTarnCoverController&) { m_view.insertImage(); });
    RegisterCanvasCommand(router, view, Cmd::InsertBackgroundImage,
                          [this](CTarnCoverController&) { m_view.insertBackgroundImage(); });
    RegisterCanvasCommand(
        router, view, Cmd::RemoveBackgroundImage,
        [](CTarnCoverController& c) { c.removeBackgroundImage(); },
        [](const CTarnCoverController& c) { return c.canRemoveBackgroundImage(); });
    RegisterCanvasCommand(router, view, Cmd::ToolSelect,
                          [](CTarnCoverController& c) { c.setTool(ODTool::Select); });
}

CCoverTextDefaults CInsertCommands::TextDefaults() const {
    CCoverTextDefaults defaults;
    defaults.font.face = m_preferences.fontFace;
    defaults.font.pointSize = int(m_preferences.size);
    // A flag counts as set only when it is exactly 1; any other number leaves the style off.
    defaults.font.bold = m_preferences.bold == 1;
    defaults.font.italic = m_preferences.italic == 1;
    // The preference already counts in tenths and is passed on unscaled: 25 stays 25.
    defaults.textWidthTenths = int(m_preferences.textWidth);
    return defaults;
}
