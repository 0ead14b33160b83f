/*
 * Shows help pages in a text browser under a bar with Back, Forward and Contents. The browser
 * keeps the history and the current page, and the window holds only the address of the contents
 * page.
 */
#include "app/frame/HelpWindow.h"

#include "app/Strings.h"

#include <QAction>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

CHelpWindow::CHelpWindow(const QUrl& contents, QWidget* parent)
    : QWidget(parent, Qt::Window), m_contents(contents), m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(Str(Ids::ApplicationTitle));
    m_browser->setAccessibleName(tr("Help page"));
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* back = bar->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), tr("&Back"),
                                   m_browser, &QTextBrowser::backward);
    back->setObjectName(QStringLiteral("HelpBack"));
    back->setShortcuts(QKeySequence::Back);
    // Off until the browser reports history through backwardAvailable, since a new browser has no
    // page to go back to.
    back->setEnabled(false);
    QAction* forward = bar->addAction(QIcon::fromTheme(QStringLiteral("go-next")), tr("&Forward"),
                                      m_browser, &QTextBrowser::forward);
    forward->setObjectName(QStringLiteral("HelpForward"));
    forward->setShortcuts(QKeySequence::Forward);
    forward->setEnabled(false);
    // Goes through ShowPage like any other page, so Back returns to the page left.
    QAction* home = bar->addAction(QIcon::fromTheme(QStringLiteral("go-home")), tr("&Contents"),
                                   this, [this] { ShowPage(m_contents); });
    home->setObjectName(QStringLiteral("HelpContents"));
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // Escape and Ctrl+W on every desktop, and what this one's Close key is.
    QList<QKeySequence> closeKeys = {QKeySequence(Qt::Key_Escape),
                                     QKeySequence(Qt::CTRL | Qt::Key_W)};
    // Keys already listed are skipped: two shortcuts on one key in the same window are ambiguous,
    // and neither would close it.
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close))
        if (!closeKeys.contains(key))
            closeKeys << key;
    // close() only hides the window, as it is not set to delete itself on closing, so it can be
    // shown again.
    for (const QKeySequence& key : std::as_const(closeKeys))
        new QShortcut(key, this, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);
    resize(640, 480);
}

void CHelpWindow::ShowPage(const QUrl& page) {
    m_browser->setSource(page);
}

QUrl CHelpWindow::ShownPage() const {
    // Follows links the reader clicked as well, so it can differ from the page last given to
    // ShowPage.
    return m_browser->source();
}
