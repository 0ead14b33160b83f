// The designer's run from start-up to exit on the running QApplication: the UI seam of
// widgets, the application object's start-up, the event loop and the exit handling.
// main() calls it; the end-to-end test calls it in-process to drive the same windows.
#pragma once

#include <QStringList>

// arguments: the command line without the program name and without Qt's own options.
// The program's exit code.
int RunDesigner(const QStringList& arguments);
