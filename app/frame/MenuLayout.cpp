/*
 * Turns a flat run of menu lines into nested QMenus, one level of recursion for each sub-menu.
 */
#include "app/frame/MenuLayout.h"

#include <QMenu>

void FillMenuFromLayout(QMenu* menu, std::span<const CMenuLine>& layout,
                        const std::function<void(QMenu*, const CMenuLine&)>& addItem) {
    while (!layout.empty()) {
        const CMenuLine line = layout.front();
        layout = layout.subspan(1);
        switch (line.kind) {
        case CMenuLine::End:
            return;
        case CMenuLine::Begin:
            // layout is shared by reference, so this loop goes on just after the sub-menu's End.
            FillMenuFromLayout(menu->addMenu(CommandText(line.text)), layout, addItem);
            break;
        case CMenuLine::Separator:
            menu->addSeparator();
            break;
        case CMenuLine::Item:
            addItem(menu, line);
            break;
        }
    }
}
