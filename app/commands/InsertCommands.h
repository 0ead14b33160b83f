// CInsertCommands: the Insert menu and the Symbols bar on the canvas: the thirty-three
// field tag commands, Text, Image, Background Image, Remove Background Image and the
// select tool. Each is registered with the router with its handler and update rule.
#pragma once

#include "canvas/TarnCoverController.h"

#include <span>

class CCommandRouter;
class CTarnCoverView;
struct CPreferences;

class CInsertCommands {
public:
    // Which tag name each field tag command places.
    struct FieldCommand {
        int id;
        const char* tagName;
    };
    static std::span<const FieldCommand> FieldCommands();

    // A text label takes the font and length the preferences hold when Insert Text runs.
    CInsertCommands(CCommandRouter& router, CTarnCoverView& view, const CPreferences& preferences);

    // The settings a label placed now starts with.
    CCoverTextDefaults TextDefaults() const;

private:
    CTarnCoverView& m_view;
    const CPreferences& m_preferences;
};
