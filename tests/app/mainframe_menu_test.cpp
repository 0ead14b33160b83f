// The main window's command vocabulary: the menu bar against the designer's menu resource,
// the accelerators, the toolbars, and every command reaching its handler or shown disabled.
#include "app/commands/CommandIds.h"
#include "app/commands/CommandTable.h"
#include "app/frame/MainFrame.h"
#include "canvas/ODViewportWidget.h"
#include "kit/ODController.h"
#include "kit/ODModel.h"
#include "kit/ODRectComponent.h"
#include "kit/ODViewport.h"
#include "support/GoldenFile.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// One line per menu entry: "text\tkeys=id", "-" for a separator, "text>" opening a
// sub-menu and "<" closing it; the keys are the shortcut as the menu shows it.
QStringList MenuLines(const QMenu* menu) {
    // A sub-menu is written by a recursive call between its opening and closing lines, so nested
    // menus end up in one flat list. An entry "&1 Sales" with id 57616 and no shortcut becomes "&1
    // Sales=57616".
    QStringList lines;
    for (const QAction* action : menu->actions()) {
        // Separators and sub-menus are recognised before visibility is looked at, so only plain
        // entries are left out when hidden.
        if (action->isSeparator()) {
            lines << QStringLiteral("-");
        } else if (action->menu()) {
            lines << action->text() + u'>';
            lines << MenuLines(action->menu());
            lines << QStringLiteral("<");
        } else if (action->isVisible()) {
            QString text = action->text();
            // shortcut() is the first of an action's keys; further ones, such as a second key for
            // Cut, do not appear in these lines.
            if (!action->shortcut().isEmpty())
                text += u'\t' + action->shortcut().toString(QKeySequence::NativeText);
            lines << text + u'=' + QString::number(action->data().toInt());
        }
    }
    return lines;
}

