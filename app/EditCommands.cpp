/*
 * Ties the canvas commands to pairs of lambdas on the controller: one carries out the action, the
 * other tells whether it is available now. All of it happens in the constructor, and the object
 * keeps no state afterwards.
 */
#include "app/EditCommands.h"

#include "app/CanvasCommand.h"
#include "app/CommandIds.h"
#include "canvas/TarnCoverController.h"

CEditCommands::CEditCommands(CCommandRouter& router, CTarnCoverView& view) {
    RegisterCanvasCommand(
        router, view, Cmd::EditUndo, [](CTarnCoverController& c) { c.undo(); },
        [](const CTarnCoverController& c) { return c.canUndo(); });
    RegisterCanvasCommand(
        router, view, Cmd::EditRedo, [](CTarnCoverController& c) { c.redo(); },
        [](const CTarnCoverController& c) { return c.canRedo(); });
    // Cut copies and then removes, so it needs both abilities: a selection that can be copied but
    // not deleted leaves Copy enabled and Cut disabled.
    RegisterCanvasCommand(
        router, view, Cmd::EditCut, [](CTarnCoverController& c) { c.cut(); },
        [](const CTarnCoverController& c) { return c.canCopy() && c.canDelete(); });
    RegisterCanvasCommand(
        router, view, Cmd::EditCopy, [](CTarnCoverController& c) { c.copy(); },
        [](const CTarnCoverController& c) { return c.canCopy(); });
    RegisterCanvasCommand(
        router, view, Cmd::EditPaste, [](CTarnCoverController& c) { c.paste(); },
        [](const CTarnCoverController& c) { return c.canPaste(); });
    RegisterCanvasCommand(
        router, view, Cmd::EditClear, [](CTarnCoverController& c) { c.deleteSelection(); },
        [](const CTarnCoverController& c) { return c.canDelete(); });
    // Goes to the router directly, since its empty handler and fixed state need no controller.
    router.Register(
        Cmd::EditDefaultProperties, [] {}, [] { return CCommandState{false}; });
}
