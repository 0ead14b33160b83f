// CEditCommands: the Edit menu's commands on the canvas (Undo, Redo, Cut, Copy, Paste,
// Delete) and the canvas menu's Default Properties, which stays disabled. Each is
// registered with the router with its handler and update rule.
#pragma once

class CCommandRouter;
class CTarnCoverView;

class CEditCommands {
public:
    CEditCommands(CCommandRouter& router, CTarnCoverView& view);
};
