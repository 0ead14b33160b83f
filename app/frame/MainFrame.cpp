/*
 * Builds the main window once, in the constructor, and afterwards keeps its actions in step with
 * the command router. The QActions are made first and kept by command number in m_actions; the
 * menus, toolbars and list bar then borrow them, so they must be built later. Triggering an action
 * calls the router's Execute, and the router's signals come back through UpdateActions and
 * UpdateAction, which read each command's State and write it into the action. Check marks of the
 * view commands are computed from the widgets themselves, so code that shows or hides a bar has to
 * call Refresh.
 */
#include "app/frame/MainFrame.h"

#include "app/Strings.h"
#include "app/commands/CommandIds.h"
#include "app/commands/CommandTable.h"
#include "app/frame/FramePlacement.h"
#include "app/frame/HelpViewer.h"
#include "app/frame/MenuLayout.h"
#include "canvas/IconResources.h"
#include "canvas/SvgFileIcon.h"
#include "canvas/TagList.h"
#include "canvas/TagListBar.h"
#include "model/render/CoverPaper.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QWhatsThis>

namespace {

// Both ends of the command range are usable, hence the + 1. Entries past this count would get
// numbers beyond FileMruLast.
constexpr int kRecentMax = Cmd::FileMruLast - Cmd::FileMruFirst + 1;
constexpr int kListBarWidth = 200;

// A permanent status pane as wide as its indicator text.
QLabel* AddPane(QStatusBar* bar, int indicator) {
    auto* pane = new QLabel(Str(indicator), bar);
    pane->setObjectName(QStringLiteral("pane%1").arg(indicator));
    pane->setAlignment(Qt::AlignCenter);
    // The width is measured from the indicator text plus 8 pixels; it is a minimum, so a longer
    // text set later can still widen the pane.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(Str(indicator)) + 8);
    pane->setFrameShape(QFrame::StyledPanel);
    bar->addPermanentWidget(pane);
    return pane;
}

// The desktop theme's icon where it has one; ours otherwise, and when no theme is there.
QIcon CommandIcon(const CCommandSpec& spec) {
    const QIcon bundled =
        spec.iconFile
            ? svgFileIcon(
                  {{QStringLiteral(":/icons/%1.svg").arg(QLatin1String(spec.iconFile)), QSize()}})
            : QIcon();
    if (!spec.themeIcon)
        return bundled;
    return QIcon::fromTheme(QLatin1String(spec.themeIcon), bundled);
}

// The table's menu text of a command (its prompt's last line for commands off the menus).
QString ActionText(const CCommandSpec& spec) {
    // Keeps what follows the last line break: "Opens a page\nOpen" gives "Open", and a text
    // without a break is kept whole.
    return CommandText(spec.text ? spec.text : spec.prompt).section(u'\n', -1);
}

// The keys are in Qt's portable form, which does not depend on the user's language. Several
// sequences may stand in one string, so "Ctrl+Z; Alt+Backspace" gives two; a command without keys
// gives an empty list.
QList<QKeySequence> CommandKeys(const CCommandSpec& spec) {
    if (!spec.keys)
        return {};
    return QKeySequence::listFromString(QLatin1String(spec.keys), QKeySequence::PortableText);
}

// A recent-list entry as the menu shows it: the text after its last backslash, each "&"
// doubled, behind its number (counted from 1, modulo 10) as the mnemonic.
QString RecentText(int index, const QString& entry) {
    // Index 0 with "C:\covers\R&D" gives "&1 R&&D", shown as "1 R&D" with the 1 underlined; index
    // 9 gives "&0", and index 10 is back at "&1". The name is put in last, so a "%1" inside it
    // stays as it is.
    QString name = entry.section(u'\\', -1);
    name.replace(QStringLiteral("&"), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg((index + 1) % 10).arg(name);
}

} // namespace

// The order matters. Menus, toolbars and the list bar look their actions up in m_actions, and the
// frame's own commands are registered before the router's signals are connected, so that a single
// UpdateActions reads all the rules at the end. The placement is restored last, when the bars
// exist, and after the default size so that it can replace it.
CMainFrame::CMainFrame(const QString& programKeyPath, QWidget* parent)
    : QMainWindow(parent), m_programKeyPath(programKeyPath) {
    canvasInitIconResources();
    setWindowTitle(Str(Ids::ApplicationTitle));
    setObjectName(QStringLiteral("MainFrame"));
    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    CreateListBar();
    RegisterFrameCommands();
    connect(&m_router, &CCommandRouter::StatesChanged, this, &CMainFrame::UpdateActions);
    // Registering the helpers' many commands one by one reads only the rule of each.
    connect(&m_router, &CCommandRouter::CommandChanged, this,
            qOverload<int>(&CMainFrame::UpdateAction));
    UpdateActions();
    resize(900, 700);
    RestoreFramePlacement(*this, m_programKeyPath);
}

CMainFrame::~CMainFrame() = default;

// Makes one action for each line of the command table. The window is the parent of all of them, so
// menus and toolbars can drop an action without destroying it.
void CMainFrame::CreateActions() {
    for (const CCommandSpec& spec : CommandSpecs()) {
        auto* action = new QAction(this);
        action->setData(spec.id);
        action->setText(ActionText(spec));
        action->setShortcuts(CommandKeys(spec));
        // Canvas keys are only shown: the focused canvas hands them to its controller, and
        // every other widget keeps them (arrows in a list, Delete in an editor).
        action->setShortcutContext(spec.scope == CommandKeyScope::Canvas ? Qt::WidgetShortcut
                                                                         : Qt::WindowShortcut);
        action->setStatusTip(CommandStatusTip(spec));
        action->setToolTip(CommandToolTip(spec));
        action->setWhatsThis(CommandStatusTip(spec));
        action->setIcon(CommandIcon(spec));
        // Icons are meant for the toolbars; the menus show text only.
        action->setIconVisibleInMenu(false);
        action->setCheckable(spec.checkable);
        // The lambda keeps a copy of the number, so it does not depend on the spec after the loop.
        const int id = spec.id;
        connect(action, &QAction::triggered, this, [this, id] {
            m_router.Execute(id);
            // The handler may have changed what it checks; a check mark Qt toggled on the
            // way in must not outlive it.
            UpdateActions();
        });
        // Adding the action to the window itself lets its shortcut work even when the command is
        // on no menu or toolbar.
        addAction(action);
        m_actions.insert(id, action);
    }
}

// Each round takes the line that titles a top-level menu, then FillMenu eats the lines up to that
// menu's End, which leaves layout at the next title. The File menu is recognised by holding the
// FileMruFirst action, not by its title or position.
void CMainFrame::CreateMenus() {
    std::span<const CMenuLine> layout = MainMenuLayout();
    while (!layout.empty()) {
        const CMenuLine line = layout.front();
        layout = layout.subspan(1);
        QMenu* menu = menuBar()->addMenu(CommandText(line.text));
        FillMenu(menu, layout);
        if (menu->actions().contains(m_actions.value(Cmd::FileMruFirst)))
            m_fileMenu = menu;
    }
    // This action stays in the File menu for good: SetRecentFiles inserts the entries before it.
    // UpdateActions uses the pointer unchecked, so it has to be set before the first update.
    m_recentPlaceholder = m_actions.value(Cmd::FileMruFirst);
}

// Fills menu from the lines up to the End that closes it, consuming them.
void CMainFrame::FillMenu(QMenu* menu, std::span<const CMenuLine>& layout) const {
    FillMenuFromLayout(menu, layout, [this](QMenu* into, const CMenuLine& line) {
        if (!line.text) {
            into->addAction(m_actions.value(line.id));
            return;
        }
        // A text of this menu's own: a twin action that runs the same command.
        QAction* own = m_actions.value(line.id);
        // The twin belongs to the menu it is in and goes away with it, while the frame's own
        // action lives on.
        auto* twin = new QAction(CommandText(line.text), into);
        twin->setData(line.id);
        twin->setStatusTip(own->statusTip());
        // Copied once here because the changed signal reports only later changes.
        twin->setEnabled(own->isEnabled());
        // With twin as the context object, Qt drops this connection when the menu is deleted;
        // otherwise the frame's action would go on calling into a dead twin.
        connect(own, &QAction::changed, twin, [own, twin] { twin->setEnabled(own->isEnabled()); });
        // The click is passed to the frame's action, so the command runs through the same router
        // call and update as everywhere else.
        connect(twin, &QAction::triggered, own, &QAction::trigger);
        into->addAction(twin);
    });
}

// layout is a copy of the span, so the consuming done by FillMenu moves only this local one. There
// is no title line to take off first, unlike in CreateMenus.
QMenu* CMainFrame::NewMenu(std::span<const CMenuLine> layout, QWidget* parent) const {
    auto* menu = new QMenu(parent);
    FillMenu(menu, layout);
    return menu;
}

QMenu* CMainFrame::NewViewportMenu(QWidget* parent) const {
    return NewMenu(ViewportMenuLayout(), parent);
}

QMenu* CMainFrame::NewComponentMenu(QWidget* parent) const {
    return NewMenu(ComponentMenuLayout(), parent);
}

void CMainFrame::CreateToolBars() {
    setDockOptions(dockOptions() | QMainWindow::AnimatedDocks);
    for (const CToolBarSpec& spec : ToolBarSpecs()) {
        auto* bar = new QToolBar(Str(spec.titleId), this);
        // Qt's saving and restoring of a main window's state finds toolbars and docks by object
        // name, so the name has to stay the same between runs.
        bar->setObjectName(QLatin1String(spec.objectName));
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        for (const int id : spec.buttons) {
            // A zero in the button list stands for a separator; it has no action and no command
            // spec to look up.
            if (id == 0)
                bar->addSeparator();
            else
                bar->addAction(m_actions.value(id));
            // The tool button exists only once the action has been added to the bar, so the style
            // is set after addAction.
            if (id != 0 && FindCommandSpec(id)->labelledOnToolBar)
                if (auto* button =
                        qobject_cast<QToolButton*>(bar->widgetForAction(m_actions.value(id))))
                    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        addToolBar(Qt::TopToolBarArea, bar);
        // The button Qt adds when the bar's buttons do not fit carries no text.
        if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            more->setAccessibleName(tr("More Buttons"));
        // A toolbar can also be hidden without a command, for instance from Qt's own context menu
        // of the bars; the Refresh makes the toolbar command's check mark follow.
        connect(bar, &QToolBar::visibilityChanged, &m_router, &CCommandRouter::Refresh);
        m_toolBars.insert(spec.barId, bar);
    }
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // Pane 0 shows the prompts of menus and buttons (status tips) over this idle text.
    m_promptPane = new QLabel(tr("Ready"), bar);
    m_promptPane->setObjectName(QStringLiteral("pane0"));
    // The stretch of 1 gives the prompt all the room the permanent panes to its right leave over.
    bar->addWidget(m_promptPane, 1);
    m_connectionPane = AddPane(bar, Ids::NotConnected);
    m_pagePane = AddPane(bar, Ids::PageSizeIndicator);
    m_zoomPane = new QLabel(bar);
    m_zoomPane->setObjectName(QStringLiteral("zoomPane"));
    m_zoomPane->setAlignment(Qt::AlignCenter);
    // Room for a four-digit percentage is reserved from the start, so the pane keeps its width
    // when the zoom goes from 75% to 100%.
    const int widest = m_zoomPane->fontMetrics().horizontalAdvance(tr("%1%").arg(1500));
    m_zoomPane->setMinimumWidth(widest + 8);
    m_zoomPane->setFrameShape(QFrame::StyledPanel);
    m_zoomPane->setToolTip(tr("Zoom: double-click to choose a magnification"));
    // A QLabel has no double-click signal, so eventFilter catches the event for it.
    m_zoomPane->installEventFilter(this);
    bar->addPermanentWidget(m_zoomPane);
}

void CMainFrame::CreateListBar() {
    m_listDock = new QDockWidget(Str(Ids::ListBarTitle), this);
    m_listDock->setObjectName(QStringLiteral("ListBar"));
    m_listDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_tagListBar = new CTagListBar(m_listDock);
    // These are the frame's own actions, so their check marks follow the router like those in the
    // menus.
    m_tagListBar->setContextActions(
        {m_actions.value(Cmd::TagListLargeIcon), m_actions.value(Cmd::TagListSmallIcon)});
    m_listDock->setWidget(m_tagListBar);
    addDockWidget(Qt::LeftDockWidgetArea, m_listDock);
    // Wide enough for the longest display names in small icons.
    resizeDocks({m_listDock}, {kListBarWidth}, Qt::Horizontal);
}

// Registers the commands the frame handles itself. The first function runs the command; the
// second, where there is one, is the rule that gives its enabled and checked state. The two icon
// size rules read the same flag in opposite senses, so exactly one of them is checked.
void CMainFrame::RegisterFrameCommands() {
    m_router.Register(
        Cmd::TagListLargeIcon, [this] { m_tagListBar->setLargeIcons(true); },
        [this] {
            return CCommandState{true, m_tagListBar->largeIcons()};
        });
    m_router.Register(
        Cmd::TagListSmallIcon, [this] { m_tagListBar->setLargeIcons(false); },
        [this] {
            return CCommandState{true, !m_tagListBar->largeIcons()};
        });
    m_router.Register(
        Cmd::ViewToolbar, [this] { ToggleAllBars(); },
        [this] {
            // isHidden tells whether the bar itself was hidden. isVisible would also be false
            // while the window is not yet shown, and the first update in the constructor would
            // clear the check mark.
            return CCommandState{true, !m_toolBars.value(BarId::Main)->isHidden()};
        });
    m_router.Register(
        Cmd::ViewStatusBar,
        [this] {
            statusBar()->setVisible(statusBar()->isHidden());
            // A status bar has no visibility signal like that of the toolbars, so the router is
            // told here.
            m_router.Refresh();
        },
        [this] {
            return CCommandState{true, !statusBar()->isHidden()};
        });
    // All three help commands open topic 0.
    for (const int id : {int(Cmd::HelpTopics), int(Cmd::Help), int(Cmd::DefaultHelp)})
        m_router.Register(id, [this] { OpenHelpTopic(0, this); });
    m_router.Register(Cmd::ContextHelp, [] { QWhatsThis::enterWhatsThisMode(); });
    m_router.Register(Cmd::NextPane, [this] { FocusNextPane(true); });
    m_router.Register(Cmd::PrevPane, [this] { FocusNextPane(false); });
}

// Reads the rule of every command again. The loop also reaches the placeholder and may enable it,
// so disabling it has to come after the loop.
void CMainFrame::UpdateActions() {
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        UpdateAction(it.value(), it.key());
    // The placeholder only holds the recent list's place.
    m_recentPlaceholder->setEnabled(false);
    // Only the enabled state is taken over: a full UpdateAction would replace the file name with
    // the command's table text.
    for (QAction* action : std::as_const(m_recentActions))
        action->setEnabled(m_router.State(action->data().toInt()).enabled);
}

void CMainFrame::UpdateAction(int commandId) {
    // The placeholder shares the number of the first recent entry and is passed over, or a change
    // of that command would enable it. An unknown number changes nothing.
    if (QAction* action = m_actions.value(commandId); action && action != m_recentPlaceholder)
        UpdateAction(action, commandId);
    for (QAction* recent : std::as_const(m_recentActions))
        if (recent->data().toInt() == commandId)
            recent->setEnabled(m_router.State(commandId).enabled);
}

void CMainFrame::UpdateAction(QAction* action, int commandId) {
    const CCommandState state = m_router.State(commandId);
    action->setEnabled(state.enabled);
    // A rule may supply its own text; once it gives an empty one, the table's text comes back. The
    // spec pointer is used unchecked because the numbers passed in are keys of m_actions, which
    // was filled from that same table.
    const QString text =
        state.text.isEmpty() ? ActionText(*FindCommandSpec(commandId)) : state.text;
    if (action->text() != text)
        action->setText(text);
    // setChecked emits toggled but not triggered, so updating the mark does not run the command
    // again.
    if (action->isCheckable())
        action->setChecked(state.checked);
}

// Every bar shows or hides with the main toolbar: toolbars, status bar and list bar. The
// other docks (the fax check) hide with them and come back if they were open then.
void CMainFrame::ToggleAllBars() {
    // The main toolbar alone decides the direction, so a bar that was hidden on its own also
    // appears when the bars come back.
    const bool show = m_toolBars.value(BarId::Main)->isHidden();
    for (QToolBar* bar : std::as_const(m_toolBars))
        bar->setVisible(show);
    statusBar()->setVisible(show);
    m_listDock->setVisible(show);
    for (QDockWidget* dock : findChildren<QDockWidget*>()) {
        if (dock == m_listDock)
            continue;
        // Only docks open at this moment are noted, so one the user had closed earlier stays
        // closed later. The list holds QPointers, so a dock deleted in the meantime leaves a null
        // entry, not a dangling pointer.
        if (!show && dock->isVisible()) {
            m_hiddenWithBars << dock;
            dock->hide();
        } else if (show && m_hiddenWithBars.contains(dock)) {
            dock->show();
        }
    }
    // Emptied after the docks are back, so that the next hiding starts a new list.
    if (show)
        m_hiddenWithBars.clear();
    m_router.Refresh();
}

// F6 and Shift+F6 move the focus between the panes of the window: the canvas and the
// docked bars that can hold it.
void CMainFrame::FocusNextPane(bool forward) {
    // The central widget comes first, then each dock that is not hidden, in the order Qt lists the
    // children.
    QList<QWidget*> panes;
    if (centralWidget())
        panes << centralWidget();
    for (QDockWidget* dock : findChildren<QDockWidget*>()) {
        if (!dock->isHidden() && dock->widget())
            panes << dock->widget();
    }
    if (panes.isEmpty())
        return;
    const QWidget* focus = QApplication::focusWidget();
    qsizetype current = -1;
    for (qsizetype i = 0; i < panes.size(); ++i) {
        if (focus && (panes[i] == focus || panes[i]->isAncestorOf(focus)))
            current = i;
    }
    const qsizetype count = panes.size();
    // Going back is done by adding count - 1, which keeps the remainder from going negative: of
    // three panes, back from 0 is (0 + 2) % 3 = 2. With the focus in none of them, both directions
    // start at pane 0.
    const qsizetype next = current < 0 ? 0 : (current + (forward ? 1 : count - 1)) % count;
    QWidget* pane = panes[next];
    // A bar of groups gives the focus to its open group.
    if (auto* groups = qobject_cast<QToolBox*>(pane); groups && groups->currentWidget())
        pane = groups->currentWidget();
    pane->setFocus(Qt::OtherFocusReason);
}

// The recent entries are searched first because the first of them has the same number as the
// placeholder in m_actions.
QAction* CMainFrame::Action(int commandId) const {
    for (QAction* action : m_recentActions) {
        if (action->data().toInt() == commandId)
            return action;
    }
    return m_actions.value(commandId);
}

QToolBar* CMainFrame::ToolBar(int barId) const {
    return m_toolBars.value(barId);
}

// The main window takes ownership of view and disposes of the central widget it replaces. Null
// leaves the centre empty.
void CMainFrame::SetView(QWidget* view) {
    setCentralWidget(view);
    if (view)
        view->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::SetRecentFiles(const QStringList& entries) {
    for (QAction* action : std::as_const(m_recentActions)) {
        m_fileMenu->removeAction(action);
        delete action;
    }
    m_recentActions.clear();
    const qsizetype count = std::min<qsizetype>(entries.size(), kRecentMax);
    qsizetype shown = 0;
    // The list ends at its first empty entry: "a", "", "c" shows only "a".
    while (shown < count && !entries[shown].isEmpty())
        ++shown;
    m_recentPlaceholder->setVisible(shown == 0);
    for (qsizetype i = 0; i < shown; ++i) {
        QAction* action = NewRecentAction(int(i), entries[i]);
        // Each entry goes directly before the placeholder and so after the one inserted before it,
        // which keeps the order of the list.
        m_fileMenu->insertAction(m_recentPlaceholder, action);
        m_recentActions << action;
    }
    // The new actions have not been through the router yet; this gives them their enabled state.
    UpdateActions();
}

// The entry's position fixes its command, so index 2 runs FileMruFirst + 2; index must stay below
// kRecentMax. The action is kept out of m_actions, where the placeholder holds the first number.
QAction* CMainFrame::NewRecentAction(int index, const QString& entry) {
    const int id = Cmd::FileMruFirst + index;
    auto* action = new QAction(RecentText(index, entry), m_fileMenu);
    action->setData(id);
    action->setStatusTip(m_recentPlaceholder->statusTip());
    connect(action, &QAction::triggered, this, [this, id] { m_router.Execute(id); });
    return action;
}

void CMainFrame::ShowDocumentCaption(const QString& caption) {
    // Qt shows its modified mark at "[*]" while windowModified is set and nothing there otherwise.
    // Both texts are filled in by one arg call, so a "%2" inside the caption is not replaced.
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(caption, Str(Ids::ApplicationTitle)));
}

void CMainFrame::ShowConnectionText(const QString& text) {
    m_connectionPane->setText(text);
}

QString CMainFrame::PageTypeText(CoverPageType pageType) {
    switch (pageType) {
    case CoverPageType::Legal:
        return Str(Ids::PageLegal);
    case CoverPageType::A4:
        return Str(Ids::PageA4);
    default:
        return Str(Ids::PageLetter);
    }
}

void CMainFrame::ShowPageType(CoverPageType pageType) {
    m_pagePane->setText(PageTypeText(pageType));
}

QString CMainFrame::ConnectionText() const {
    return m_connectionPane->text();
}

QString CMainFrame::PageText() const {
    return m_pagePane->text();
}

void CMainFrame::ShowZoomPercent(int percent) {
    m_zoomPane->setText(tr("%1%").arg(percent));
}

QString CMainFrame::ZoomText() const {
    return m_zoomPane->text();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the event here; everything else takes the normal way through
    // QMainWindow.
    if (watched == m_zoomPane && event->type() == QEvent::MouseButtonDblClick) {
        m_router.Execute(Cmd::ViewZoom);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The prompt comes first, so a refused close leaves the stored placement untouched. Without a
// prompt set, the window closes at once.
void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_closePrompt && !m_closePrompt()) {
        event->ignore();
        return;
    }
    SaveFramePlacement(*this, m_programKeyPath);
    event->accept();
}
