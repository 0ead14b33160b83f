// The main window's remembered place, its close and the bars shown and hidden together.
#include "AppTestEnvironment.h"
#include "ScriptedUiSeam.h"
#include "app/QuillardApp.h"
#include "app/TarnCoverDoc.h"
#include "app/commands/CommandIds.h"
#include "app/frame/FramePlacement.h"
#include "app/frame/MainFrame.h"
#include "canvas/ODViewportWidget.h"
#include "canvas/TagList.h"
#include "canvas/TagListBar.h"
#include "kit/ODModel.h"
#include "kit/ODViewport.h"
#include "model/TarnCoverModel.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

namespace {

const QString kKey = QStringLiteral("Software\\Tarn\\Quillard");
const std::string kSettings = "Software\\Tarn\\Quillard\\Settings";

class FrameWindow : public AppTestEnvironment {
protected:
    // Negative positions are stored as their unsigned 32-bit pattern: -400 becomes 4294966896. The
    // reader has to turn that back into a signed number.
    void StorePlace(std::initializer_list<std::pair<const char*, int>> values) {
        const platform::RegistryKey settings = UserKey(kSettings);
        for (const auto& [name, value] : values)
            settings.setDword(name, static_cast<std::uint32_t>(value));
    }
    // A missing key and a missing value both give nullopt, so one test covers either when nothing
    // may have been written.
    std::optional<std::uint32_t> Stored(const char* name) {
        const auto key = ExistingUserKey(kSettings);
        return key ? key->dwordValue(name) : std::nullopt;
    }
    // A frame built without a settings key has no stored place to read, so this is the place the
    // others fall back to.
    static QRect DefaultGeometry() {
        CMainFrame frame;
        return frame.geometry();
    }
};

TEST_F(FrameWindow, ClosedWindowReopensAtTheSamePlaceWithItsBars) {
    {
        CMainFrame frame(kKey);
        // A QRect made from two points includes both of them, so this one is 800 wide and 600
        // high: 899 - 100 + 1 and 649 - 50 + 1.
        frame.setGeometry(QRect(QPoint(100, 50), QPoint(899, 649)));
        frame.show();
        // The user moves the Nudge bar to the left edge.
        frame.addToolBar(Qt::LeftToolBarArea, frame.ToolBar(BarId::Nudge));
        // Closing is what writes the place and the bars, so both changes have to be made before
        // it.
        ASSERT_TRUE(frame.close());
    }
    EXPECT_EQ(Stored("Left"), 100u);
    EXPECT_EQ(Stored("Top"), 50u);
    // Right and Bottom are stored as left + width and top + height, 100 + 800 and 50 + 600. That
    // is one more than QRect's own right() and bottom().
    EXPECT_EQ(Stored("Right"), 900u);
    EXPECT_EQ(Stored("Bottom"), 650u);
    EXPECT_TRUE(ExistingUserKey(kSettings + "\\Toolbar_Settings").has_value());

    // The place and the bars are restored by the constructor; this frame is never shown.
    CMainFrame again(kKey);
    EXPECT_EQ(again.geometry(), QRect(100, 50, 800, 600));
    EXPECT_EQ(again.toolBarArea(again.ToolBar(BarId::Nudge)), Qt::LeftToolBarArea);
    // A bar the user did not move has to stay where it was when the others are restored.
    EXPECT_EQ(again.toolBarArea(again.ToolBar(BarId::Align)), Qt::TopToolBarArea);
}

TEST_F(FrameWindow, IncompleteOrUnreachablePlaceGivesTheDefaultPlace) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // In the third case the window is 410 high, from -400 to 10, so its lowest strip is on the
    // screen but its title bar is not, and that counts as unreachable. In the last case both sizes
    // are 0.
    const struct {
        const char* name;
        std::initializer_list<std::pair<const char*, int>> values;
    } cases[] = {
        {"three of four", {{"Top", 50}, {"Left", 100}, {"Bottom", 650}}},
        {"right of every screen",
         {{"Top", 50},
          {"Left", screen.right() + 500},
          {"Bottom", 650},
          {"Right", screen.right() + 1300}}},
        {"title bar above every screen",
         {{"Top", -400}, {"Left", 100}, {"Bottom", 10}, {"Right", 900}}},
        {"empty rectangle", {{"Top", 50}, {"Left", 100}, {"Bottom", 50}, {"Right", 100}}},
    };
    const QRect fallback = DefaultGeometry();
    for (const auto& c : cases) {
        // Values left by the case before would complete an incomplete set: an old Right would turn
        // "three of four" into a full rectangle.
        ExistingUserKey("Software\\Tarn\\Quillard")->deleteSubKey("Settings");
        StorePlace(c.values);
        CMainFrame frame(kKey);
        EXPECT_EQ(frame.geometry(), fallback) << c.name;
    }
    // A window partly off the screen but with its title bar on it stays where it was.
    EXPECT_TRUE(FrameRectReachable(QRect(screen.right() - 100, 10, 800, 600)));
    EXPECT_FALSE(FrameRectReachable(QRect(screen.right() - 20, 10, 800, 600)));
}

