// The designer's main window. It owns the command router and builds
// from the command table every action, the main menu, the five dockable toolbars and the
// canvas context menus; each action takes its enabled and checked state from the router's
// rules and runs its handler when triggered, and a command nobody handles stays disabled.
// It carries the status bar (prompts, connection, page and zoom panes) and the docked tag
// list bar, remembers its place and bar layout under the program key's "Settings", and on
// close runs the document's save prompt before anything is written.
#pragma once

#include "app/commands/CommandRouter.h"
#include "model/render/CoverPaper.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;
class CTagListBar;
struct CMenuLine;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // programKeyPath: the registry key under which "Settings" keeps the window's place;
    // empty keeps nothing. The place is restored here, before the window is shown.
    explicit CMainFrame(const QString& programKeyPath = QString(), QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Every menu helper registers its commands here.
    CCommandRouter& Router() { return m_router; }

    // The action of a command number, or null.
    QAction* Action(int commandId) const;
    QToolBar* ToolBar(int barId) const;
    // The docked "List Bar" and the tag list bar inside it.
    QDockWidget* ListBarDock() const { return m_listDock; }
    CTagListBar* TagListBar() const { return m_tagListBar; }

    // The window's title names the page in hand: "NAME - Quillard", with the window's
    // modified mark after the name while the page has unsaved changes.
    void ShowDocumentCaption(const QString& caption);

    // Pane 1: the connection text of the session.
    void ShowConnectionText(const QString& text);
    // Pane 2: "Legal" for page type 2, "A4" for 3, "Letter" for anything else.
    void ShowPageType(CoverPageType pageType);
    static QString PageTypeText(CoverPageType pageType);
    QString ConnectionText() const;
    QString PageText() const;
    // Pane 3: the canvas's magnification, "100%"; a double click on it opens the Zoom
    // dialog.
    void ShowZoomPercent(int percent);
    QString ZoomText() const;

    // The canvas becomes the central widget and takes the focus. Its own keys (arrows,
    // Delete) stay with it: the menus show them, the canvas's controller runs them.
    void SetView(QWidget* view);

    // The canvas context menus, built from the frame's actions; the caller owns them.
    QMenu* NewViewportMenu(QWidget* parent) const;
    QMenu* NewComponentMenu(QWidget* parent) const;

    // The recent list, most recent first (at most 16 entries, the rest are ignored): shown
    // at the File menu's recent slot as "&1 name" … with commands 57616 on; an empty list
    // shows the grayed placeholder.
    void SetRecentFiles(const QStringList& entries);

    // Asked before the window closes; false (Cancel) keeps it open and writes nothing.
    void SetClosePrompt(std::function<bool()> prompt) { m_closePrompt = std::move(prompt); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void CreateListBar();
    void RegisterFrameCommands();
    void UpdateActions();
    // The action of one command, and its recent list entry when it is one.
    void UpdateAction(int commandId);
    void UpdateAction(QAction* action, int commandId);
    QMenu* NewMenu(std::span<const CMenuLine> layout, QWidget* parent) const;
    void FillMenu(QMenu* menu, std::span<const CMenuLine>& layout) const;
    QAction* NewRecentAction(int index, const QString& entry);
    void ToggleAllBars();
    void FocusNextPane(bool forward);

    CCommandRouter m_router;
    QString m_programKeyPath;
    QHash<int, QAction*> m_actions;
    QHash<int, QToolBar*> m_toolBars;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentPlaceholder = nullptr;
    QList<QAction*> m_recentActions;
    QLabel* m_promptPane = nullptr;
    QLabel* m_connectionPane = nullptr;
    QLabel* m_pagePane = nullptr;
    QLabel* m_zoomPane = nullptr;
    QDockWidget* m_listDock = nullptr;
    QList<QPointer<QDockWidget>> m_hiddenWithBars;
    CTagListBar* m_tagListBar = nullptr;
    std::function<bool()> m_closePrompt;
};