// The title has to match with its ampersand, as in "&File". Null means no such menu, and MenuLines
// does not accept null.
const QMenu* TopMenu(const CMainFrame& frame, const QString& title) {
    for (const QAction* action : frame.menuBar()->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// The whole menu bar, menu by menu: its title in brackets, then one line per entry as
// MenuLines writes them.
TEST(MainFrameMenus, MenuBarHoldsEveryCommandInItsPlace) {
    CMainFrame frame;
    std::string shown;
    // Each action in the bar must open a menu, since MenuLines follows the pointer without a test.
    for (const QAction* action : frame.menuBar()->actions()) {
        shown += "[" + action->text().toStdString() + "]\n";
        for (const QString& line : MenuLines(action->menu()))
            shown += line.toStdString() + "\n";
    }
    // The comparison covers texts, keys, ids and order together, so a deliberate change to a menu
    // needs the stored "main-menu" text changed with it.
    expectMatchesGolden("main-menu", shown);
}

TEST(MainFrameMenus, AcceleratorsReachTheirCommands) {
    // Some commands have more than one key: Ctrl+X and Shift+Del both belong to 57635. The check
    // below therefore looks through all shortcuts of the action, not only the first.
    const struct {
        const char* keys;
        int id;
    } accelerators[] = {
        {"Ctrl+C", 57634},
        {"Ctrl+N", 57600},
        {"Ctrl+O", 57601},
        {"Ctrl+P", 32823},
        {"Ctrl+S", 57603},
        {"Ctrl+V", 57637},
        {"Alt+Backspace", 57643},
        {"Del", 57632},
        {"Shift+Del", 57635},
        {"Down", 44540},
        {"F6", 57680},
        {"Shift+F6", 57681},
        {"Ctrl+Ins", 57634},
        {"Shift+Ins", 57637},
        {"Left", 44541},
        {"Right", 44542},
        {"Up", 44543},
        {"Ctrl+X", 57635},
        {"Ctrl+Y", 57644},
        {"Ctrl+Z", 57643},
        {"Ctrl+A", Cmd::EditSelectAll},
        {"Ctrl+Q", Cmd::AppExit},
        {"Ctrl++", Cmd::ViewZoomIn},
        {"Ctrl+=", Cmd::ViewZoomIn},
        {"Ctrl+-", Cmd::ViewZoomOut},
        {"Ctrl+0", Cmd::ViewFitPage},
    };
    CMainFrame frame;
    for (const auto& a : accelerators) {
        const QAction* action = frame.Action(a.id);
        ASSERT_NE(action, nullptr) << a.id;
        // Without a format argument the text is read in Qt's portable form, so the names in the
        // table do not depend on platform or language.
        const QKeySequence key = QKeySequence::fromString(QLatin1String(a.keys));
        EXPECT_TRUE(action->shortcuts().contains(key)) << a.keys << " " << a.id;
    }

    // A window key runs its command wherever the focus is in the window.
    frame.show();
    // Keys sent before the window is on screen might not arrive as shortcuts.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.activateWindow();
    int runs = 0;
    // A command without a handler is disabled, and a disabled action ignores its shortcut, so the
    // handler has to be registered before the key is pressed.
    frame.Router().Register(Cmd::FileNew, [&runs] { ++runs; });
    QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
    // The canvas keys stay with the widget that has the focus, outside the canvas too.
    int nudges = 0;
    // This handler would count if the arrow key ran the command as a window shortcut; the count
    // has to stay 0 here and on the canvas.
    frame.Router().Register(Cmd::NudgeUp, [&nudges] { ++nudges; });
    QTest::keyClick(&frame, Qt::Key_Up);
    EXPECT_EQ(nudges, 0);

    // On the canvas they reach its controller, which nudges the selection.
    CODModel model;
    CODViewport viewport;
    viewport.setModel(&model);
    viewport.initialUpdate();
    frame.SetView(new CODViewportWidget(&viewport));
    // The model takes ownership of the rectangle and hands back a plain pointer, which is valid as
    // long as the component stays in the model.
    CODComponent* rect =
        model.append(std::make_unique<CODRectComponent>(odRect(200, 200, 400, 300)));
    viewport.controller()->selection().select(rect);
    QTest::keyClick(frame.centralWidget(), Qt::Key_Up);
    // Up means a smaller y, so the rectangle must leave its starting 200. The size of the step is
    // left open.
    EXPECT_LT(rect->bounds().y(), 200);
    EXPECT_EQ(nudges, 0);
    QTest::keyClick(frame.centralWidget(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(runs, 2) << "window keys work on the canvas too";
    // The frame was declared before the viewport and is destroyed after it. Left in the frame, the
    // canvas widget would outlive the viewport and model it points to, so it is taken out and
    // deleted while they still exist.
    delete frame.takeCentralWidget();
}

TEST(MainFrameMenus, EveryCommandReachesItsHandlerOrIsDisabled) {
    CMainFrame frame;
    // The frame's own commands are enabled from the start; every other command waits for
    // the helper that handles it.
    const QList<int> frameOwn = {
        Cmd::ViewToolbar,      Cmd::ViewStatusBar,   Cmd::HelpTopics, Cmd::Help,
        Cmd::DefaultHelp,      Cmd::ContextHelp,     Cmd::NextPane,   Cmd::PrevPane,
        Cmd::TagListLargeIcon, Cmd::TagListSmallIcon};
    for (const CCommandSpec& spec : CommandSpecs()) {
        QAction* action = frame.Action(spec.id);
        ASSERT_NE(action, nullptr) << spec.id;
        EXPECT_EQ(action->data().toInt(), spec.id);
        // For the frame's own commands only the existence and id of the action are checked, as
        // they have handlers already.
        if (frameOwn.contains(spec.id))
            continue;
        EXPECT_FALSE(action->isEnabled()) << spec.id << " is enabled without a handler";
        int runs = 0;
        bool enabled = true;
        frame.Router().Register(
            spec.id, [&runs] { ++runs; },
            [&enabled] {
                return CCommandState{enabled, false};
            });
        // A handler alone does not enable this entry: with no recent files set, it is only a
        // placeholder. The run checks below are therefore skipped for it.
        if (spec.id == Cmd::FileMruFirst) {
            EXPECT_FALSE(action->isEnabled()) << "the recent list's placeholder stays grayed";
            continue;
        }
        // No refresh is asked for in between, so registering a handler must update the action by
        // itself.
        EXPECT_TRUE(action->isEnabled()) << spec.id;
        action->trigger();
        EXPECT_EQ(runs, 1) << spec.id;
        enabled = false;
        frame.Router().Refresh();
        EXPECT_FALSE(action->isEnabled()) << spec.id;
        // Qt does not emit triggered for a disabled action, so the count must stay at 1.
        action->trigger();
        EXPECT_EQ(runs, 1) << spec.id << " ran while disabled";
    }
}

TEST(MainFrameMenus, ToolBarsCarryTheirButtons) {
    // In the button lists 0 marks a separator, and the order is that of the buttons on the bar.
    const struct {
        int barId;
        const char* title;
        QList<int> buttons;
    } bars[] = {
        {59392,
         "Main",
         {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57609, 57670, 57632, 57643, 57644, 0,
          40108, 40107, 40109, 0, 40151}},
        {59396, "Align", {44505, 22809, 44500, 44502, 22812, 44504, 22805}},
        {59397, "Nudge", {44543, 44540, 44541, 44542}},
        {59398, "Structure", {44536, 44550, 0, 44533, 44507, 44531, 44508}},
        {59399, "Symbols", {44525, 32821, 32822, 22802}},
    };
    CMainFrame frame;
    QStringList names;
    for (const auto& b : bars) {
        const QToolBar* bar = frame.ToolBar(b.barId);
        ASSERT_NE(bar, nullptr) << b.title;
        EXPECT_EQ(bar->windowTitle().toStdString(), b.title);
        EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
        EXPECT_EQ(frame.toolBarArea(const_cast<QToolBar*>(bar)), Qt::TopToolBarArea);
        QList<int> buttons;
        for (const QAction* action : bar->actions()) {
            // Separators are turned into the 0 of the table, so a missing or misplaced one shows
            // up in the comparison too.
            buttons << (action->isSeparator() ? 0 : action->data().toInt());
            if (!action->isSeparator()) {
                EXPECT_FALSE(action->icon().isNull()) << action->data().toInt();
                EXPECT_FALSE(action->toolTip().isEmpty()) << action->data().toInt();
            }
        }
        EXPECT_EQ(buttons, b.buttons) << b.title;
        names << bar->objectName();
    }
    // Qt's saveState and restoreState tell toolbars apart by these object names, so renaming one
    // would make a state saved earlier miss it.
    EXPECT_EQ(names, (QStringList{"MainToolBar", "AlignToolBar", "NudgeToolBar", "StructureToolBar",
                                  "SymbolsToolBar"}));
    // Tooltips are the prompts' second halves; the status bar gets the first.
    EXPECT_EQ(frame.Action(Cmd::FileNew)->toolTip(), QStringLiteral("New"));
    EXPECT_EQ(frame.Action(Cmd::FileNew)->statusTip(), QStringLiteral("Create a new document"));
    EXPECT_EQ(frame.Action(Cmd::FileDeleteCoverPage)->toolTip(),
              QStringLiteral("Delete a cover page"));
}

TEST(MainFrameMenus, RecentListFillsThePlaceholdersSlot) {
    CMainFrame frame;
    int opened = 0;
    // Only the second slot gets a handler, so the first shows that a listed file without one stays
    // disabled.
    frame.Router().Register(Cmd::FileMruFirst + 1, [&opened] { ++opened; });
    // The second entry is shown by what follows its last backslash, with the ampersand doubled so
    // that it is not taken for a mnemonic: "/home/u\FAX1::R&D" becomes "&2 FAX1::R&&D". Its id is
    // 57616 + 1. The empty third entry ends the list.
    frame.SetRecentFiles({QStringLiteral("Sales"), QStringLiteral("/home/u\\FAX1::R&D"), QString(),
                          QStringLiteral("Hidden after the empty entry")});
    const QStringList lines = MenuLines(TopMenu(frame, QStringLiteral("&File")));
    const qsizetype at = lines.indexOf(QStringLiteral("&1 Sales=57616"));
    // indexOf gives -1 when the line is missing, so this must hold before the lines after it are
    // indexed.
    ASSERT_GE(at, 0) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[at + 1], QStringLiteral("&2 FAX1::R&&D=57617"));
    // The separator directly after the second file shows that the entry behind the empty one was
    // not listed.
    EXPECT_EQ(lines[at + 2], QStringLiteral("-"));
    EXPECT_FALSE(frame.Action(Cmd::FileMruFirst)->isEnabled()) << "no handler yet";
    frame.Action(Cmd::FileMruFirst + 1)->trigger();
    EXPECT_EQ(opened, 1);
    // An empty list has to bring the placeholder back in the same slot, under the same id.
    frame.SetRecentFiles({});
    EXPECT_TRUE(MenuLines(TopMenu(frame, QStringLiteral("&File")))
                    .contains(QStringLiteral("Recent File=57616")));
}

} // namespace