// A place saved at another scale factor can be larger than the screen: it is fitted into
// the screen's available area, so that every edge of the window can be reached.
TEST_F(FrameWindow, APlaceLargerThanTheScreenIsFittedToIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Each direction is fitted on its own. On a screen at 0,0 of 800 by 600 the second case is
    // stored as 20,10 with 400 by 900 and comes back as 20,0 with 400 by 600: the left edge and
    // width stay, the top moves up and the height is cut.
    const struct {
        const char* name;
        QRect stored;
        QRect placed;
    } cases[] = {
        {"both ways",
         QRect(screen.left() + 20, screen.top() + 10, screen.width() * 2, screen.height() * 2),
         screen},
        {"too tall only", QRect(screen.left() + 20, screen.top() + 10, 400, screen.height() + 300),
         QRect(screen.left() + 20, screen.top(), 400, screen.height())},
        {"fits", QRect(screen.left() + 20, screen.top() + 10, 400, 300),
         QRect(screen.left() + 20, screen.top() + 10, 400, 300)},
    };
    for (const auto& c : cases) {
        const QRect& r = c.stored;
        // The edges are worked out from position and size because bottom() and right() would be
        // one too small for the stored form. All four values are written in each case, so nothing
        // is left over from the one before.
        StorePlace({{"Top", r.top()},
                    {"Left", r.left()},
                    {"Bottom", r.top() + r.height()},
                    {"Right", r.left() + r.width()}});
        CMainFrame frame(kKey);
        EXPECT_EQ(frame.geometry(), c.placed) << c.name;
    }
}

TEST_F(FrameWindow, CancelAtTheSavePromptKeepsTheWindowAndWritesNothing) {
    CMainFrame frame(kKey);
    frame.show();
    int asked = 0;
    bool answer = false;
    // The prompt reads the answer through a reference, so changing the variable later changes the
    // reply without setting a new prompt.
    frame.SetClosePrompt([&] {
        ++asked;
        return answer;
    });
    EXPECT_FALSE(frame.close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(frame.isVisible());
    // The place and the bars may be saved only after the prompt has agreed to the close; a refused
    // close leaves the settings untouched.
    EXPECT_FALSE(Stored("Top").has_value());
    EXPECT_FALSE(ExistingUserKey(kSettings + "\\Toolbar_Settings").has_value());

    // File > Exit closes the same way.
    answer = true;
    // The frame has no handler of its own for Exit, so the test supplies one that goes through
    // close() and thereby through the prompt.
    frame.Router().Register(Cmd::AppExit, [&frame] { frame.close(); });
    frame.Action(Cmd::AppExit)->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_TRUE(Stored("Top").has_value());
}

TEST_F(FrameWindow, ViewToolbarHidesAndShowsEveryBarTogether) {
    CMainFrame frame(kKey);
    frame.show();
    QAction* toolbar = frame.Action(Cmd::ViewToolbar);
    QAction* statusBar = frame.Action(Cmd::ViewStatusBar);
    // The widgets are collected anew at each call: the status bar, the toolbars and the docks,
    // which include the list bar.
    auto bars = [&frame] {
        QList<QWidget*> all{frame.statusBar()};
        for (QToolBar* bar : frame.findChildren<QToolBar*>())
            all << bar;
        for (QDockWidget* dock : frame.findChildren<QDockWidget*>())
            all << dock;
        return all;
    };
    EXPECT_TRUE(toolbar->isChecked());
    EXPECT_TRUE(statusBar->isChecked());
    // This one command also hides the status bar, so the check mark of the Status Bar command has
    // to follow.
    toolbar->trigger();
    for (QWidget* bar : bars())
        EXPECT_FALSE(bar->isVisible()) << bar->objectName().toStdString();
    EXPECT_FALSE(toolbar->isChecked());
    EXPECT_FALSE(statusBar->isChecked());
    toolbar->trigger();
    for (QWidget* bar : bars())
        EXPECT_TRUE(bar->isVisible()) << bar->objectName().toStdString();
    EXPECT_TRUE(toolbar->isChecked());

    // Status Bar alone; and a main toolbar the user closed comes back with the others.
    statusBar->trigger();
    EXPECT_FALSE(frame.statusBar()->isVisible());
    EXPECT_TRUE(frame.ToolBar(BarId::Main)->isVisible());
    statusBar->trigger();
    // Hidden directly, not through the command, as when the user closes the bar. The View Toolbar
    // mark follows the main bar alone, since the other bars are still visible at this point.
    frame.ToolBar(BarId::Main)->hide();
    EXPECT_FALSE(toolbar->isChecked());
    // The command is unchecked now, so triggering it shows everything; the bars already visible
    // must stay so.
    toolbar->trigger();
    for (QWidget* bar : bars())
        EXPECT_TRUE(bar->isVisible()) << bar->objectName().toStdString();
}

} // namespace

