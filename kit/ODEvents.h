// Plain input events the controller is driven by. The widget translates Qt's events into
// these; tests make them by hand. Positions are window pixels.
#pragma once

#include <QPoint>
#include <QString>

enum ODButton : unsigned {
    OD_BUTTON_NONE = 0,
    OD_BUTTON_LEFT = 0x1,
    OD_BUTTON_RIGHT = 0x2,
    OD_BUTTON_MIDDLE = 0x4,
};

enum ODModifier : unsigned {
    OD_MOD_NONE = 0,
    OD_MOD_SHIFT = 0x1,
    OD_MOD_CONTROL = 0x2,
    OD_MOD_ALT = 0x4,
};

struct ODMouseEvent {
    QPoint pos;
    unsigned button = OD_BUTTON_NONE;  // the button pressed or released
    unsigned buttons = OD_BUTTON_NONE; // the buttons held after the event
    unsigned modifiers = OD_MOD_NONE;
};

struct ODKeyEvent {
    int key = 0; // a Qt::Key
    unsigned modifiers = OD_MOD_NONE;
    QString text; // what the key types, empty for none
};

struct ODWheelEvent {
    QPoint pos;
    QPoint angleDelta; // eighths of a degree, 120 per notch
    unsigned modifiers = OD_MOD_NONE;
};

struct ODTimerEvent {
    int id = 0;
};

// Cursors the controller asks for. The placement cursors carry the numbers of the
// designer's cursor resources.
enum ODCursor : int {
    OD_CURSOR_ARROW = 0,
    OD_CURSOR_MOVE = 1,
    OD_CURSOR_SIZE_NWSE = 2,
    OD_CURSOR_SIZE_NESW = 3,
    OD_CURSOR_SIZE_WE = 4,
    OD_CURSOR_SIZE_NS = 5,
    OD_CURSOR_IBEAM = 6,
    OD_CURSOR_FORBIDDEN = 7,
    OD_CURSOR_SYMBOL = 1017,
    OD_CURSOR_TEXT = 1018,
    OD_CURSOR_IMAGE = 1020,
};
