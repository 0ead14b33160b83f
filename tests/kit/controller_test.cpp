// The controller driven by event structs: selection, rubber band, moving with snap and
// inside the page, sizing with and without the stretch permission, nudging, placing and
// editing a text in place, dragging out, dropping and the clipboard.
#include "kit/ODEditProperties.h"
#include "kit/ODFontProperties.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextComponent.h"
#include "kit/ODTransfer.h"
#include "kit_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

using V = std::vector<CODComponent*>;

// Three rectangles: a and b side by side at the top, c below a.
struct ThreeRectsFixture : KitFixture {
    CODComponent* a = addRect(100, 100, 300, 200);
    CODComponent* b = addRect(400, 100, 500, 200);
    CODComponent* c = addRect(100, 400, 200, 500);
};

TEST_F(ThreeRectsFixture, ClickAndShiftClickSelectInSelectionOrder) {
    click(win(150, 150));
    EXPECT_EQ(ctl().selection().components(), (V{a}));
    click(win(450, 150), ODModifier::Shift);
    click(win(150, 450), ODModifier::Shift);
    EXPECT_EQ(ctl().selection().components(), (V{a, b, c}));
    click(win(450, 150), ODModifier::Shift); // toggles out
    EXPECT_EQ(ctl().selection().components(), (V{a, c}));
    click(win(150, 450)); // a click on one of several selected keeps only it
    EXPECT_EQ(ctl().selection().components(), (V{c}));
    click(win(1000, 1000)); // the empty page clears
    EXPECT_TRUE(ctl().selection().empty());
}

TEST_F(ThreeRectsFixture, TheRubberBandTakesOnlyWhatLiesWhollyInside) {
    drag(win(50, 50), win(520, 250));
    EXPECT_EQ(ctl().selection().components(), (V{a, b}));
    EXPECT_FALSE(ctl().isTracking());
    drag(win(50, 350), win(250, 600), ODModifier::Shift);
    EXPECT_EQ(ctl().selection().components(), (V{a, b, c}));
}

TEST_F(ThreeRectsFixture, TabWalksInTheModelsOrderAndShiftTabBackBothWrapping) {
    ASSERT_TRUE(ctl().keyPress({Qt::Key_Tab, {}, {}}));
    EXPECT_EQ(ctl().selection().components(), (V{a}));
    ctl().keyPress({Qt::Key_Tab, {}, {}});
    EXPECT_EQ(ctl().selection().components(), (V{b}));
    ctl().keyPress({Qt::Key_Backtab, ODModifier::Shift, {}});
    ctl().keyPress({Qt::Key_Backtab, ODModifier::Shift, {}});
    EXPECT_EQ(ctl().selection().components(), (V{c}));
}

TEST_F(ThreeRectsFixture, TheFrontMostWinsWhereComponentsOverlap) {
    CODComponent* top = addRect(120, 120, 180, 180);
    click(win(150, 150));
    EXPECT_EQ(ctl().selection().components(), (V{top}));
}

// Undo, redo and the clipboard keys are the window's actions: the controller leaves them
// alone, so an action and the canvas never both take one.
TEST_F(KitFixture, TheWindowsShortcutsPassTheControllerBy) {
    CODComponent* a = addRect(100, 100, 300, 200);
    ctl().selection().select(a);
    ASSERT_TRUE(ctl().nudge(1, 0));
    ASSERT_TRUE(ctl().copy());
    for (Qt::Key key : {Qt::Key_Z, Qt::Key_Y, Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_A}) {
        for (ODModifiers modifiers :
             {ODModifiers(ODModifier::Control), ODModifier::Control | ODModifier::Shift}) {
            EXPECT_FALSE(ctl().keyPress({key, modifiers, {}})) << key << " " << modifiers.toInt();
            EXPECT_EQ(model.componentCount(), 1) << key;
            EXPECT_EQ(a->bounds(), odRect(101, 100, 301, 200)) << key;
            EXPECT_EQ(ctl().selection().components(), (V{a})) << key;
        }
    }
}

