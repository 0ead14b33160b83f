#include "tools/ToolCommand.h"

#include <array>

// Each command family declares its entries in its own file; this table lists them.

std::span<const ToolCommand> toolCommands() {
    static const std::array<ToolCommand, 0> commands{};
    return commands;
}
