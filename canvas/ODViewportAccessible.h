// What a screen reader finds in a CODViewportWidget: the page as a canvas whose children
// are the model's components in the model's order (back to front, the order the page was
// built in). Each component reads as its text (a label's words, a field's or picture's
// name), its kind (the type text the user is shown, else text, picture, group …) and its
// place on the page in the view's unit, with its rectangle on the screen and whether it
// is selected; while the canvas has the focus, the first selected component has it.
// A group's members are its children; a field's caption is part of the field.
//
// The interfaces of components are registered with Qt by id and freed with the canvas's
// interface. Each looks its component up again on every question, so one whose component
// is gone only answers that it is no longer valid.
#pragma once

class CODViewportWidget;
class QAccessibleInterface;

// Registers the factory with Qt's accessibility once; every CODViewportWidget calls it.
void installODViewportAccessible();

// The component's interface that has the focus within the canvas: the first selected
// one while the canvas has the focus, else none.
QAccessibleInterface* odViewportFocusChild(CODViewportWidget* widget);

// Tells a listening screen reader that the selection changed, and which component now has
// the focus (a Tab on the page moves it from component to component).
void notifyODViewportSelection(CODViewportWidget* widget);
