// What the windows listen to: the controller's selectionChanged (once per action, never
// for an action that leaves the selection as it was), the processor's undo and clean
// state, and a second viewport on the same model (print, preview) that comes and goes
// without taking the editing controller's hooks with it.
#include "kit/ODDeleteCommand.h"
#include "kit/ODInsertCommand.h"
#include "kit_fixture.h"

#include <QStringList>

namespace {

using V = std::vector<CODComponent*>;

TEST_F(KitFixture, SelectionChangedComesOncePerActionThatChangesIt) {
    CODComponent* a = addRect(100, 100, 300, 200);
    CODComponent* b = addRect(400, 100, 500, 200);
    addRect(100, 400, 200, 500);
    int signalled = 0;
    QObject::connect(&ctl(), &CODController::selectionChanged, [&] { ++signalled; });
    const struct Step {
        const char* name;
        std::function<void()> act;
        int emitted;
        V selection;
    } steps[] = {
        {"click", [&] { click(win(150, 150)); }, 1, {a}},
        {"click it again", [&] { click(win(150, 150)); }, 0, {a}},
        // The press on the empty page clears, the release takes what the band holds.
        {"rubber band of two", [&] { drag(win(50, 50), win(520, 250)); }, 2, {a, b}},
        {"select all", [&] { ctl().selection().selectAll(); }, 1, {a, b, model.component(2)}},
        {"select all again", [&] { ctl().selection().selectAll(); }, 0, {a, b, model.component(2)}},
        {"Delete",
         [&] {
             ctl().keyPress({Qt::Key_Delete, {}, {}});
         },
         1,
         {}},
        {"undo selects what came back", [&] { ctl().undo(); }, 1, {a, b, model.component(2)}},
        {"Escape clears",
         [&] {
             ctl().keyPress({Qt::Key_Escape, {}, {}});
         },
         1,
         {}},
        {"clear the empty selection", [&] { ctl().selection().clear(); }, 0, {}},
        {"Tab",
         [&] {
             ctl().keyPress({Qt::Key_Tab, {}, {}});
         },
         1,
         {a}},
    };
    for (const Step& step : steps) {
        signalled = 0;
        step.act();
        EXPECT_EQ(signalled, step.emitted) << step.name;
        EXPECT_EQ(ctl().selection().components(), step.selection) << step.name;
    }
}

TEST(CommandProcessor, UndoRedoAndCleanStateAreSignalledWhenTheyChange) {
    CODModel model;
    CODCommandProcessor& processor = model.commandProcessor();
    QStringList seen;
    QObject::connect(&processor, &CODCommandProcessor::canUndoChanged,
                     [&](bool on) { seen << QStringLiteral("undo %1").arg(on); });
    QObject::connect(&processor, &CODCommandProcessor::canRedoChanged,
                     [&](bool on) { seen << QStringLiteral("redo %1").arg(on); });
    QObject::connect(&processor, &CODCommandProcessor::cleanChanged,
                     [&](bool on) { seen << QStringLiteral("clean %1").arg(on); });
    auto insert = [&] {
        return processor.submit(std::make_unique<CODInsertCommand>(
            &model, std::make_unique<CODRectComponent>(odRect(0, 0, 10, 10))));
    };
    const struct Step {
        const char* name;
        std::function<bool()> act;
        QStringList expected;
    } steps[] = {
        {"first command", insert, {"clean 0", "undo 1"}},
        {"second command", insert, {}},
        {"undo", [&] { return processor.undo(); }, {"redo 1"}},
        // Back where the model was last clean: unmodified again.
        {"undo the last", [&] { return processor.undo(); }, {"clean 1", "undo 0"}},
        {"nothing to undo", [&] { return !processor.undo(); }, {}},
        {"redo", [&] { return processor.redo(); }, {"clean 0", "undo 1"}},
        {"a new command drops the redo", insert, {"redo 0"}},
        {"saved",
         [&] {
             model.setModified(false);
             return processor.isClean();
         },
         {"clean 1"}},
        {"a failed command",
         [&] {
             CODRectComponent stranger(odRect(0, 0, 5, 5));
             return !processor.submit(std::make_unique<CODDeleteCommand>(&model, V{&stranger}));
         },
         {}},
        {"undo past the save", [&] { return processor.undo(); }, {"clean 0", "redo 1"}},
        {"redo to the save", [&] { return processor.redo(); }, {"clean 1", "redo 0"}},
        // A change outside the commands: no step is clean until the next save.
        {"changed directly",
         [&] {
             model.setModified(true);
             return processor.undo();
         },
         {"clean 0", "redo 1"}},
        {"redo to where the save was", [&] { return processor.redo(); }, {"redo 0"}},
        {"cleared",
         [&] {
             processor.clear();
             return !processor.canUndo() && !processor.isClean();
         },
         {"undo 0"}},
    };
    for (const Step& step : steps) {
        seen.clear();
        EXPECT_TRUE(step.act()) << step.name;
        EXPECT_EQ(seen, step.expected) << step.name;
    }
}

TEST_F(KitFixture, ASecondViewportLeavesTheEditingControllersHooksInPlace) {
    CODComponent* a = addRect(100, 100, 300, 200);
    auto insert = [&] {
        return ctl().execute(std::make_unique<CODInsertCommand>(
            &model, std::make_unique<CODRectComponent>(odRect(500, 500, 600, 600))));
    };
    {
        CODViewport preview;
        preview.setModel(&model);
        preview.initialUpdate();
        ASSERT_NE(preview.controller(), viewport.controller());
        preview.controller()->selection().select(a);
        EXPECT_TRUE(ctl().selection().empty()); // each keeps its own selection

        // The editing controller still selects what its command inserted.
        ASSERT_TRUE(insert());
        EXPECT_EQ(ctl().selection().components(), (V{model.component(1)}));
    }
    // The preview's end took nothing of the editing controller's with it.
    ASSERT_TRUE(insert());
    EXPECT_EQ(ctl().selection().components(), (V{model.component(2)}));
    ASSERT_TRUE(ctl().selection().deleteComponents());
    ASSERT_TRUE(ctl().undo());
    EXPECT_EQ(ctl().selection().components(), (V{model.component(2)}));
}

} // namespace
