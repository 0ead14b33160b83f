// The canvas commands of the main window: the frame's actions (menus, keys, the canvas
// menus) reaching the controller through the router, their update rules, and the Zoom,
// Grid Properties and Page Size dialogs applied to the view.
#include "ScriptedUiSeam.h"
#include "app/Preferences.h"
#include "app/commands/CanvasCommands.h"
#include "app/commands/CommandIds.h"
#include "app/frame/MainFrame.h"
#include "canvas/CanvasTestFeedback.h"
#include "canvas/TarnCoverController.h"
#include "canvas/TarnCoverView.h"
#include "canvas/TarnCoverViewport.h"
#include "kit/ODFontProperties.h"
#include "kit/ODInsertCommand.h"
#include "kit/ODRectComponent.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextComponent.h"
#include "model/CoverCanvas.h"
#include "model/CoverTestHost.h"
#include "model/ImageBitmapProperty.h"
#include "model/TarnCoverModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Joins a real frame, view and command set over one model, with dialogs answered by the scripted
// seam. The tests trigger actions or send keys and mouse events, then read the result from the
// model, the viewport and the action states. Coordinates are logical units, 200 to the inch.
struct CanvasCommandsTest : ::testing::Test {
    CanvasCommandsTest() : model(host) {
        coverRegisterImageBitmapProperty();
        view = new CTarnCoverView(&model, feedback);
        frame.SetView(view);
        view->initialUpdate();
        // The commands take the frame and the view, so they are made once the view is in the frame
        // and initialised. They get the preferences by name here, before a test has changed them.
        commands = std::make_unique<CCanvasCommands>(frame, *view, ui, preferences);
        frame.resize(1000, 800);
        frame.show();
        QApplication::processEvents();
        // At 200 dpi and 100 percent one logical unit is one pixel. Snapping is switched off on
        // the next line, so clicks and nudges land on exact coordinates.
        viewport().setDpi(QSizeF(200, 200));
        viewport().setGridTenths({false, false, 1, 1});
        viewport().setScrollPosition(QPoint(0, 0));
    }

    CTarnCoverViewport& viewport() const { return *view->coverViewport(); }
    CTarnCoverController& controller() const { return *view->coverController(); }
    QAction* action(int id) const { return frame.Action(id); }
    // An id without an action reads as disabled instead of dereferencing a null pointer.
    bool enabled(int id) const { return action(id) && action(id)->isEnabled(); }
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after the
    // call still run and may fail as a consequence.
    void trigger(int id) {
        ASSERT_NE(action(id), nullptr) << id;
        ASSERT_TRUE(action(id)->isEnabled()) << id;
        action(id)->trigger();
    }
    // Converts through the viewport, so the click hits the same spot of the page at any zoom or
    // scroll. The event goes to the scroll area's inner widget, which is the one that receives
    // mouse input.
    void click(QPoint logical) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          viewport().logicalToWindow(logical));
    }
    // Inserts through the controller's command, so the box can be undone and ends up selected. The
    // new component is the last of the model, which is how it is found again.
    CODComponent* box(const QRect& bounds) {
        EXPECT_TRUE(controller().execute(std::make_unique<CODInsertCommand>(
            &model, std::make_unique<CODRectComponent>(bounds))));
        return model.component(model.componentCount() - 1);
    }

    // A label put on the page at topLeft, selected and opened for editing with F2.
    CODComponent* labelInEdit(QPoint topLeft) {
        // The text goes straight into the model and not through the controller, so it has to be
        // selected by hand. F2 needs that selection, and the view needs the focus before the key
        // is sent.
        auto text = std::make_unique<CODTextComponent>();
        text->create(topLeft);
        CODComponent* label = model.append(std::move(text));
        controller().selection().select(label);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F2);
        return label;
    }

    // Order matters here. The host precedes the feedback and the model that refer to it, and the
    // commands come last so that they are destroyed first, while the frame, the preferences and
    // the seam they were given still exist.
    CCoverTestHost host;
    CCanvasTestFeedback feedback{host};
    CTarnCoverModel model;
    CScriptedUiSeam ui;
    CPreferences preferences;
    CMainFrame frame;
    CTarnCoverView* view = nullptr;
    std::unique_ptr<CCanvasCommands> commands;
};

