#include "app/DesignerMain.h"

#include "app/QuillardApp.h"
#include "app/TerminationSignals.h"
#include "app/frame/FirstPaint.h"
#include "app/frame/MainFrame.h"
#include "app/frame/WidgetUiSeam.h"

#include <QApplication>
#include <QIcon>
#include <QSessionManager>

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
    // Neither a signal nor the end of the desktop session waits for an answer: unsaved
    // work goes to the recovery copy, which the next start offers.
    QuitOnTerminationSignals([&app] { app.KeepUnsavedWork(); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                     [&app](QSessionManager&) { app.KeepUnsavedWork(); });
    if (!app.InitInstance(arguments))
        return 1;
    NoticeFirstPaint(*app.MainFrame());
    const int result = TerminationRequested() ? 0 : QApplication::exec();
    app.ExitInstance();
    return result;
}
