// The designer's command vocabulary as data: for every command number its menu text (with
// its mnemonic), its keys, its status prompt and tooltip, its icon and whether it carries
// a check mark; the layout of the main menu, the canvas context menus and the five
// toolbars. The frame builds every QAction, menu and toolbar from these tables.
#pragma once

#include <QString>
#include <span>

// Who receives a command's keys. Window keys work wherever the focus is in the main
// window. Canvas keys (the arrows, Delete) are shown in the menus but stay with the
// focused widget: on the canvas they reach the controller (which also knows when they
// belong to a text being edited), in a list or an editor they keep their own meaning.
enum class CommandKeyScope { Window, Canvas };

struct CCommandSpec {
    int id;
    const char* text;      // menu text with mnemonic; null for commands off the menus
    const char* keys;      // portable key texts, "; " between several, the first shown
    const char* prompt;    // "status prompt\ntooltip"
    const char* themeIcon; // freedesktop icon name, or null
    const char* iconFile;  // bundled fallback ":/icons/<name>.svg", or null
    bool checkable;
    CommandKeyScope scope;
    // A toolbar button that shows its text of the moment beside its icon ("Check for
    // Fax (3)"), not the icon alone.
    bool labelledOnToolBar = false;
};

// One line of a menu layout: a sub-menu opens (text), closes, a separator, or a command
// (with an optional text of its own for this menu).
struct CMenuLine {
    enum Kind { Begin, End, Separator, Item };
    Kind kind;
    int id;
    const char* text;
};

struct CToolBarSpec {
    int barId;
    int titleId; // string number of the title
    const char* objectName;
    std::span<const int> buttons; // 0 is a separator
};

std::span<const CCommandSpec> CommandSpecs();
// Null for a number the table does not hold.
const CCommandSpec* FindCommandSpec(int commandId);

std::span<const CMenuLine> MainMenuLayout();
// The canvas context menus: nothing selected, and one or more components selected.
std::span<const CMenuLine> ViewportMenuLayout();
std::span<const CMenuLine> ComponentMenuLayout();

std::span<const CToolBarSpec> ToolBarSpecs();

// The command's texts through tr(): the menu text, the status prompt (first line) and the
// tooltip (second line, else the menu text without its mnemonic).
QString CommandText(const char* text);
QString CommandStatusTip(const CCommandSpec& spec);
QString CommandToolTip(const CCommandSpec& spec);
