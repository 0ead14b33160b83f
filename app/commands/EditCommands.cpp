/*
 * Connects the Edit commands to the canvas by registering a handler and an update rule for each
 * command id with the router. Undo and Redo share one helper, because their menu text changes with
 * the step they would take, while the clipboard and selection commands go through
 * RegisterCanvasCommand. The lambdas keep a reference to the view, so the view must outlive their
 * use by the router.
 */
#include "app/commands/EditCommands.h"

#include "app/commands/CanvasCommand.h"
#include "app/commands/CommandIds.h"
#include "canvas/TarnCoverController.h"
#include "canvas/TarnCoverView.h"
#include "kit/ODModel.h"

#include <QCoreApplication>

namespace {

// Undo and Redo name the step they take: "Undo Move".
void RegisterStepCommand(CCommandRouter& router, CTarnCoverView& view, int commandId,
                         bool (CODController::*take)(), bool (CODController::*canTake)() const,
                         QString (CODController::*stepText)() const, const char* menuText) {
    // The controller is fetched from the view on each call and not stored, so a view without one
    // gives a disabled command and a handler that does nothing.
    router.Register(
        commandId,
        [&view, take] {
            if (CTarnCoverController* controller = view.coverController())
                (controller->*take)();
        },
        [&view, canTake, stepText, menuText] {
            const CTarnCoverController* controller = view.coverController();
            if (!controller || !(controller->*canTake)())
                return CCommandState{false};
            // QT_TRANSLATE_NOOP merely marks the text for translation; the lookup happens here at
            // each update, before the step's name is put in for %1. "&Undo %1" with the step
            // "Move" becomes "&Undo Move".
            return CCommandState{true, false,
                                 QCoreApplication::translate("CEditCommands", menuText)
                                     .arg((controller->*stepText)())};
        });
}

} // namespace

CEditCommands::CEditCommands(CCommandRouter& router, CTarnCoverView& view) {
    RegisterStepCommand(router, view, Cmd::EditUndo, &CODController::undo, &CODController::canUndo,
                        &CODController::undoText, QT_TRANSLATE_NOOP("CEditCommands", "&Undo %1"));
    RegisterStepCommand(router, view, Cmd::EditRedo, &CODController::redo, &CODController::canRedo,
                        &CODController::redoText, QT_TRANSLATE_NOOP("CEditCommands", "&Redo %1"));
    // Cut both copies and removes, so it needs both permissions; Copy below needs just the first.
    RegisterCanvasCommand(
        router, view, Cmd::EditCut, [](CTarnCoverController& c) { c.cut(); },
        [](const CTarnCoverController& c) { return c.canCopy() && c.selection().canDelete(); });
    RegisterCanvasCommand(
        router, view, Cmd::EditCopy, [](CTarnCoverController& c) { c.copy(); },
        [](const CTarnCoverController& c) { return c.canCopy(); });
    RegisterCanvasCommand(
        router, view, Cmd::EditPaste, [](CTarnCoverController& c) { c.paste(); },
        [](const CTarnCoverController& c) { return c.canPaste(); });
    RegisterCanvasCommand(
        router, view, Cmd::EditClear,
        [](CTarnCoverController& c) { c.selection().deleteComponents(); },
        [](const CTarnCoverController& c) { return c.selection().canDelete(); });
    // Select All waits while a text is edited: there Ctrl+A belongs to the text.
    RegisterCanvasCommand(
        router, view, Cmd::EditSelectAll,
        [](CTarnCoverController& c) { c.selection().selectAll(); },
        [](const CTarnCoverController& c) {
            // The model pointer is tested before its count is read, and an empty page leaves the
            // command disabled.
            return !c.isEditingText() && c.model() && c.model()->componentCount() > 0;
        });
    RegisterCanvasCommand(
        router, view, Cmd::EditSelectNone, [](CTarnCoverController& c) { c.selection().clear(); },
        [](const CTarnCoverController& c) { return !c.selection().empty(); });
    router.Register(
        Cmd::EditDefaultProperties, [] {}, [] { return CCommandState{false}; });
}
