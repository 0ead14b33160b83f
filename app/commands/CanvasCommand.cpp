/*
 * Wraps a canvas action and its rule in closures for the router. Both ask the view for its
 * controller at each call, so the view must outlive the registration.
 */
#include "app/commands/CanvasCommand.h"

#include "canvas/TarnCoverView.h"

void RegisterCanvasCommand(CCommandRouter& router, CTarnCoverView& view, int commandId,
                           CanvasRun run, CanvasRule enabled) {
    router.Register(
        commandId,
        [&view, run = std::move(run)] {
            if (CTarnCoverController* controller = view.coverController())
                run(*controller);
        },
        [&view, enabled = std::move(enabled)] {
            const CTarnCoverController* controller = view.coverController();
            return CCommandState{controller && (!enabled || enabled(*controller))};
        });
}
