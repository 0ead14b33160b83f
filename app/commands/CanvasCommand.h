// Registering a command that works on the canvas: it runs on the view's controller when
// there is one, and is enabled when there is one and its rule allows it.
#pragma once

#include "app/commands/CommandRouter.h"

#include <functional>

class CTarnCoverController;
class CTarnCoverView;

using CanvasRun = std::function<void(CTarnCoverController&)>;
using CanvasRule = std::function<bool(const CTarnCoverController&)>;

// Without a rule the command is enabled whenever the canvas has its controller.
void RegisterCanvasCommand(CCommandRouter& router, CTarnCoverView& view, int commandId,
                           CanvasRun run, CanvasRule enabled = {});