TEST_F(KitFixture, MovingSnapsKeepsInsidePageAndIsOneUndoStep) {
    CODComponent* a = addRect(100, 100, 300, 200);
    CODComponent* b = addRect(400, 100, 500, 200);
    click(win(150, 150));
    click(win(450, 150), ODModifier::Shift);

    // Live feedback: the model is untouched while dragging, the moved ones drawn apart.
    press(win(150, 150));
    moveTo(win(200, 180));
    EXPECT_EQ(ctl().tracking(), ODTracking::Moving);
    EXPECT_TRUE(ctl().isHidden(a));
    EXPECT_EQ(a->bounds(), odRect(100, 100, 300, 200));
    release(win(200, 180));
    const QPoint moved = a->bounds().topLeft() - QPoint(100, 100);
    EXPECT_NEAR(moved.x(), 50, 3);
    EXPECT_NEAR(moved.y(), 30, 3);
    EXPECT_EQ(b->bounds().topLeft() - QPoint(400, 100), moved);
    ASSERT_TRUE(ctl().undo());
    EXPECT_EQ(a->bounds(), odRect(100, 100, 300, 200));
    EXPECT_EQ(b->bounds(), odRect(400, 100, 500, 200));

    // Shift held while moving keeps to the axis moved along the most.
    press(win(150, 150));
    moveTo(win(250, 170), ODModifier::Shift);
    release(win(250, 170), ODModifier::Shift);
    EXPECT_EQ(a->bounds().y(), 100);
    EXPECT_NEAR(a->bounds().x(), 200, 3);
    ASSERT_TRUE(ctl().undo());

    // With snap on, the first selected component's corner lands on the grid.
    viewport.setSnapToGrid(true);
    viewport.setGridSpacing(0.25, 0.25); // 50 units
    drag(win(150, 150), win(223, 186));
    EXPECT_EQ(a->bounds().topLeft(), QPoint(150, 150));
    EXPECT_EQ(b->bounds().topLeft(), QPoint(450, 150));

    // Dragging far past the page's corner stops the selection at the edge.
    viewport.setSnapToGrid(false);
    viewport.setScrollPosition(QPoint(0, 0));
    drag(win(200, 200), QPoint(2, 2));
    EXPECT_EQ(a->bounds().topLeft(), QPoint(0, 0));
    EXPECT_EQ(b->bounds().topLeft(), QPoint(300, 0));
}

TEST_F(KitFixture, SizingFollowsTheStretchPermission) {
    CODComponent* free = addRect(100, 100, 300, 200);
    click(win(200, 150));
    EXPECT_EQ(ctl().handlesOf(free).size(), 8u);
    // The right edge handle moves the right edge only.
    drag(win(300, 150), win(400, 400));
    EXPECT_EQ(free->bounds().x(), 100);
    EXPECT_EQ(free->bounds().y(), 100);
    EXPECT_NEAR(odRight(free->bounds()), 400, 3);
    EXPECT_EQ(free->bounds().height(), 100);
    ASSERT_TRUE(ctl().undo());
    EXPECT_EQ(free->bounds(), odRect(100, 100, 300, 200));

    // Without stretching only the corners size, keeping the proportions 2:1.
    CODComponent* locked = addRect(600, 600, 800, 700);
    CODEditProperties edit;
    edit.setAllowed(OD_EDIT_STRETCH, false);
    locked->setProperty(edit);
    click(win(700, 650));
    EXPECT_EQ(ctl().handlesOf(locked).size(), 4u);
    drag(win(800, 700), win(1000, 760));
    const QRect r = locked->bounds();
    EXPECT_EQ(r.topLeft(), QPoint(600, 600));
    EXPECT_NEAR(r.width(), 400, 4);
    EXPECT_NEAR(r.width(), 2 * r.height(), 2);
}

TEST_F(KitFixture, NudgeMovesOneUnitOrOneGridStepAndStaysInThePage) {
    CODComponent* a = addRect(1, 100, 101, 200);
    click(win(50, 150));
    EXPECT_TRUE(ctl().keyPress({Qt::Key_Right, {}, {}}));
    EXPECT_EQ(a->bounds().topLeft(), QPoint(2, 100));
    viewport.setSnapToGrid(true);
    viewport.setGridSpacing(0.1, 0.1);
    EXPECT_TRUE(ctl().nudge(0, 1));
    EXPECT_EQ(a->bounds().topLeft(), QPoint(2, 120));
    EXPECT_TRUE(ctl().nudge(-1, 0)); // 20 to the left would leave the page: stops at 0
    EXPECT_EQ(a->bounds().topLeft(), QPoint(0, 120));
    EXPECT_FALSE(ctl().nudge(-1, 0));
}

