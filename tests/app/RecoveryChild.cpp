/*
 * Carries out the two designer runs that a test starts in a process of its own, and reports
 * progress as lines on standard output. One run edits a page and waits for its recovery copy
 * before it enters the event loop; the other polls for the main window while RunDesigner holds the
 * thread.
 */
#include "RecoveryChild.h"

#include "ScriptedUiSeam.h"
#include "app/CoverRecovery.h"
#include "app/DesignerMain.h"
#include "app/QuillardApp.h"
#include "app/TarnCoverDoc.h"
#include "app/frame/MainFrame.h"
#include "canvas/TarnCoverView.h"
#include "canvas/TarnCoverViewport.h"
#include "model/CoverCanvas.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

// The flush is needed because standard output into a pipe is fully buffered: a reader waiting for
// the line would not see it, and a kill would lose it. The leading newline sets the line apart
// from unfinished output before it.
void say(const char* line) {
    std::printf("\n%s\n", line);
    std::fflush(stdout);
}

int editUntilKilled() {
    CScriptedUiSeam ui;
    CQuillardApp app(ui);
    if (!app.InitInstance({})) {
        std::fprintf(stderr, "the designer did not start\n");
        return 1;
    }
    CTarnCoverModel& model = app.Document().Model();
    model.append(makeLabel(QStringLiteral("Unsaved work"), QRect(200, 200, 600, 60)));
    placeImage(model, QRect(400, 800, 300, 200));
    app.Document().SetModifiedFlag(true);
    app.Recovery()->SetInterval(50);
    const QString copy = app.Recovery()->ObjectFile();
    // qWaitFor runs the event loop while it waits, so timers can fire meanwhile; after 30 seconds
    // without the file the mode ends with 1.
    if (!QTest::qWaitFor([&copy] { return QFileInfo::exists(copy); }, 30000)) {
        std::fprintf(stderr, "no recovery copy was written\n");
        return 1;
    }
    say("recovery copy written");
    return QApplication::exec();
}

int runUntilASignal() {
    const bool edit = qEnvironmentVariableIsSet("QUILLARD_TEST_EDIT");
    // Polled: the window appears inside RunDesigner, which returns only at the end.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll, edit] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* frame = qobject_cast<CMainFrame*>(window);
            auto* view = frame ? qobject_cast<CTarnCoverView*>(frame->centralWidget()) : nullptr;
            if (view == nullptr || !frame->isVisible())
                continue;
            poll.stop();
            // The edit comes before the "window up" line, so a parent that signals on reading it
            // finds the page already modified.
            if (edit) {
                CTarnCoverModel& model = *view->coverViewport()->coverModel();
                model.append(makeLabel(QStringLiteral("Unsaved work"), QRect(200, 200, 600, 60)));
                dynamic_cast<CTarnCoverDoc&>(model.Host()).SetModifiedFlag(true);
            }
            say("window up");
        }
    });
    poll.start(20);
    const int status = RunDesigner({});
    std::printf("\nexit %d\n", status);
    return status;
}

} // namespace

int RecoveryChild::run(const QString& mode) {
    if (mode == QLatin1String(kEditsUntilKilled))
        return editUntilKilled();
    if (mode == QLatin1String(kRunsUntilASignal))
        return runUntilASignal();
    std::fprintf(stderr, "%s names no child mode: %s\n", kVariable, qPrintable(mode));
    return 2;
}
