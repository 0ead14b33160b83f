/*
 * Runs InitInstance, the event loop and ExitInstance in that order; a failed start returns 1
 * without the other two.
 */
#include "app/DesignerMain.h"

#include "app/QuillardApp.h"
#include "app/TerminationSignals.h"
#include "app/WidgetUiSeam.h"

#include <QApplication>

int RunDesigner(const QStringList& arguments) {
    CWidgetUiSeam ui;
    CQuillardApp app(ui);
    QuitOnTerminationSignals();
    if (!app.InitInstance(arguments))
        return 1;
    // A termination request during start-up skips the event loop but not ExitInstance.
    const int result = TerminationRequested() ? 0 : QApplication::exec();
    app.ExitInstance();
    return result;
}
