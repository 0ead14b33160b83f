// quillard-screenshot: starts the designer as a user would see it, logged in to the fax
// server on the given port with the account demo (password demo), opens the shipped
// template, and writes pictures of the main window (on a light and on a dark desktop),
// the tag list bar and the Open Cover Page dialog showing the server's pages into a
// folder. With --scale2 it writes only the main window as a high-density display shows
// it, at a scale factor of 2. scripts/screenshot runs it on the offscreen platform with a
// scratch home and server.
//
//   quillard-screenshot OUTDIR PORT [--scale2]
#include "app/DesignerTranslations.h"
#include "app/QuillardApp.h"
#include "app/commands/CommandIds.h"
#include "app/dialogs/OpenCoverDlg.h"
#include "app/frame/MainFrame.h"
#include "app/frame/WidgetUiSeam.h"
#include "app/session/PasswordHash.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstring>

namespace {

using platform::RegistryKey;
using platform::RegistryRoot;

// The settings of a user who has worked with the designer before: no first-run questions.
bool SeedSettings(const QString& port) {
    const auto key = RegistryKey::create(RegistryRoot::CurrentUser, "Software\\Tarn\\Quillard");
    const auto settings =
        RegistryKey::create(RegistryRoot::CurrentUser, "Software\\Tarn\\Quillard\\Settings");
    if (!key || !settings)
        return false;
    key->setString("HostName", "127.0.0.1");
    key->setString("Port", port.toStdString());
    key->setString("User", "demo");
    key->setString("Pwd", HashPassword(QStringLiteral("demo")));
    settings->setString("FontFace", "Arial");
    const std::pair<const char*, std::uint32_t> values[] = {
        {"Italic", 0},    {"Bold", 0},         {"Size", 10},      {"Wizard", 0},
        {"PageType", 1},  {"TagPlacement", 1}, {"TextWidth", 15}, {"VertGrid", 1},
        {"HorizGrid", 1}, {"Visible", 1},      {"SnapOn", 1},
    };
    for (const auto& [name, value] : values)
        settings->setDword(name, value);
    return true;
}

bool Save(QWidget* widget, const QDir& out, const char* name) {
    const QString path = out.filePath(QLatin1String(name));
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "quillard-screenshot: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A user's click: press and release of the left button.
void Click(QWidget* widget, QPoint at) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// A dark desktop's palette: light text on dark grounds, the other roles derived.
QPalette DarkDesktop() {
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, QColor(0x25, 0x25, 0x25));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    return dark;
}

// Lets the window lay itself out and paint.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QEventLoop loop;
        QTimer::singleShot(40, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const bool scale2 = argc == 4 && std::strcmp(argv[3], "--scale2") == 0;
    // The scale is the platform's, so it is set before the application exists.
    if (scale2)
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillard"));
    // As the designer does: LANG=de_DE.UTF-8 scripts/screenshot takes the German pictures.
    const CDesignerTranslations translations{QLocale()};
    if (argc != 3 && !scale2) {
        std::fprintf(stderr, "usage: quillard-screenshot OUTDIR PORT [--scale2]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() || !SeedSettings(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "quillard-screenshot: no folder %s or no settings\n", argv[1]);
        return 1;
    }

    CWidgetUiSeam ui;
    CQuillardApp app(ui);
    if (!app.InitInstance({}))
        return 1;
    CMainFrame* frame = app.MainFrame();
    frame->resize(scale2 ? QSize(960, 640) : QSize(1280, 860));
    frame->Router().Execute(Cmd::FileOpenTemplate);
    Settle();
    if (scale2) {
        const bool saved = Save(frame, out, "main-window-scale2.png");
        app.ExitInstance();
        return saved ? 0 : 1;
    }

    bool saved = Save(frame, out, "main-window.png");
    saved = Save(frame->ListBarDock(), out, "tag-list-bar.png") && saved;
    {
        const QPalette light = QApplication::palette();
        QApplication::setPalette(DarkDesktop());
        Settle();
        saved = Save(frame, out, "main-window-dark.png") && saved;
        QApplication::setPalette(light);
        Settle();
    }

    // The Open dialog on the server's list, its first page chosen; gone before the frame.
    {
        COpenCoverDlg open(app.Session(), app.Folders(), ui, frame);
        open.show();
        open.findChild<QRadioButton*>(QStringLiteral("id1006"))->click();
        auto* list = open.findChild<QTreeWidget*>(QStringLiteral("id1007"));
        if (list->topLevelItemCount() > 0)
            Click(list->viewport(), list->visualItemRect(list->topLevelItem(0)).center());
        Settle();
        saved = Save(&open, out, "open-dialog.png") && saved;
    }
    app.ExitInstance();
    return saved ? 0 : 1;
}