TEST_F(KitFixture, NudgesInARowOfOneSelectionAreOneUndoStep) {
    CODComponent* a = addRect(100, 100, 200, 200);
    CODComponent* b = addRect(300, 100, 400, 200);
    CODCommandProcessor& processor = model.commandProcessor();
    click(win(150, 150));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(ctl().keyPress({Qt::Key_Right, {}, {}}));
    ASSERT_TRUE(ctl().keyPress({Qt::Key_Down, {}, {}}));
    EXPECT_EQ(a->bounds().topLeft(), QPoint(105, 101));
    EXPECT_EQ(processor.undoText(), QStringLiteral("Move"));
    // Another selection's nudge is a step of its own, and so is a nudge after another command.
    click(win(350, 150));
    ASSERT_TRUE(ctl().nudge(1, 0));
    ASSERT_TRUE(ctl().nudge(1, 0));
    click(win(150, 150));
    ASSERT_TRUE(ctl().selection().bringToFront());
    ASSERT_TRUE(ctl().nudge(-1, 0));

    ASSERT_TRUE(ctl().undo());
    EXPECT_EQ(a->bounds().topLeft(), QPoint(105, 101));
    ASSERT_TRUE(ctl().undo()); // the order
    ASSERT_TRUE(ctl().undo());
    EXPECT_EQ(b->bounds().topLeft(), QPoint(300, 100));
    ASSERT_TRUE(ctl().undo());
    EXPECT_EQ(a->bounds().topLeft(), QPoint(100, 100));
    EXPECT_FALSE(ctl().canUndo());
    EXPECT_FALSE(model.isModified());
    // Redone, the merged step moves by the whole series.
    ASSERT_TRUE(ctl().redo());
    EXPECT_EQ(a->bounds().topLeft(), QPoint(105, 101));
}

