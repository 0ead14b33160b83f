/*
 * Builds the main window's menus and its two status panes. Each menu action holds its command
 * number, and triggering it emits CommandTriggered with that number, so the frame itself carries
 * out no command. The Show methods set the pane texts, and the text getters read them back from
 * the labels, which hold the only copy.
 */
#include "app/MainFrame.h"

#include "app/CommandIds.h"
#include "app/Strings.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace {

// A permanent status pane as wide as its indicator text.
QLabel* AddPane(QStatusBar* bar, int indicator) {
    auto* pane = new QLabel(Str(indicator), bar);
    // The indicator's number is part of the object name, so each pane can be found by it.
    pane->setObjectName(QStringLiteral("pane%1").arg(indicator));
    pane->setAlignment(Qt::AlignCenter);
    // This is a minimum with 8 pixels to spare, not a fixed width: a longer text set later can
    // still widen the pane.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(Str(indicator)) + 8);
    pane->setFrameShape(QFrame::StyledPanel);
    bar->addPermanentWidget(pane);
    return pane;
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(Str(Ids::ApplicationTitle));
    QStatusBar* bar = statusBar();
    // Both panes show their indicator texts until ShowConnectionText and ShowPageType are first
    // called.
    m_connectionPane = AddPane(bar, Ids::NotConnected);
    m_pagePane = AddPane(bar, Ids::PageSizeIndicator);

    QMenu* file = menuBar()->addMenu(Str(Ids::MenuFile));
    AddCommand(file, Str(Ids::MenuFileExit), Cmd::AppExit);
    QMenu* server = menuBar()->addMenu(Str(Ids::MenuServer));
    AddCommand(server, Str(Ids::MenuServerConnect), Cmd::ServerConnect);
    resize(900, 700);
}

QAction* CMainFrame::AddCommand(QMenu* menu, const QString& text, int commandId) {
    QAction* action = menu->addAction(text);
    action->setData(commandId);
    // The number is captured by value because the parameter is gone by the time the action is
    // triggered.
    connect(action, &QAction::triggered, this,
            [this, commandId] { emit CommandTriggered(commandId); });
    return action;
}

QAction* CMainFrame::Action(int commandId) const {
    // The actions are children of their menus, not of the frame; findChildren searches the whole
    // tree and so reaches them.
    for (QAction* action : findChildren<QAction*>()) {
        if (action->data() == commandId)
            return action;
    }
    return nullptr;
}

void CMainFrame::ShowConnectionText(const QString& text) {
    m_connectionPane->setText(text);
}

QString CMainFrame::PageTypeText(int pageType) {
    switch (pageType) {
    case 2:
        return Str(Ids::PageLegal);
    case 3:
        return Str(Ids::PageA4);
    default:
        return Str(Ids::PageLetter);
    }
}

void CMainFrame::ShowPageType(int pageType) {
    m_pagePane->setText(PageTypeText(pageType));
}

QString CMainFrame::ConnectionText() const {
    return m_connectionPane->text();
}

QString CMainFrame::PageText() const {
    return m_pagePane->text();
}
