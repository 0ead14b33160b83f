#include "tools/ToolCommand.h"

#include <array>

// Each command family declares its entries in its own file; this table lists them.
extern const ToolCommand cmdCheck;
extern const ToolCommand cmdPrint;
extern const ToolCommand cmdConvert;
extern const ToolCommand cmdBitmap;
extern const ToolCommand cmdRender;

std::span<const ToolCommand> toolCommands() {
    static const std::array commands{cmdCheck, cmdPrint, cmdConvert, cmdBitmap, cmdRender};
    return commands;
}
