// The designer's main window. It carries the status bar with the connection pane and the
// page pane, and the menus; every menu action carries its command number and is routed
// through CommandTriggered. The toolbars and the tag list bar join it as the frame grows.
#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);

    // Pane 1: the connection text of the session.
    void ShowConnectionText(const QString& text);
    // Pane 2: "Legal" for page type 2, "A4" for 3, "Letter" for anything else.
    void ShowPageType(int pageType);
    static QString PageTypeText(int pageType);

    QString ConnectionText() const;
    QString PageText() const;

    // The action of a command number, or null.
    QAction* Action(int commandId) const;

signals:
    void CommandTriggered(int commandId);

private:
    QAction* AddCommand(QMenu* menu, const QString& text, int commandId);

    QLabel* m_connectionPane;
    QLabel* m_pagePane;
};
