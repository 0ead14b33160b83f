// CCanvasCommands: everything the main window offers on the canvas, registered with the
// frame's router by the four menu helpers (Edit, View, Insert, Layout and Align). It
// refreshes the frame's update rules whenever the canvas changes what they read (the
// selection, the undo state, a command run, the clipboard), and shows the frame's canvas menus
// where the view asks for them.
#pragma once

#include "app/commands/EditCommands.h"
#include "app/commands/InsertCommands.h"
#include "app/commands/LayoutCommands.h"
#include "app/commands/ViewCommands.h"

#include <QObject>

class CMainFrame;

class CCanvasCommands : public QObject {
    Q_OBJECT
public:
    CCanvasCommands(CMainFrame& frame, CTarnCoverView& view, CUiSeam& ui,
                    CPreferences& preferences);

private:
    // Follows the signals of the controller that the view's initial update made.
    void ConnectController();
    void ShowContextMenu(QPoint globalPos, bool componentMenu);

    CMainFrame& m_frame;
    CTarnCoverView& m_view;
    CEditCommands m_edit;
    CViewCommands m_viewCommands;
    CInsertCommands m_insert;
    CLayoutCommands m_layout;
};