namespace {

TEST(FrameListBar, DocksLeftOrRightAndSwitchesIconsFromItsMenu) {
    CMainFrame frame;
    QDockWidget* dock = frame.ListBarDock();
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("List Bar"));
    EXPECT_EQ(dock->objectName(), QStringLiteral("ListBar"));
    EXPECT_EQ(dock->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    EXPECT_EQ(frame.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    EXPECT_EQ(dock->widget(), frame.TagListBar());

    QAction* large = frame.Action(Cmd::TagListLargeIcon);
    QAction* small = frame.Action(Cmd::TagListSmallIcon);
    // Small icons are the starting state, so the switch to large ones below is a real change.
    EXPECT_TRUE(small->isChecked());
    large->trigger();
    EXPECT_TRUE(frame.TagListBar()->largeIcons());
    EXPECT_TRUE(large->isChecked());
    EXPECT_FALSE(small->isChecked());
    // The setting has to reach each group, not just the bar. The groups are numbered from 0
    // without gaps, which makes the cast valid.
    for (int g = 0; g < kTagListGroupCount; ++g)
        EXPECT_TRUE(frame.TagListBar()->group(static_cast<TagListGroup>(g))->largeIcons());
    small->trigger();
    EXPECT_FALSE(frame.TagListBar()->largeIcons());
}

} // namespace

namespace {

// The designer as a whole: the frame's close asks the document to save a changed page.
TEST_F(FrameWindow, ClosingTheDesignerAsksToSaveAChangedPageFirst) {
    // A full set of settings is stored beforehand so that the start has no need to ask: no answers
    // are queued for it. The Wizard value of 0 keeps the Cover Page Options from coming up.
    const platform::RegistryKey key = UserKey("Software\\Tarn\\Quillard");
    key.setString("HostName", "no-such-host.invalid");
    key.setString("Port", "2996");
    key.setString("User", "carol");
    key.setString("Pwd", "");
    const platform::RegistryKey settings = UserKey(kSettings);
    settings.setString("FontFace", "Arial");
    for (const char* name : {"Italic", "Bold", "Wizard", "PageType", "TagPlacement", "SnapOn"})
        settings.setDword(name, 0);
    for (const char* name : {"Size", "TextWidth", "VertGrid", "HorizGrid", "Visible"})
        settings.setDword(name, 1);

    CScriptedUiSeam ui;
    CQuillardApp app(ui);
    ASSERT_TRUE(app.InitInstance({}));
    // Drops whatever the start has logged, so that the comparison below sees the save prompt
    // alone.
    ui.ClearLog();
    // Marks the page as changed without a real edit, which is enough to make the close ask.
    app.Document().Model().setModified(true);
    // The question is put while close() runs, so the answer must be waiting before the call.
    ui.QueueAnswer(MsgAnswer::Cancel);
    EXPECT_FALSE(app.MainFrame()->close());
    EXPECT_EQ(ui.Texts(),
              QStringList{QStringLiteral("Do you wish to save the current cover page?")});
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_FALSE(Stored("Top").has_value());

    // No gives up the changes and lets the window close, this time by way of the Exit command that
    // the application has connected.
    ui.QueueAnswer(MsgAnswer::No);
    app.MainFrame()->Action(Cmd::AppExit)->trigger();
    EXPECT_FALSE(app.MainFrame()->isVisible());
    EXPECT_TRUE(Stored("Top").has_value());
    // Cancel and No must both have been taken, which shows that the second close asked again.
    EXPECT_TRUE(ui.AllAnswersUsed());
    app.ExitInstance();
}

} // namespace

namespace {

TEST(FramePanes, F6AndShiftF6MoveBetweenTheCanvasAndTheListBar) {
    CMainFrame frame;
    CODModel model;
    CODViewport viewport;
    viewport.setModel(&model);
    viewport.initialUpdate();
    frame.SetView(new CODViewportWidget(&viewport));
    frame.show();
    QApplication::setActiveWindow(&frame);
    // Focus moves and shortcuts need an active window, so the test cannot go on without it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.centralWidget()->setFocus();
    // The focus is expected on the open group inside the list bar, not on the bar itself.
    const QWidget* openGroup = frame.TagListBar()->currentWidget();
    // The key is sent to whichever widget has the focus at the time, so each press starts from
    // where the one before led.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), openGroup);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), frame.centralWidget());
    // With two panes both directions lead to the same one, so this shows that Shift+F6 moves the
    // focus, not which way round it goes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), openGroup);
    // The viewport and model are destroyed before the frame, so the canvas widget that points to
    // them has to go first.
    delete frame.takeCentralWidget();
}

} // namespace
