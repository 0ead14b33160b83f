/*
 * Ties the canvas to the frame's command router. The four menu helpers register their commands as
 * members are built, then the constructor connects the clipboard, the controller, its command
 * processor and the viewport, whose signals lead to a router refresh; the viewport's also updates
 * the zoom pane.
 */
#include "app/commands/CanvasCommands.h"

#include "app/frame/MainFrame.h"
#include "canvas/TarnCoverController.h"
#include "canvas/TarnCoverView.h"
#include "canvas/TarnCoverViewport.h"
#include "kit/ODModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

// The initialisers already call frame.Router(), so the frame must have its router before it makes
// this object.
CCanvasCommands::CCanvasCommands(CMainFrame& frame, CTarnCoverView& view, CUiSeam& ui,
                                 CPreferences& preferences)
    : m_frame(frame), m_view(view), m_edit(frame.Router(), view),
      m_viewCommands(frame.Router(), view, ui, preferences),
      m_insert(frame.Router(), view, preferences), m_layout(frame.Router(), view) {
    connect(&view, &CTarnCoverView::contextMenuRequested, this, &CCanvasCommands::ShowContextMenu);
    // Paste follows the clipboard, which other windows and programs fill and empty too.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { m_frame.Router().Refresh(); });
    ConnectController();
    // The zoom pane follows the magnification, and Zoom In and Out their ends of it.
    CTarnCoverViewport* viewport = view.coverViewport();
    const auto showZoom = [this, viewport] {
        m_frame.ShowZoomPercent(viewport->magnificationX());
        m_frame.Router().Refresh();
    };
    connect(viewport, &CODViewport::magnificationChanged, this, showZoom);
    // Called once by hand, as the signal reports only later changes and the pane needs the present
    // zoom.
    showZoom();
}

void CCanvasCommands::ConnectController() {
    CTarnCoverController* controller = m_view.coverController();
    if (!controller || !controller->model())
        return;
    CCommandRouter& router = m_frame.Router();
    const auto refresh = [&router] { router.Refresh(); };
    CODCommandProcessor& processor = controller->model()->commandProcessor();
    connect(controller, &CODController::selectionChanged, this, refresh);
    connect(&processor, &CODCommandProcessor::executed, this, refresh);
    connect(&processor, &CODCommandProcessor::undone, this, refresh);
    router.Refresh();
}

void CCanvasCommands::ShowContextMenu(QPoint globalPos, bool componentMenu) {
    std::unique_ptr<QMenu> menu(componentMenu ? m_frame.NewComponentMenu(&m_view)
                                              : m_frame.NewViewportMenu(&m_view));
    // The actions must be up to date before the menu opens; exec blocks until it closes, and the
    // unique_ptr then deletes it.
    m_frame.Router().Refresh();
    menu->exec(globalPos);
}
