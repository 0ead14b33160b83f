// Menus built from the command table's layouts (CommandTable.h): sub-menus, separators
// and items in the table's order. Who makes the action of an item is the caller's choice.
#pragma once

#include "app/commands/CommandTable.h"

#include <functional>
#include <span>

class QMenu;

// Fills menu from the lines up to the End that closes it, consuming them; addItem puts
// the action of each Item line into the menu it belongs to.
void FillMenuFromLayout(QMenu* menu, std::span<const CMenuLine>& layout,
                        const std::function<void(QMenu*, const CMenuLine&)>& addItem);