TEST_F(KitFixture, TextIsPlacedWithTheDefaultsAndEditedInPlace) {
    // New components start with the default properties.
    ctl().defaultProperties().setProperty(
        CODFontProperties(QStringLiteral("Arial"), 12, 700, false));
    ctl().setTool(ODTool::PlaceText);
    EXPECT_EQ(host.cursor, ODCursor::Text);
    release(win(1650, 300)); // near the right edge: kept inside the page
    ASSERT_EQ(model.componentCount(), 1);
    auto* text = dynamic_cast<CODTextComponent*>(model.component(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Text"));
    EXPECT_EQ(text->font().pointSize(), 12);
    EXPECT_EQ(odRight(text->bounds()), 1700);
    EXPECT_EQ(ctl().tool(), ODTool::Select);
    EXPECT_EQ(host.cursor, ODCursor::Arrow);
    EXPECT_EQ(ctl().selection().components(), (V{text}));

    const QPoint inside = viewport.logicalToWindow(text->bounds().center());
    ctl().mouseDoubleClick({inside, ODButton::Left, ODButton::Left, {}});
    ASSERT_TRUE(ctl().isEditingText());
    ctl().keyPress({Qt::Key_Backspace, {}, {}});
    ctl().keyPress({Qt::Key_A, {}, QStringLiteral("a")});
    ctl().keyPress({Qt::Key_Return, {}, {}});
    ctl().keyPress({Qt::Key_2, {}, QStringLiteral("2")});
    EXPECT_EQ(text->text(), QStringLiteral("Text")); // nothing changes until the end
    click(win(100, 2000));                           // a click elsewhere ends the edit
    EXPECT_FALSE(ctl().isEditingText());
    EXPECT_EQ(text->text(), QStringLiteral("Texa\n2"));
    ASSERT_TRUE(ctl().undo());
    EXPECT_EQ(text->text(), QStringLiteral("Text"));
}

// A text of the model, "Text" unless told otherwise, for the edit keys.
struct TextEditFixture : KitFixture {
    TextEditFixture() {
        auto owned = std::make_unique<CODTextComponent>();
        owned->create(QPoint(300, 300));
        text = static_cast<CODTextComponent*>(model.append(std::move(owned)));
    }
    CODTextComponent* text = nullptr;
};

TEST_F(TextEditFixture, UpAndDownKeepTheColumnWhereTheOtherLineIsLongEnough) {
    text->setText(QStringLiteral("Texa\n2"));
    ASSERT_TRUE(ctl().beginTextEdit(text));
    ctl().keyPress({Qt::Key_Up, {}, {}});
    EXPECT_EQ(ctl().editCursor(), 1); // after "T"
    ctl().keyPress({Qt::Key_End, {}, {}});
    ctl().keyPress({Qt::Key_Down, {}, {}});
    EXPECT_EQ(ctl().editCursor(), 6); // the end of "2"
    ctl().keyPress({Qt::Key_Home, {}, {}});
    EXPECT_EQ(ctl().editCursor(), 5);
    ctl().keyPress({Qt::Key_Up, {}, {}});
    ctl().keyPress({Qt::Key_Home, {}, {}}); // at the very start, Home stays there
    EXPECT_EQ(ctl().editCursor(), 0);
}

TEST_F(TextEditFixture, AClickInsideTheEditedTextMovesTheEditCursorThere) {
    ASSERT_TRUE(ctl().beginTextEdit(text));
    EXPECT_EQ(ctl().editCursor(), 4);
    click(win(text->bounds().x() + 1, text->bounds().y() + 5));
    EXPECT_TRUE(ctl().isEditingText());
    EXPECT_EQ(ctl().editCursor(), 0);
}

TEST_F(TextEditFixture, EscapeThrowsTheEditAway) {
    ASSERT_TRUE(ctl().beginTextEdit(text));
    ctl().keyPress({Qt::Key_X, {}, QStringLiteral("x")});
    ctl().keyPress({Qt::Key_Escape, {}, {}});
    EXPECT_FALSE(ctl().isEditingText());
    EXPECT_EQ(text->text(), QStringLiteral("Text"));
    EXPECT_FALSE(ctl().canUndo());
}

TEST_F(TextEditFixture, ADoubleClickOnAnythingButATextOpensNothing) {
    addRect(1000, 1000, 1100, 1100);
    ctl().mouseDoubleClick({win(1050, 1050), ODButton::Left, ODButton::Left, {}});
    EXPECT_FALSE(ctl().isEditingText());
}

TEST_F(KitFixture, EditBoxRepaintsWhereItWasWhenItShrinks) {
    auto owned = std::make_unique<CODTextComponent>();
    owned->create(QPoint(100, 100));
    auto* text = static_cast<CODTextComponent*>(model.append(std::move(owned)));
    ASSERT_TRUE(ctl().beginTextEdit(text));
    for (int i = 0; i < 30; ++i)
        ctl().keyPress({Qt::Key_W, {}, QStringLiteral("W")});
    const QRect wide = viewport.logicalToWindow(ctl().editPreview()->paintExtent());
    EXPECT_GT(wide.width(), viewport.logicalToWindow(text->bounds()).width() * 3);
    host.updated = QRect();
    for (int i = 0; i < 30; ++i)
        ctl().keyPress({Qt::Key_Backspace, {}, {}});
    EXPECT_TRUE(host.updated.contains(wide));
    host.updated = QRect();
    ctl().endTextEdit(false);
    EXPECT_FALSE(host.updated.isEmpty());
    EXPECT_EQ(ctl().editPreview(), nullptr);
}

TEST_F(KitFixture, SymbolPlacementSnapsThePendingComponent) {
    viewport.setSnapToGrid(true);
    auto symbol = CODSymbolComponent::fromTemplate(138);
    CODComponent* s = symbol.get();
    ctl().setPendingComponent(std::move(symbol));
    ctl().setTool(ODTool::PlaceSymbol);
    EXPECT_EQ(host.cursor, ODCursor::Symbol);
    release(win(207, 333));
    ASSERT_EQ(model.componentCount(), 1);
    EXPECT_EQ(model.component(0), s);
    EXPECT_EQ(s->bounds().x() % 20, 0);
    EXPECT_EQ(s->bounds().y() % 20, 0);
    EXPECT_EQ(s->child(0)->bounds().topLeft(), s->bounds().topLeft());
    EXPECT_EQ(ctl().pendingComponent(), nullptr);
}

// One rectangle, selected, to be dragged out of the window.
struct DragOutFixture : KitFixture {
    DragOutFixture() { click(win(150, 150)); }
    void dragOut(QPoint grab) {
        press(grab);
        moveTo(grab + QPoint(20, 20));
        moveTo(QPoint(-10, 50)); // out of the window
    }
    CODComponent* a = addRect(100, 100, 300, 200);
};

TEST_F(DragOutFixture, TheSelectionIsOfferedAndAMoveElsewhereDeletesIt) {
    host.onDrag = [](const QMimeData&) { return Qt::MoveAction; };
    dragOut(win(150, 150));
    EXPECT_FALSE(ctl().isTracking());
    EXPECT_EQ(model.componentCount(), 0);
    QPoint origin;
    std::vector<std::unique_ptr<CODComponent>> carried;
    ASSERT_EQ(CODTransfer::read(host.dragged, &origin, &carried), 0);
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_EQ(carried[0]->bounds(), odRect(100, 100, 300, 200));
    EXPECT_NEAR(origin.x(), 150, 3);
    ASSERT_TRUE(ctl().undo()); // the removal is undoable
    EXPECT_EQ(model.component(0), a);
}

TEST_F(DragOutFixture, DroppedNowhereNothingIsRemovedAndThePressEndsAsAClick) {
    host.onDrag = [](const QMimeData&) { return Qt::IgnoreAction; };
    dragOut(win(150, 150));
    EXPECT_EQ(model.componentCount(), 1);
    EXPECT_EQ(ctl().selection().components(), (V{a}));
}

// Dropped back on its own page: moved by where it landed, or copied with the copy action;
// in neither case removed.
TEST_F(DragOutFixture, DroppedBackOnItsOwnPageItMovesOrIsCopied) {
    for (Qt::DropAction action : {Qt::MoveAction, Qt::CopyAction}) {
        SCOPED_TRACE(action);
        const QRect before = a->bounds();
        const int count = model.componentCount();
        host.onDrag = [&](const QMimeData& mime) {
            EXPECT_TRUE(ctl().drop(&mime, win(250, 250), action));
            return action;
        };
        const QPoint grab = viewport.logicalToWindow(a->bounds().center());
        dragOut(grab);
        const QPoint moved =
            viewport.windowToLogical(win(250, 250)) - viewport.windowToLogical(grab);
        if (action == Qt::MoveAction) {
            EXPECT_EQ(model.componentCount(), count);
            EXPECT_EQ(a->bounds(), before.translated(moved));
        } else {
            ASSERT_EQ(model.componentCount(), count + 1);
            EXPECT_EQ(a->bounds(), before);
            EXPECT_EQ(model.component(count)->bounds(), before.translated(moved));
        }
    }
}

TEST_F(KitFixture, DropPutsTheOriginAtTheDropPointAndClipboardRoundTrips) {
    CODRectComponent field(odRect(-40, -10, 40, 10));
    CODRectComponent label(odRect(-121, -10, -41, 10));
    std::unique_ptr<QMimeData> mime(CODTransfer::toMimeData(QPoint(0, 0), {&label, &field}));
    ASSERT_TRUE(ctl().canDrop(mime.get()));
    ASSERT_TRUE(ctl().drop(mime.get(), win(500, 500), Qt::CopyAction));
    ASSERT_EQ(model.componentCount(), 2);
    const QPoint at = viewport.windowToLogical(win(500, 500));
    EXPECT_EQ(model.component(1)->bounds(), odRect(-40, -10, 40, 10).translated(at));
    EXPECT_EQ(model.component(0)->bounds(), odRect(-121, -10, -41, 10).translated(at));
    EXPECT_EQ(ctl().selection().size(), 2u);

    // Copy and paste: the copy steps aside from the original.
    EXPECT_TRUE(ctl().canCopy());
    EXPECT_TRUE(ctl().selection().canDelete());
    ASSERT_TRUE(ctl().copy());
    ASSERT_TRUE(ctl().canPaste());
    ASSERT_TRUE(ctl().paste());
    ASSERT_EQ(model.componentCount(), 4);
    EXPECT_EQ(model.component(3)->bounds(), model.component(1)->bounds().translated(20, 20));
    ASSERT_TRUE(ctl().cut());
    EXPECT_EQ(model.componentCount(), 2);
    ASSERT_TRUE(ctl().undo());
    EXPECT_EQ(model.componentCount(), 4);

    // Damaged data is refused and nothing is inserted.
    QMimeData bad;
    bad.setData(QString::fromLatin1(CODTransfer::kMimeType), QByteArray("\x01\x02", 2));
    EXPECT_FALSE(ctl().drop(&bad, win(10, 10), Qt::CopyAction));
    EXPECT_EQ(model.componentCount(), 4);

    // Copied low on a Legal page, pasted on this Letter page: kept inside it.
    CODRectComponent low(odRect(100, 2500, 300, 2600));
    QGuiApplication::clipboard()->setMimeData(CODTransfer::toMimeData(QPoint(100, 2500), {&low}));
    ASSERT_TRUE(ctl().paste());
    EXPECT_EQ(model.component(4)->bounds(), odRect(100, 2100, 300, 2200));
}

TEST_F(KitFixture, AutoscrollRunsNearTheEdgeWhileTracking) {
    viewport.setScrollPosition(QPoint(100, 100));
    addRect(300, 300, 400, 400);
    click(win(350, 350));
    press(win(350, 350));
    moveTo(QPoint(400, 590)); // within 20 pixels of the bottom edge
    EXPECT_TRUE(host.timers.count(CODController::kAutoscrollTimer));
    const QPoint before = viewport.scrollPosition();
    ctl().timer({CODController::kAutoscrollTimer});
    EXPECT_EQ(viewport.scrollPosition(), before + QPoint(0, 10));
    moveTo(QPoint(400, 300));
    EXPECT_FALSE(host.timers.count(CODController::kAutoscrollTimer));
    release(QPoint(400, 300));
}

} // namespace
