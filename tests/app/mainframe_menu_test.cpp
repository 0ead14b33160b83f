// The main window's command vocabulary: the menu bar against the designer's menu resource,
// the accelerators, the toolbars, and every command reaching its handler or shown disabled.
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/MainFrame.h"
#include "canvas/ODViewportWidget.h"
#include "kit/ODController.h"
#include "kit/ODModel.h"
#include "kit/ODRectComponent.h"
#include "kit/ODViewport.h"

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
    QStringList lines;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            lines << QStringLiteral("-");
        } else if (action->menu()) {
            // A sub-menu is flattened in place by recursion. Grouping, for example, becomes
            // "&Grouping>", "&Group=44536", "&Ungroup=44550", "<".
            lines << action->text() + u'>';
            lines << MenuLines(action->menu());
            lines << QStringLiteral("<");
        } else if (action->isVisible()) {
            QString text = action->text();
            // shortcut() returns only the first key of an action. Cut therefore shows Ctrl+X and
            // not its second key, Shift+Del; the accelerator test covers the alternatives.
            if (!action->shortcut().isEmpty())
                text += u'\t' + action->shortcut().toString(QKeySequence::NativeText);
            // An entry without a command id would appear as "=0", since toInt gives 0 for an empty
            // variant.
            lines << text + u'=' + QString::number(action->data().toInt());
        }
    }
    return lines;
}

