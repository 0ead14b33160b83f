#include "app/DesignerMain.h"

#include "app/QuillardApp.h"
#include "app/TerminationSignals.h"
#include "app/WidgetUiSeam.h"

#include <QApplication>
#include <QIcon>

// Q_INIT_RESOURCE must not stand inside a namespace.
static void initAppIcon() {
    Q_INIT_RESOURCE(AppIcon);
}

int RunDesigner(const QStringList& arguments) {
    // The installed icon of the desktop's theme, else the one built in.
    initAppIcon();
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.tarn.Quillard"),
                                                 QIcon(QStringLiteral(":/org.tarn.Quillard.svg"))));
    CWidgetUiSeam ui;
    CQuillardApp app(ui);
    QuitOnTerminationSignals();
    if (!app.InitInstance(arguments))
        return 1;
    const int result = TerminationRequested() ? 0 : QApplication::exec();
    app.ExitInstance();
    return result;
}
