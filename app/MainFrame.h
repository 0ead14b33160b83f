// The designer's main window. It carries the status bar with the connection pane and the
// page pane; the menus, toolbars and the tag list bar join it as the frame grows.
#pragma once

#include <QMainWindow>

class QLabel;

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

private:
    QLabel* m_connectionPane;
    QLabel* m_pagePane;
};