// Compares the raw title, mnemonic ampersand included, so "&File" matches and "File" does not.
// Returns null when no title matches.
const QMenu* TopMenu(const CMainFrame& frame, const QString& title) {
    for (const QAction* action : frame.menuBar()->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

TEST(MainFrameMenus, MenuBarIsTheDesignersMenuResource) {
    // The ids are written as numbers rather than Cmd names, so a changed constant fails the test
    // instead of changing the expectation with it. Texts must match exactly, down to the trailing
    // blank in "&Time Sent ".
    const struct {
        const char* title;
        QStringList lines;
    } menus[] = {
        {"&File",
         {"&New\tCtrl+N=57600", "&Open...\tCtrl+O=57601", "Open &Template=22833", "-",
          "&Save\tCtrl+S=57603", "Sav&e On Server=22795", "Save &As...=57604", "-",
          "&Cover Page Preview=57609", "Preview With &Long Values=40150", "&Page Size=22815", "-", "Recent File=57616", "-",
          "&Delete Cover Page=32837", "-", "E&xit=57665"}},
        {"&Edit",
         {"&Undo\tCtrl+Z=57643", "&Redo\tCtrl+Y=57644", "-", "Cu&t\tCtrl+X=57635",
          "&Copy\tCtrl+C=57634", "&Paste\tCtrl+V=57637", "&Delete\tDel=57632", "-",
          "Propertie&s...=44546", "User P&references...=22816"}},
        {"&View",
         {"&Toolbar=59392", "&Status Bar=59393", "-", "&Rulers=40100",
          "Page &Bounds=44544", "&Grid=44534",
          "S&nap to Grid=44549", "Gri&d Properties...=44535", "-", "&Zoom Normal=44561",
          "Z&oom...=22832"}},
        {"&Insert",
         {"&General Tags>", "&Subject=22784", "&Memo Area=22785", "S&ignature=32825",
          "&Date Sent=22793", "&Time Sent =22790", "T&otal Pages=22791", "&Cost Code=32843",
          "&Applicaton Reference=32844", "<",
          "&Sender Tags>", "From &Name=22779", "From &Company=22781", "From &Fax #=22782",
          "From &Voice #=22783", "From Address &1=32838", "From Address &2=32839",
          "From Address &3=32840", "From C&ountry=32841", "From &Email=32842", "<",
          "&Recipient Tags>", "To &Name=22775", "To &Company=22777", "To &Fax #=22773",
          "To &Voice #=22774", "<",
          "&Company Tags>", "&Company Name=32829", "&Fax Phone #=32832",
          "&Voice Phone #=32833", "A&ddress Line &1=32826", "Address Line &2=32827",
          "Address Line &3=32828", "C&ountry=32830", "&Email Address=32831", "<",
          "&User Defined Tags>", "User Tag &1=22786", "User Tag &2=22787", "User Tag &3=22788",
          "User Tag &4=22789", "<", "-",
          "&Background Image=22802", "&Image=32822", "&Text=32821"}},
        {"&Layout",
         {"&Order>", "&Bring to Front=44533", "&Send to Back=44507", "Bring &Forward=44531",
          "Send Bac&kward=44508", "<",
          "&Align>", "&Top=44505", "&Bottom=44500", "&Left=44502", "&Right=44504",
          "Align &Vertical=22812", "Align &Horizontal=22809", "Align End-To-End=22805", "<",
          "&Grouping>", "&Group=44536", "&Ungroup=44550", "<",
          "&Nudge>", "Nudge &Up\tUp=44543", "Nudge &Down\tDown=44540", "Nudge &Left\tLeft=44541",
          "Nudge &Right\tRight=44542", "<", "-", "Distribute &Horizontally=40101",
          "Distribute &Vertically=40102", "Make Same &Width=40103", "Make Same H&eight=40104"}},
        {"&Align",
         {"&Top=44505", "&Horizontal=22809", "&Bottom=44500", "-", "&Left=44502",
          "&Vertical=22812", "&Right=44504", "-", "&End-to-End=22805"}},
        {"&Tools", {"&Check for Fax=40151"}},
        {"Se&rver", {"&Connect=22796"}},
        {"&Help", {"&Help Topics=57667", "-", "&About Quillard=57664"}},
    };
    CMainFrame frame;
    QStringList titles;
    for (const QAction* action : frame.menuBar()->actions())
        titles << action->text();
    QStringList expectedTitles;
    for (const auto& menu : menus)
        expectedTitles << QString::fromUtf8(menu.title);
    // Comparing the whole list catches a menu that is extra or out of place, which the lookup by
    // title below would miss.
    EXPECT_EQ(titles, expectedTitles);
    for (const auto& menu : menus) {
        const QMenu* shown = TopMenu(frame, QString::fromUtf8(menu.title));
        // Ends the test on a missing menu, because MenuLines dereferences the pointer it is given.
        ASSERT_NE(shown, nullptr) << menu.title;
        EXPECT_EQ(MenuLines(shown), menu.lines) << menu.title;
    }
}

TEST(MainFrameMenus, AcceleratorsReachTheirCommands) {
    // Several commands have two keys: 57634 answers to Ctrl+C and Ctrl+Ins, 57643 to Ctrl+Z and
    // Alt+Backspace. The check therefore searches all shortcuts of the action, in whatever order
    // they are held.
    const struct {
        const char* keys;
        int id;
    } accelerators[] = {
        {"Ctrl+C", 57634}, {"Ctrl+N", 57600},        {"Ctrl+O", 57601},   {"Ctrl+P", 32823},
        {"Ctrl+S", 57603}, {"Ctrl+V", 57637},        {"Alt+Backspace", 57643},
        {"Del", 57632},    {"Shift+Del", 57635},     {"Down", 44540},     {"F6", 57680},
        {"Shift+F6", 57681}, {"Ctrl+Ins", 57634},    {"Shift+Ins", 57637}, {"Left", 44541},
        {"Right", 44542},  {"Up", 44543},            {"Ctrl+X", 57635},   {"Ctrl+Y", 57644},
        {"Ctrl+Z", 57643},
    };
    CMainFrame frame;
    for (const auto& a : accelerators) {
        const QAction* action = frame.Action(a.id);
        ASSERT_NE(action, nullptr) << a.id;
        const QKeySequence key = QKeySequence::fromString(QLatin1String(a.keys));
        EXPECT_TRUE(action->shortcuts().contains(key)) << a.keys << " " << a.id;
    }

    // A window key runs its command wherever the focus is in the window.
    frame.show();
    // Qt matches a window shortcut only while its window is active, so the frame has to be on
    // screen and activated before keys are sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.activateWindow();
    int runs = 0;
    // Registering a handler is also what enables the action; a disabled one would ignore its
    // shortcut.
    frame.Router().Register(Cmd::FileNew, [&runs] { ++runs; });
    QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
    // The canvas keys stay with the widget that has the focus, outside the canvas too.
    int nudges = 0;
    // With a handler in place, a count of 0 shows that the key did not run the command, rather
    // than that nobody was listening.
    frame.Router().Register(Cmd::NudgeUp, [&nudges] { ++nudges; });
    QTest::keyClick(&frame, Qt::Key_Up);
    EXPECT_EQ(nudges, 0);

    // On the canvas they reach its controller, which nudges the selection.
    CODModel model;
    CODViewport viewport;
    viewport.setModel(&model);
    viewport.initialUpdate();
    // The view becomes the frame's central widget, to which the keys below are sent. Model and
    // viewport are joined first, so the widget starts with a viewport that is ready.
    frame.SetView(new CODViewportWidget(&viewport));
    // The model takes ownership of the rectangle and hands back a plain pointer, which serves the
    // selection and the check of its position.
    CODComponent* rect = model.append(std::make_unique<CODRectComponent>(odRect(200, 200, 400, 300)));
    viewport.controller()->select(rect);
    QTest::keyClick(frame.centralWidget(), Qt::Key_Up);
    // Up reduces y, so anything below the starting 200 counts as a nudge. The length of the step
    // is left open.
    EXPECT_LT(rect->bounds().y(), 200);
    // Still 0 although the rectangle moved: the controller did the work without passing through
    // the router's command.
    EXPECT_EQ(nudges, 0);
    QTest::keyClick(frame.centralWidget(), Qt::Key_N, Qt::ControlModifier);
    // The 2 is the one run from the key sent to the frame plus this one.
    EXPECT_EQ(runs, 2) << "window keys work on the canvas too";
    // Locals are destroyed in reverse order, so the viewport and the model go before the frame.
    // The widget holds a pointer to the viewport and must be gone by then; takeCentralWidget
    // passes its ownership to the caller, who deletes it.
    delete frame.takeCentralWidget();
}

TEST(MainFrameMenus, EveryCommandReachesItsHandlerOrIsDisabled) {
    CMainFrame frame;
    // The frame's own commands are enabled from the start; every other command waits for
    // the helper that handles it.
    const QList<int> frameOwn = {Cmd::ViewToolbar, Cmd::ViewStatusBar, Cmd::HelpTopics,
                                 Cmd::Help,        Cmd::DefaultHelp,   Cmd::ContextHelp,
                                 Cmd::NextPane,    Cmd::PrevPane,      Cmd::TagListLargeIcon,
                                 Cmd::TagListSmallIcon};
    // Takes every entry of the command table through the same stages: disabled without a handler,
    // enabled by registration, run once, then disabled by its state callback. A command added to
    // the table is covered without a change here, unless the frame enables it itself.
    for (const CCommandSpec& spec : CommandSpecs()) {
        QAction* action = frame.Action(spec.id);
        ASSERT_NE(action, nullptr) << spec.id;
        EXPECT_EQ(action->data().toInt(), spec.id);
        // These are enabled without a registered handler, so the next check would fail for them.
        // Only their presence and id are tested.
        if (frameOwn.contains(spec.id))
            continue;
        EXPECT_FALSE(action->isEnabled()) << spec.id << " is enabled without a handler";
        int runs = 0;
        bool enabled = true;
        // The second callback reports whether the command is enabled at the moment; the flag it
        // reads is switched off further down.
        frame.Router().Register(
            spec.id, [&runs] { ++runs; }, [&enabled] { return CCommandState{enabled, false}; });
        // No recent files have been set on this frame, so the entry is still the placeholder, and
        // even a registered handler must not enable it.
        if (spec.id == Cmd::FileMruFirst) {
            EXPECT_FALSE(action->isEnabled()) << "the recent list's placeholder stays grayed";
            continue;
        }
        // No Refresh comes before this check: registration alone has to bring the action up to
        // date.
        EXPECT_TRUE(action->isEnabled()) << spec.id;
        action->trigger();
        EXPECT_EQ(runs, 1) << spec.id;
        enabled = false;
        // Changing the flag does not touch the action by itself. The router asks the state
        // callback again when it is refreshed.
        frame.Router().Refresh();
        EXPECT_FALSE(action->isEnabled()) << spec.id;
        // Qt ignores trigger() on a disabled action, so the count must stay at 1.
        action->trigger();
        EXPECT_EQ(runs, 1) << spec.id << " ran while disabled";
    }
}

TEST(MainFrameMenus, ToolBarsCarryTheirButtons) {
    // A 0 among the buttons marks a separator. Main, for example, starts with 57600, 57601 and
    // 57603, followed by a gap.
    const struct {
        int barId;
        const char* title;
        QList<int> buttons;
    } bars[] = {
        {59392, "Main", {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57609, 57670, 57632, 57643, 57644}},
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
        // Bars may be docked on any side, but a new frame starts with each of these at the top.
        EXPECT_EQ(frame.toolBarArea(const_cast<QToolBar*>(bar)), Qt::TopToolBarArea);
        QList<int> buttons;
        for (const QAction* action : bar->actions()) {
            buttons << (action->isSeparator() ? 0 : action->data().toInt());
            if (!action->isSeparator()) {
                // Separators are left out of this check, as they carry neither picture nor tip.
                EXPECT_FALSE(action->icon().isNull()) << action->data().toInt();
                EXPECT_FALSE(action->toolTip().isEmpty()) << action->data().toInt();
            }
        }
        EXPECT_EQ(buttons, b.buttons) << b.title;
        names << bar->objectName();
    }
    // Qt's saveState and restoreState recognise toolbars by object name, so a renamed bar would no
    // longer match a layout saved under the old name.
    EXPECT_EQ(names, (QStringList{"MainToolBar", "AlignToolBar", "NudgeToolBar",
                                  "StructureToolBar", "SymbolsToolBar"}));
    // Tooltips are the prompts' second halves; the status bar gets the first.
    EXPECT_EQ(frame.Action(Cmd::FileNew)->toolTip(), QStringLiteral("New"));
    EXPECT_EQ(frame.Action(Cmd::FileNew)->statusTip(), QStringLiteral("Create a new document"));
    EXPECT_EQ(frame.Action(Cmd::FileDeleteCoverPage)->toolTip(),
              QStringLiteral("Delete a cover page"));
}

// Recent files take consecutive ids from FileMruFirst, so the first entry is 57616 and the second
// 57617. Both appear where the placeholder stood in the File menu.
TEST(MainFrameMenus, RecentListFillsThePlaceholdersSlot) {
    CMainFrame frame;
    int opened = 0;
    // Only the second entry gets a handler, so that one list can show both a disabled and a
    // working entry.
    frame.Router().Register(Cmd::FileMruFirst + 1, [&opened] { ++opened; });
    // The second name tests the conversion to menu text: the part up to the backslash is dropped,
    // and the ampersand is doubled so that Qt displays it instead of taking it as a mnemonic. The
    // empty string ends the list, whatever follows it.
    frame.SetRecentFiles({QStringLiteral("Sales"), QStringLiteral("/home/u\\FAX1::R&D"),
                          QString(), QStringLiteral("Hidden after the empty entry")});
    const QStringList lines = MenuLines(TopMenu(frame, QStringLiteral("&File")));
    const qsizetype at = lines.indexOf(QStringLiteral("&1 Sales=57616"));
    // The position is used as an index below, so the test cannot go on without it.
    ASSERT_GE(at, 0) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[at + 1], QStringLiteral("&2 FAX1::R&&D=57617"));
    // The separator directly after the second entry proves that the name behind the empty string
    // was not added.
    EXPECT_EQ(lines[at + 2], QStringLiteral("-"));
    EXPECT_FALSE(frame.Action(Cmd::FileMruFirst)->isEnabled()) << "no handler yet";
    frame.Action(Cmd::FileMruFirst + 1)->trigger();
    EXPECT_EQ(opened, 1);
    // An empty list has to bring the placeholder back in place of the numbered entries.
    frame.SetRecentFiles({});
    EXPECT_TRUE(MenuLines(TopMenu(frame, QStringLiteral("&File")))
                    .contains(QStringLiteral("Recent File=57616")));
}

} // namespace
