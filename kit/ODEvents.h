// Plain input events the controller is driven by. The widget translates Qt's events into
// these; tests make them by hand. Positions are window pixels.
#pragma once

#include <QFlags>
#include <QPoint>
#include <QString>

enum class ODButton : unsigned {
    None = 0,
    Left = 0x1,
    Right = 0x2,
    Middle = 0x4,
};

enum class ODModifier : unsigned {
    None = 0,
    Shift = 0x1,
    Control = 0x2,
    Alt = 0x4,
};
Q_DECLARE_FLAGS(ODButtons, ODButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(ODButtons)
Q_DECLARE_FLAGS(ODModifiers, ODModifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(ODModifiers)

struct ODMouseEvent {
    QPoint pos;
    ODButton button = ODButton::None; // the button pressed or released
    ODButtons buttons;                // the buttons held after the event
    ODModifiers modifiers;
};

struct ODKeyEvent {
    int key = 0; // a Qt::Key
    ODModifiers modifiers;
    QString text; // what the key types, empty for none
};

struct ODWheelEvent {
    QPoint pos;
    QPoint angleDelta; // eighths of a degree, 120 per notch
    ODModifiers modifiers;
};

struct ODTimerEvent {
    int id = 0;
};

// Cursors the controller asks for. The placement cursors carry the numbers of the
// designer's cursor resources.
enum class ODCursor {
    Arrow = 0,
    Move = 1,
    SizeNwse = 2,
    SizeNesw = 3,
    SizeWe = 4,
    SizeNs = 5,
    IBeam = 6,
    Forbidden = 7,
    Symbol = 1017,
    Text = 1018,
    Image = 1020,
};
