#include "tools/ToolCommand.h"

#include <array>

// Each command family declares its entries in its own file; this table lists them.
extern const ToolCommand cmdCheck;
extern const ToolCommand cmdPrint;
extern const ToolCommand cmdConvert;
extern const ToolCommand cmdBitmap;
extern const ToolCommand cmdRender;
extern const ToolCommand cmdList;
extern const ToolCommand cmdGet;
extern const ToolCommand cmdPut;
extern const ToolCommand cmdDelete;
extern const ToolCommand cmdTags;
extern const ToolCommand cmdFonts;

std::span<const ToolCommand> toolCommands() {
    static const std::array commands{cmdCheck, cmdPrint, cmdConvert, cmdBitmap, cmdRender, cmdList,
                                     cmdGet,   cmdPut,   cmdDelete,  cmdTags,   cmdFonts};
    return commands;
}
