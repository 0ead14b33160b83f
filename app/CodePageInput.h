// What the user types goes to the server or into a record as code page bytes
// (model/CodePage.h): inputs refuse characters without one and say why in a tip.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// Refuses such characters as they are typed or pasted into edit.
void RefuseOutsideCodePage(QLineEdit* edit);

// True when text fits the code page; else shows the reason at widget and gives false.
bool CodePageAccepts(QWidget* widget, const QString& text);

// Shows a reason in a tip just below widget.
void ShowInputProblem(QWidget* widget, const QString& problem);
