// quillard: the cover page designer of the Tarn fax server.
#include "app/InformationOptions.h"
#include "app/QuillardApp.h"
#include "app/TerminationSignals.h"
#include "app/WidgetUiSeam.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (const auto status = RunInformationOption(argc, argv))
        return *status;
    // Qt takes its own options (-platform and the like) out of argv here.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillard"));
    // Lets the desktop match the window to the installed desktop entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.tarn.Quillard"));

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    CWidgetUiSeam ui;
    CQuillardApp app(ui);
    QuitOnTerminationSignals();
    if (!app.InitInstance(arguments))
        return 1;
    const int result = TerminationRequested() ? 0 : application.exec();
    app.ExitInstance();
    return result;
}
