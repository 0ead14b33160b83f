// CHelpWindow: the window the help pages are shown in. A browser of the pages with Back,
// Forward and Contents on a bar above it (also Alt+Left and Alt+Right); Escape and Ctrl+W
// close it. Closed, it is only hidden, to be shown again by the next topic.
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    // contents: the page Contents goes back to.
    explicit CHelpWindow(const QUrl& contents, QWidget* parent = nullptr);

    void ShowPage(const QUrl& page);
    QUrl ShownPage() const;
    QTextBrowser* Browser() const { return m_browser; }

private:
    QUrl m_contents;
    QTextBrowser* m_browser;
};