TEST_F(CanvasCommandsTest, EveryFieldCommandPlacesItsTag) {
    // The fixed count makes a field command that is added or dropped show up here, since the loop
    // below adapts to whatever the table holds.
    ASSERT_EQ(CInsertCommands::FieldCommands().size(), 33u);
    for (const CInsertCommands::FieldCommand& field : CInsertCommands::FieldCommands()) {
        SCOPED_TRACE(field.tagName);
        trigger(field.id);
        // Triggering only arms a component for placing. The next command replaces the pending one,
        // so the loop needs no click between two fields.
        auto* pending = dynamic_cast<CODSymbolComponent*>(controller().pendingComponent());
        ASSERT_NE(pending, nullptr);
        EXPECT_EQ(pending->name().toStdString(),
                  host.catalogue.DisplayNameForTagName(field.tagName));
    }
    // One click places the component armed last. The count of 1 shows that the fields armed before
    // it did not reach the model, and the name is that of the table's last entry.
    click(QPoint(300, 300));
    ASSERT_EQ(model.componentCount(), 1);
    EXPECT_EQ(model.component(0)->name(), QStringLiteral("User Tag 4"));
    EXPECT_TRUE(enabled(Cmd::EditUndo));
}

TEST_F(CanvasCommandsTest, InsertTextTakesThePreferencesOfTheMoment) {
    // The commands object already exists at this point, so the values set here take effect only if
    // the command reads the preferences when it is triggered.
    preferences.fontFace = QStringLiteral("Courier New");
    preferences.size = 12;
    preferences.bold = 1;
    preferences.textWidth = 0;
    trigger(Cmd::InsertText);
    click(QPoint(200, 200));
    auto* text = dynamic_cast<CODTextComponent*>(model.component(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->font().faceName(), QStringLiteral("Courier New"));
    EXPECT_EQ(text->font().pointSize(), 12);
    // The bold flag of 1 arrives in the font as weight 700.
    EXPECT_EQ(text->font().weight(), 700);
    EXPECT_LT(text->bounds().width(), 200) << "no default length";
}

TEST_F(CanvasCommandsTest, RulesFollowTheSelectionTheUndoStateAndTheBackground) {
    // Two groups of commands with different needs: the first wants at least one selected
    // component, the second at least two. Both are checked below their threshold and again once it
    // is reached.
    const int selectionCommands[] = {Cmd::EditCut, Cmd::EditCopy, Cmd::EditClear,
                                     Cmd::OrderBringToFront, Cmd::NudgeUp};
    const int twoCommands[] = {Cmd::AlignTop, Cmd::AlignVertical, Cmd::AlignHorizontal,
                               Cmd::AlignEndToEnd, Cmd::Group};
    for (const int id : selectionCommands)
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_FALSE(enabled(Cmd::EditUndo));
    EXPECT_FALSE(enabled(Cmd::RemoveBackgroundImage));
    EXPECT_FALSE(enabled(Cmd::EditDefaultProperties));
    EXPECT_TRUE(enabled(Cmd::InsertImage));

    // With nothing to undo the menu text is the bare verb. Once there is a step, its name follows,
    // as in "Undo Insert".
    EXPECT_EQ(action(Cmd::EditUndo)->text(), QStringLiteral("&Undo"));
    CODComponent* first = box(QRect(100, 100, 200, 50));
    EXPECT_TRUE(enabled(Cmd::EditUndo));
    EXPECT_EQ(action(Cmd::EditUndo)->text(), QStringLiteral("&Undo Insert"));
    EXPECT_FALSE(enabled(Cmd::EditRedo));
    for (const int id : selectionCommands)
        EXPECT_TRUE(enabled(id)) << id; // the inserted box is selected
    for (const int id : twoCommands)
        EXPECT_FALSE(enabled(id)) << id;
    CODComponent* second = box(QRect(400, 300, 100, 40));
    // Inserting the second box left it alone in the selection, so the first is selected anew and
    // the second added to it. The order counts: the component selected first stays put and the
    // other is moved to it.
    controller().selection().select(first);
    controller().selection().select(second, true);
    for (const int id : twoCommands)
        EXPECT_TRUE(enabled(id)) << id;

    trigger(Cmd::AlignEndToEnd);
    // The first box starts at 100 and is 200 wide, so the second goes to 100 + 200 + 1 = 301. Its
    // top becomes 100, that of the first, and its size is kept.
    EXPECT_EQ(second->bounds(), QRect(301, 100, 100, 40));
    // End to end moves the second component.
    EXPECT_EQ(action(Cmd::EditUndo)->text(), QStringLiteral("&Undo Move"));
    // Takes the move back, so the next alignment starts from the second box's first position.
    trigger(Cmd::EditUndo);
    EXPECT_EQ(second->bounds(), QRect(400, 300, 100, 40));
    EXPECT_TRUE(enabled(Cmd::EditRedo));
    EXPECT_EQ(action(Cmd::EditRedo)->text(), QStringLiteral("&Redo Move"));
    trigger(Cmd::AlignVertical);
    // The first box has its centre at 100 + 200 / 2 = 200. The second is 100 wide and centred
    // there, so its left edge is 200 - 50 = 150, while its top stays at 300.
    EXPECT_EQ(second->bounds(), QRect(150, 300, 100, 40));
    EXPECT_EQ(action(Cmd::EditUndo)->text(), QStringLiteral("&Undo Align"));

    // Grouping leaves the group selected, which is what enables Ungroup. After ungrouping, the
    // selection holds no group and the command is disabled again.
    trigger(Cmd::Group);
    EXPECT_TRUE(enabled(Cmd::Ungroup));
    trigger(Cmd::Ungroup);
    EXPECT_FALSE(enabled(Cmd::Ungroup));

    auto picture = std::make_shared<CMonoBitmap>(10, 10);
    // The background is set on the model directly and not by a command, so the router is told to
    // work out the action states again.
    model.ShowBackground(picture);
    frame.Router().Refresh();
    EXPECT_TRUE(enabled(Cmd::RemoveBackgroundImage));
    trigger(Cmd::RemoveBackgroundImage);
    EXPECT_FALSE(enabled(Cmd::RemoveBackgroundImage));
    // Undoing the removal brings the background back, and with it the command that removes it.
    trigger(Cmd::EditUndo);
    EXPECT_TRUE(enabled(Cmd::RemoveBackgroundImage));
}

TEST_F(CanvasCommandsTest, TextAlignmentIsCheckedAsTheSelectionHasItAndUndoes) {
    const int alignments[] = {Cmd::LayoutTextAlignLeft, Cmd::LayoutTextAlignCenter,
                              Cmd::LayoutTextAlignRight};
    // One mark per action in the order left, centre, right, so "--x" means that only right is
    // checked.
    const auto checked = [&] {
        std::string marks;
        for (const int id : alignments)
            marks += action(id)->isChecked() ? 'x' : '-';
        return marks;
    };
    box(QRect(100, 100, 200, 50)); // selected, and no text to align
    for (const int id : alignments)
        EXPECT_FALSE(enabled(id)) << id;

    CODComponent* label = model.append(makeLabel(QStringLiteral("Hi"), QRect(100, 300, 400, 60)));
    CODComponent* field =
        model.append(makeField(QStringLiteral("To Name"), kTagTypeReg, QRect(100, 500, 400, 60)));
    // Selecting is enough for the check marks to follow. They describe the selection and are not a
    // state of the menu itself.
    controller().selection().select(label);
    EXPECT_EQ(checked(), "x--");
    trigger(Cmd::LayoutTextAlignRight);
    EXPECT_EQ(checked(), "--x");
    // Adds the field to the selection. The two now differ, and a mixed selection checks none of
    // the three.
    controller().selection().select(field, true);
    EXPECT_EQ(checked(), "---") << "a label on the right and a field on the left";
    trigger(Cmd::LayoutTextAlignCenter);
    EXPECT_EQ(checked(), "-x-");
    EXPECT_EQ(action(Cmd::EditUndo)->text(), QStringLiteral("&Undo Text Alignment"));
    EXPECT_EQ(label->intValue(OD_PROP_HORZ_ALIGNMENT), OD_ALIGN_CENTER);
    // A field keeps its alignment on its first child, whereas a label has it on itself. The
    // command has to reach both places.
    EXPECT_EQ(field->child(0)->intValue(OD_PROP_HORZ_ALIGNMENT), OD_ALIGN_CENTER);
    // One undo step takes back the whole change and returns each component to its own former
    // value, the label to the right and the field to the left.
    trigger(Cmd::EditUndo);
    EXPECT_EQ(checked(), "---");
    EXPECT_EQ(label->intValue(OD_PROP_HORZ_ALIGNMENT), OD_ALIGN_FAR);
    EXPECT_EQ(field->child(0)->intValue(OD_PROP_HORZ_ALIGNMENT), OD_ALIGN_NEAR);
}

TEST_F(CanvasCommandsTest, PasteFollowsTheClipboardWhoeverFillsIt) {
    // The clipboard is shared by the whole program, so what an earlier test left on it is cleared
    // first.
    QGuiApplication::clipboard()->clear();
    // The inserted box is selected, which gives the copy below something to copy.
    box(QRect(100, 100, 200, 50));
    EXPECT_FALSE(enabled(Cmd::EditPaste));
    // Copied without going through the frame, as another designer window would.
    ASSERT_TRUE(controller().copy());
    // The router is not refreshed by the test, here or after the clearing below, so Paste has to
    // notice the clipboard's change by itself.
    EXPECT_TRUE(enabled(Cmd::EditPaste));
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(enabled(Cmd::EditPaste));
}

TEST_F(CanvasCommandsTest, KeysNudgeOnTheCanvasAndEditInTheEditor) {
    CODComponent* first = box(QRect(100, 100, 200, 50));
    view->setFocus();
    // An arrow key moves the selection by one logical unit. The nudge command triggered next does
    // the same downwards, so the position goes from (100, 100) over (101, 100) to (101, 101).
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(first->bounds().topLeft(), QPoint(101, 100));
    trigger(Cmd::NudgeDown);
    EXPECT_EQ(first->bounds().topLeft(), QPoint(101, 101));
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(model.componentCount(), 0);
    // This key goes to the frame and not to the view, and undoes the deletion through the Undo
    // shortcut.
    QTest::keyClick(&frame, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model.componentCount(), 1);

    // In the text editor the arrows move the cursor and Delete deletes a character.
    CODComponent* label = labelInEdit(QPoint(500, 500));
    ASSERT_TRUE(controller().isEditingText());
    // The cursor starts at the end of the four letters. Two steps left put it before the third,
    // which Delete removes, leaving "Tet" with the cursor before the last letter.
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(controller().editText(), QStringLiteral("Tet"));
    // Shift+Delete and Alt+Backspace (Cut and Undo elsewhere) edit the text too.
    QTest::keyClick(view, Qt::Key_Delete, Qt::ShiftModifier);
    // Shift+Delete took the letter after the cursor, leaving "Te". Alt+Backspace takes the one
    // before it, leaving "T".
    QTest::keyClick(view, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(controller().editText(), QStringLiteral("T"));
    // Still the box and the label: none of the deleting keys got through to the page.
    EXPECT_EQ(model.componentCount(), 2);
    QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(controller().isEditingText());
    // The arrow keys pressed while editing did not nudge the label either.
    EXPECT_EQ(label->bounds().topLeft(), QPoint(500, 500));
}

TEST_F(CanvasCommandsTest, SelectAllAndSelectNone) {
    EXPECT_FALSE(enabled(Cmd::EditSelectAll)) << "an empty page has nothing to select";
    EXPECT_FALSE(enabled(Cmd::EditSelectNone));
    CODComponent* first = box(QRect(100, 100, 200, 50));
    CODComponent* second = box(QRect(400, 300, 100, 40));
    // Inserting selects the new component alone, so the first box is no longer selected and Select
    // All has something to add.
    EXPECT_EQ(controller().selection().components(), std::vector<CODComponent*>{second});
    view->setFocus();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(controller().selection().components(), (std::vector<CODComponent*>{first, second}));
    EXPECT_TRUE(enabled(Cmd::AlignTop)) << "the commands follow the new selection";
    trigger(Cmd::EditSelectNone);
    EXPECT_TRUE(controller().selection().empty());
    EXPECT_FALSE(enabled(Cmd::EditSelectNone));
    EXPECT_TRUE(enabled(Cmd::EditSelectAll));

    // While a text is edited, Ctrl+A stays with the text and the page keeps its selection.
    CODComponent* label = labelInEdit(QPoint(500, 500));
    ASSERT_TRUE(controller().isEditingText());
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    // The label alone is still selected, although the page also holds two boxes.
    EXPECT_EQ(controller().selection().components(), std::vector<CODComponent*>{label});
    EXPECT_TRUE(controller().isEditingText());
    // The states are worked out again while the editor is open, which shows that Select All is
    // disabled because of the editing and not for want of components.
    frame.Router().Refresh();
    EXPECT_FALSE(enabled(Cmd::EditSelectAll));
}

TEST_F(CanvasCommandsTest, TheZoomDialogOpensWithTheCurrentChoice) {
    struct Case {
        int before;
        QString presets;
        std::optional<CZoomValues> answer;
        int after;
    };
    // The presets read as choice, allowed range and current percentage: 75, 100 and 200 open on
    // choices 1, 2 and 3, while 150 opens on 4. The answer's percentage counts only for Custom, so
    // Percent75 with 0 gives 75. A custom 2000 lies above 1500 and leaves the zoom at 200, as
    // Cancel leaves it at 100.
    const Case cases[] = {
        {150, QStringLiteral("Zoom <4 5-1500 150>"), CZoomValues{ZoomChoice::Percent100, 150}, 100},
        {75, QStringLiteral("Zoom <1 5-1500 75>"), CZoomValues{ZoomChoice::Custom, 250}, 250},
        {200, QStringLiteral("Zoom <3 5-1500 200>"), CZoomValues{ZoomChoice::Custom, 2000}, 200},
        {100, QStringLiteral("Zoom <2 5-1500 100>"), std::nullopt, 100},
        {100, QStringLiteral("Zoom <2 5-1500 100>"), CZoomValues{ZoomChoice::Percent75, 0}, 75},
        {75, QStringLiteral("Zoom <1 5-1500 75>"), CZoomValues{ZoomChoice::Percent200, 0}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.presets));
        viewport().zoom(c.before);
        // Emptying the log lets the comparison below see just the dialog of this case.
        ui.ClearLog();
        ui.QueueZoom(c.answer);
        trigger(Cmd::ViewZoom);
        EXPECT_EQ(ui.Texts(), QStringList{c.presets});
        EXPECT_EQ(viewport().magnificationX(), c.after);
        EXPECT_EQ(viewport().magnificationY(), c.after);
    }
    // Zoom to width: the window's width in whole millimetres against the page's.
    viewport().setDpi(QSizeF(96, 96));
    viewport().zoom(100);
    viewport().setWindowSize(QSize(1000, 600));
    ui.QueueZoom(CZoomValues{ZoomChoice::ToWidth, 0});
    trigger(Cmd::ViewZoom);
    // At 96 dpi the 1000 pixels are 264.6 mm, taken as 264. Against a page about 216 mm wide that
    // is 122 percent.
    EXPECT_EQ(viewport().magnificationX(), 122);
    trigger(Cmd::ViewZoomNormal);
    EXPECT_EQ(viewport().magnificationX(), 100);
    trigger(Cmd::ViewZoom50);
    EXPECT_EQ(viewport().magnificationX(), 50);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_F(CanvasCommandsTest, ZoomInOutFitPageAndTheZoomPane) {
    // A percentage between two rungs goes to the neighbouring rung in the direction of the step:
    // 110 goes up to 125 or down to 100. At 5 and 1500 the ladder ends and a further step changes
    // nothing.
    const struct {
        int percent, step, next;
    } ladder[] = {{100, 1, 125}, {100, -1, 75},   {110, 1, 125},   {110, -1, 100},
                  {5, -1, 5},    {1500, 1, 1500}, {1400, 1, 1500}, {7, -1, 5}};
    for (const auto& l : ladder)
        EXPECT_EQ(CTarnCoverViewport::zoomStepFrom(l.percent, l.step), l.next)
            << l.percent << " " << l.step;

    viewport().zoom(100);
    EXPECT_EQ(frame.ZoomText(), QStringLiteral("100%"));
    trigger(Cmd::ViewZoomIn);
    EXPECT_EQ(viewport().magnificationX(), 125);
    EXPECT_EQ(frame.ZoomText(), QStringLiteral("125%"));
    // Two steps down the ladder, from 125 over 100 to 75.
    QTest::keyClick(&frame, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(viewport().magnificationX(), 75);
    // The zoom is set on the viewport directly, yet the states of Zoom In and Zoom Out must follow
    // it.
    viewport().zoom(1500);
    EXPECT_FALSE(enabled(Cmd::ViewZoomIn)) << "the top of the ladder";
    viewport().zoom(5);
    EXPECT_TRUE(enabled(Cmd::ViewZoomIn));
    EXPECT_FALSE(enabled(Cmd::ViewZoomOut));

    // Fit Page: the whole page in the window with the desk's margin around it, at the
    // largest magnification that leaves room for both, from any zoom and scroll.
    viewport().setDpi(QSizeF(96, 96));
    const QRect page(QPoint(0, 0), viewport().model()->pageSize());
    for (const QSize window : {QSize(1000, 600), QSize(500, 1200), QSize(700, 907)}) {
        viewport().setWindowSize(window);
        viewport().zoom(300);
        // Starts from a large zoom scrolled to the far corner, so Fit Page has to reset both the
        // magnification and the scroll position to pass.
        viewport().setScrollPosition(viewport().scrollRange().bottomRight());
        QTest::keyClick(&frame, Qt::Key_0, Qt::ControlModifier);
        const QRect room = QRect(QPoint(0, 0), window)
                               .adjusted(CODViewport::kScrollMargin, CODViewport::kScrollMargin,
                                         -CODViewport::kScrollMargin, -CODViewport::kScrollMargin);
        // Where the page lands in window pixels. Too large a zoom or a wrong scroll position fails
        // the containment check, and too small a zoom fails the one after it.
        const QRect shown = viewport().logicalToWindow(page);
        EXPECT_TRUE(room.contains(shown)) << window.width() << "x" << window.height();
        // One direction is enough, because the page and the window rarely have the same
        // proportions. The page may fall short of the room by less than 10 pixels.
        EXPECT_TRUE(shown.width() > room.width() - 10 || shown.height() > room.height() - 10)
            << "the page fills the window's width or height";
    }

    // A double click on the pane opens the Zoom dialog.
    ui.ClearLog();
    // The answer is queued before the double click, since the dialog asks for it while the event
    // is being handled.
    ui.QueueZoom(CZoomValues{ZoomChoice::Percent200, 0});
    auto* pane = frame.findChild<QLabel*>(QStringLiteral("zoomPane"));
    ASSERT_NE(pane, nullptr);
    QTest::mouseDClick(pane, Qt::LeftButton);
    EXPECT_EQ(ui.Texts().size(), 1);
    EXPECT_EQ(frame.ZoomText(), QStringLiteral("200%"));
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_F(CanvasCommandsTest, GridPropertiesAndTheToggles) {
    preferences.horizGrid = 4; // the settings do not matter once the view has its grid
    // The values are grid shown, snap, and the two spacings in tenths of an inch.
    ui.QueueGrid(CGridValues{true, true, 0, 5});
    trigger(Cmd::ViewGridProperties);
    EXPECT_EQ(ui.Texts(), QStringList{QStringLiteral("Grid Properties <0 0 1 1>")});
    EXPECT_TRUE(viewport().isGridShown());
    EXPECT_TRUE(viewport().isSnapToGrid());
    // At 200 units to the inch a tenth is 20, so the spacing of 5 becomes 100. The spacing of 0
    // comes out as 20, that of one tenth.
    EXPECT_EQ(viewport().gridSpacingLogical(), QSize(20, 100));
    EXPECT_TRUE(action(Cmd::ViewGrid)->isChecked());
    trigger(Cmd::ViewGrid);
    EXPECT_FALSE(viewport().isGridShown());
    EXPECT_FALSE(action(Cmd::ViewGrid)->isChecked());
    // Snapping has a switch of its own: it was still on after the grid had been hidden.
    trigger(Cmd::ViewSnapToGrid);
    EXPECT_FALSE(viewport().isSnapToGrid());
    EXPECT_TRUE(action(Cmd::ViewPageBounds)->isChecked());
    trigger(Cmd::ViewPageBounds);
    EXPECT_FALSE(viewport().isPageBoundsShown());
    // The rulers are on at first.
    EXPECT_TRUE(action(Cmd::ViewRulers)->isChecked());
    trigger(Cmd::ViewRulers);
    EXPECT_FALSE(view->rulersShown());
    EXPECT_FALSE(action(Cmd::ViewRulers)->isChecked());
    // Cancel keeps everything.
    ui.QueueGrid(std::nullopt);
    trigger(Cmd::ViewGridProperties);
    EXPECT_EQ(viewport().gridSpacingLogical(), QSize(20, 100));
}

TEST_F(CanvasCommandsTest, PageSizeSetsThePageUpAndKeepsUnsavedWork) {
    preferences.pageType = 1;
    model.ShowBackground(std::make_shared<CMonoBitmap>(10, 10));
    ui.QueuePageSize(CoverPageType::Legal);
    trigger(Cmd::FilePageSize);
    EXPECT_EQ(ui.Texts(), QStringList{QStringLiteral("Page Size <1>")});
    EXPECT_EQ(host.pageType, CoverPageType::Legal);
    EXPECT_EQ(preferences.pageType, 1u);
    // Legal paper is 8.5 by 14 inches, which at 200 units to the inch makes 1700 by 2800.
    EXPECT_EQ(model.pageSize(), QSize(1700, 2800));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The guide lies 2800 -
    // 2680 = 120 units above the paper's lower edge, which is 0.6 inch.
    EXPECT_EQ(viewport().marginGuides().bottom() + 1, 2680);
    // The background set before the change is still there, so a new paper size does not start a
    // new page.
    EXPECT_TRUE(model.HasBackgroundImage());
    ui.QueuePageSize(std::nullopt);
    trigger(Cmd::FilePageSize);
    EXPECT_EQ(model.pageSize(), QSize(1700, 2800));

    // The page is modified afterwards when it was before or when its paper changed.
    const struct {
        const char* name;
        bool edited;
        CoverPageType chosen;
        bool modified;
    } cases[] = {
        {"clean, same paper", false, CoverPageType::Letter, false},
        {"clean, other paper", false, CoverPageType::Legal, true},
        {"edited, same paper", true, CoverPageType::Letter, true},
        {"edited, other paper", true, CoverPageType::A4, true},
    };
    for (const auto& c : cases) {
        // The paper is set on the host behind the viewport's back, and changePageSize makes the
        // viewport take it over.
        host.pageType = CoverPageType::Letter;
        viewport().changePageSize();
        // Set after the paper, so that the flag the command finds is the one of this case,
        // whatever the steps before did to it.
        model.setModified(c.edited);
        ui.QueuePageSize(c.chosen);
        trigger(Cmd::FilePageSize);
        EXPECT_EQ(model.isModified(), c.modified) << c.name;
    }
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_F(CanvasCommandsTest, TheCanvasMenusOfferWhatTheRulesAllow) {
    box(QRect(100, 100, 200, 50));
    // With nothing selected Delete is disabled, so finding it enabled in the second menu shows
    // that the right click selected the box under it.
    controller().selection().clear();
    // A right click on the empty page: the canvas menu; one on the box: the component menu.
    struct Seen {
        // Both flags start as the opposite of what is expected, so a menu that lacks the entry
        // fails the test.
        QStringList texts;
        bool removeBackgroundEnabled = true;
        bool deleteEnabled = false;
    } seen;
    // Runs while the menu is open. It finds entries by the command id in their data, and must
    // close the menu, since the call that opened it is still waiting for that.
    const auto inspect = [&seen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        seen.texts.clear();
        for (QAction* a : menu->actions()) {
            seen.texts << a->text();
            if (a->data().toInt() == Cmd::RemoveBackgroundImage)
                seen.removeBackgroundEnabled = a->isEnabled();
            if (a->data().toInt() == Cmd::EditClear)
                seen.deleteEnabled = a->isEnabled();
        }
        menu->close();
    };
    const auto rightClick = [&](QPoint logical) {
        // The timer is started before the event is sent. Opening the menu runs an event loop
        // inside sendEvent, and that loop is what fires the timer; started afterwards, it would
        // come too late.
        QTimer::singleShot(0, inspect);
        const QPoint p = viewport().logicalToWindow(logical);
        QContextMenuEvent event(QContextMenuEvent::Mouse, p, view->viewport()->mapToGlobal(p));
        QApplication::sendEvent(view->viewport(), &event);
    };
    // This point lies well outside the box, which covers 100 to 299 across and 100 to 149 down.
    // The second point, (150, 120), lies inside it.
    rightClick(QPoint(600, 600));
    EXPECT_TRUE(seen.texts.contains(QStringLiteral("Page &Size...")))
        << qPrintable(seen.texts.join(u'|'));
    // The model has no background, so the entry is offered but disabled.
    EXPECT_FALSE(seen.removeBackgroundEnabled);
    rightClick(QPoint(150, 120));
    EXPECT_TRUE(seen.texts.contains(QStringLiteral("&Delete")))
        << qPrintable(seen.texts.join(u'|'));
    EXPECT_TRUE(seen.deleteEnabled);
}

} // namespace
