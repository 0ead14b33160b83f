// Commands through the model's processor: each change is undone and redone exactly
// (bounds, order, ownership), and the hooks see every command's kind and components.
#include "kit/ODAlignCommand.h"
#include "kit/ODDeleteCommand.h"
#include "kit/ODFontProperties.h"
#include "kit/ODGroupCommand.h"
#include "kit/ODInsertCommand.h"
#include "kit/ODMacroCommand.h"
#include "kit/ODModel.h"
#include "kit/ODMoveCommand.h"
#include "kit/ODOrderCommand.h"
#include "kit/ODPropertyCommand.h"
#include "kit/ODRectComponent.h"
#include "kit/ODSizeCommand.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextCommand.h"
#include "kit/ODTextComponent.h"
#include "kit/ODUngroupCommand.h"

#include <QRegion>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Starts each test with three separate rectangles, a, b and c, at indexes 0, 1 and 2 from back to
// front. They are appended directly rather than by commands, so the undo history and the log begin
// empty.
struct ModelFixture : ::testing::Test {
    ModelFixture() {
        a = add(odRect(100, 100, 300, 150));
        b = add(odRect(400, 300, 500, 340));
        c = add(odRect(150, 500, 250, 540));
        CODCommandProcessor* p = &model.commandProcessor();
        // A redo also arrives through this signal, so it is logged as an execute.
        QObject::connect(p, &CODCommandProcessor::executed, [this](CODCommand& cmd) {
            log.push_back({true, cmd.kind(), cmd.components()});
        });
        QObject::connect(p, &CODCommandProcessor::undone, [this](CODCommand& cmd) {
            log.push_back({false, cmd.kind(), cmd.components()});
        });
    }
    // The model takes ownership. The returned pointer serves the tests as the component's
    // identity.
    CODComponent* add(QRect r) { return model.append(std::make_unique<CODRectComponent>(r)); }

    // Lists top-level components in model order. Children of groups and symbols are left out, so
    // tests that care about them compare them separately.
    std::vector<QRect> allBounds() const {
        std::vector<QRect> r;
        for (int i = 0; i < model.componentCount(); ++i)
            r.push_back(model.component(i)->bounds());
        return r;
    }
    bool submit(std::unique_ptr<CODCommand> cmd) {
        return model.commandProcessor().submit(std::move(cmd));
    }
    // Runs cmd, then checks undo gives back the state before and redo the state after.
    void roundTrip(std::unique_ptr<CODCommand> cmd) {
        // The order is a list of pointers, so undo must bring back the very same objects and not
        // equal copies. On return the command stands redone: a caller sees the state after it and
        // must call undo itself to get the earlier one. A failed ASSERT here leaves only this
        // helper, not the calling test.
        const auto order0 = model.order();
        const auto bounds0 = allBounds();
        ASSERT_TRUE(submit(std::move(cmd)));
        const auto order1 = model.order();
        const auto bounds1 = allBounds();
        ASSERT_TRUE(model.commandProcessor().undo());
        EXPECT_EQ(model.order(), order0);
        EXPECT_EQ(allBounds(), bounds0);
        ASSERT_TRUE(model.commandProcessor().redo());
        EXPECT_EQ(model.order(), order1);
        EXPECT_EQ(allBounds(), bounds1);
    }

    struct Seen {
        // True for an execute or a redo, false for an undo.
        bool execute;
        int kind;
        std::vector<CODComponent*> components;
    };
    CODModel model;
    CODComponent *a, *b, *c;
    std::vector<Seen> log;
};

TEST_F(ModelFixture, InsertAndDeleteRestoreOrderAndHooksSeeKinds) {
    auto owned = std::make_unique<CODRectComponent>(odRect(1, 2, 3, 4));
    // The pointer is taken before the move below empties the unique_ptr.
    CODComponent* d = owned.get();
    roundTrip(std::make_unique<CODInsertCommand>(&model, std::move(owned)));
    // The three fixture rectangles hold indexes 0 to 2, so the inserted one lands at the end.
    EXPECT_EQ(model.indexOf(d), 3);

    // Delete two from the middle and the end; undo puts each back at its own index.
    roundTrip(std::make_unique<CODDeleteCommand>(&model, std::vector<CODComponent*>{d, b}));
    EXPECT_EQ(model.order(), (std::vector<CODComponent*>{a, c}));
    ASSERT_TRUE(model.commandProcessor().undo());
    // The delete was given d before b, yet b returns to index 1 and d to index 3.
    EXPECT_EQ(model.order(), (std::vector<CODComponent*>{a, b, c, d}));

    // execute, undo, redo (an execute), then the delete: execute, undo, redo, undo.
    std::vector<std::pair<bool, int>> seen;
    for (const Seen& s : log)
        seen.emplace_back(s.execute, s.kind);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{true, 14},
                                                       {false, 14},
                                                       {true, 14},
                                                       {true, 15},
                                                       {false, 15},
                                                       {true, 15},
                                                       {false, 15}}));
    // Entries 0 to 2 belong to the insert, so entry 3 is the delete's first run. The hook sees the
    // components in the order the command was given them, not in model order.
    EXPECT_EQ(log[3].components, (std::vector<CODComponent*>{d, b}));
    // Only the delete has been undone at this point; the insert still stands.
    EXPECT_TRUE(model.isModified());
}

TEST_F(ModelFixture, MoveAlignAndSizeRestoreExactBounds) {
    roundTrip(
        std::make_unique<CODMoveCommand>(&model, std::vector<CODComponent*>{a, c}, QPoint(-7, 13)));
    // The offset (-7, 13) is added to both corners: 100 - 7 = 93 and 100 + 13 = 113, then 300 - 7
    // = 293 and 150 + 13 = 163.
    EXPECT_EQ(a->bounds(), odRect(93, 113, 293, 163));
    EXPECT_EQ(log.back().kind, OD_CMD_MOVE);

    // The first component stays; the others line up with it.
    struct Case {
        // The expected places follow from a at (93, 113, 293, 163), with b and c keeping their
        // sizes. CENTRE works across the page: a's centre is x = 193, so b, 100 wide, spans 143 to
        // 243. MIDDLE works down the page: a's middle is y = 138, so b, 40 high, spans 118 to 158.
        ODAlignment alignment;
        QRect b, c;
    } cases[] = {
        {OD_ALIGN_TOP, odRect(400, 113, 500, 153), odRect(143, 113, 243, 153)},
        {OD_ALIGN_BOTTOM, odRect(400, 123, 500, 163), odRect(143, 123, 243, 163)},
        {OD_ALIGN_LEFT, odRect(93, 300, 193, 340), odRect(93, 513, 193, 553)},
        {OD_ALIGN_RIGHT, odRect(193, 300, 293, 340), odRect(193, 513, 293, 553)},
        {OD_ALIGN_CENTRE, odRect(143, 300, 243, 340), odRect(143, 513, 243, 553)},
        {OD_ALIGN_MIDDLE, odRect(400, 118, 500, 158), odRect(143, 118, 243, 158)},
    };
    const QRect b0 = b->bounds();
    // By now c has been moved to (143, 513, 243, 553), and this is the state each undo must return
    // to.
    const QRect c0 = c->bounds();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.alignment);
        roundTrip(std::make_unique<CODAlignCommand>(&model, std::vector<CODComponent*>{a, b, c},
                                                    k.alignment));
        EXPECT_EQ(log.back().kind, OD_CMD_ALIGN);
        EXPECT_EQ(a->bounds(), odRect(93, 113, 293, 163));
        EXPECT_EQ(b->bounds(), k.b);
        EXPECT_EQ(c->bounds(), k.c);
        // roundTrip leaves the alignment in force, so it is undone here to let the next case start
        // from the same places.
        ASSERT_TRUE(model.commandProcessor().undo());
        EXPECT_EQ(b->bounds(), b0);
        EXPECT_EQ(c->bounds(), c0);
    }

    // Sizing a symbol scales its label; undo restores the label's odd rectangle exactly.
    auto symbol = CODSymbolComponent::fromTemplate(196);
    symbol->moveTo(QPoint(33, 47));
    CODComponent* s = model.append(std::move(symbol));
    // roundTrip compares top-level bounds only, so the label inside the symbol needs its own copy
    // for comparison. The new size is just 67 by 6 units, where rounding matters: scaling the
    // label back up might miss its old rectangle by a unit, so undo has to be exact.
    const QRect label0 = s->child(0)->bounds();
    roundTrip(std::make_unique<CODSizeCommand>(&model, std::vector<CODComponent*>{s},
                                               std::vector<QRect>{odRect(33, 47, 100, 53)}));
    EXPECT_EQ(s->bounds(), odRect(33, 47, 100, 53));
    ASSERT_TRUE(model.commandProcessor().undo());
    EXPECT_EQ(s->child(0)->bounds(), label0);
}

TEST_F(ModelFixture, OrderCommandsMoveOneStepOrToTheEnds) {
    // Being appended last, d is the front-most, and the starting order is a, b, c, d.
    auto d = add(odRect(0, 0, 5, 5));
    using V = std::vector<CODComponent*>;
    // Components moved together keep their relative order: a and b step forward past c as a pair.
    // One already at its end stays put and the command still succeeds, as with d going forward. In
    // the last case a is already at the back, so only d steps behind c.
    struct Case {
        ODOrder order;
        V moving, expected;
    } cases[] = {
        {OD_ORDER_FRONT, {a, c}, {b, d, a, c}},   {OD_ORDER_BACK, {c, d}, {c, d, a, b}},
        {OD_ORDER_FORWARD, {a, b}, {c, a, b, d}}, {OD_ORDER_FORWARD, {d}, {a, b, c, d}},
        {OD_ORDER_BACKWARD, {c}, {a, c, b, d}},   {OD_ORDER_BACKWARD, {a, d}, {a, b, d, c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.order);
        roundTrip(std::make_unique<CODOrderCommand>(&model, k.moving, k.order));
        EXPECT_EQ(model.order(), k.expected);
        ASSERT_TRUE(model.commandProcessor().undo());
        // Each case depends on this starting order, which the undo has just restored.
        EXPECT_EQ(model.order(), (V{a, b, c, d}));
    }
}

TEST_F(ModelFixture, GroupTakesThePlaceOfTheFrontMostMemberAndUngroupReverses) {
    auto d = add(odRect(0, 0, 5, 5));
    // The members are named front to back on purpose, to show that the group sorts them by model
    // order and not by the order given.
    auto group = std::make_unique<CODGroupCommand>(&model, std::vector<CODComponent*>{c, a});
    // The processor owns the command after submission, and this pointer is used while the command
    // is still in its history.
    CODGroupCommand* g = group.get();
    roundTrip(std::move(group));
    ASSERT_EQ(model.componentCount(), 3);
    CODComponent* grp = g->group();
    // The front-most member, c, stood between b and d, so the group goes there and a leaves its
    // place at the back.
    EXPECT_EQ(model.order(), (std::vector<CODComponent*>{b, grp, d}));
    EXPECT_EQ(grp->child(0), a); // back to front as they stood
    EXPECT_EQ(grp->child(1), c);
    // The group's bounds enclose both members: left, top and right come from a, and the bottom,
    // 540, from c.
    EXPECT_EQ(grp->bounds(), odRect(100, 100, 300, 540));

    // Moving the group moves its members; ungrouping puts them at the group's place.
    ASSERT_TRUE(submit(
        std::make_unique<CODMoveCommand>(&model, std::vector<CODComponent*>{grp}, QPoint(10, 0))));
    // Members keep page coordinates, not coordinates relative to the group, so the offset shows
    // directly in a: 100 + 10 = 110.
    EXPECT_EQ(a->bounds(), odRect(110, 100, 310, 150));
    roundTrip(std::make_unique<CODUngroupCommand>(&model, std::vector<CODComponent*>{grp}));
    // The members take over the group's index side by side. This differs from undoing the group
    // command, which would return a to the very back.
    EXPECT_EQ(model.order(), (std::vector<CODComponent*>{b, a, c, d}));
    EXPECT_EQ(a->parent(), nullptr);

    // A symbol is no group: nothing to ungroup.
    CODComponent* s = model.append(CODSymbolComponent::fromTemplate(208));
    EXPECT_FALSE(
        submit(std::make_unique<CODUngroupCommand>(&model, std::vector<CODComponent*>{s})));
    // The refused command must leave the symbol's label attached.
    EXPECT_EQ(s->childCount(), 1);
}

TEST_F(ModelFixture, PropertyAndTextCommandsRestoreOldValues) {
    auto text = std::make_unique<CODTextComponent>();
    text->setText(QStringLiteral("Hi"));
    text->create(QPoint(10, 10));
    CODTextComponent* t = static_cast<CODTextComponent*>(model.append(std::move(text)));
    // Taken after create, so that these are the label's bounds as the commands will find them.
    const QRect t0 = t->bounds();

    // Face, size, weight and the last flag are all given, but OD_FONT_SIZE tells the command to
    // apply the size alone. Face and weight are checked below to prove that the rest is ignored.
    CODFontProperties big(QStringLiteral("Arial"), 24, 700, true);
    roundTrip(std::make_unique<CODPropertyCommand>(&model, std::vector<CODComponent*>{t, a}, big,
                                                   OD_FONT_SIZE));
    // Only the size changed; the label grew to fit; a, which had no font, now has one.
    EXPECT_EQ(t->font().pointSize(), 24);
    EXPECT_EQ(t->font().faceName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(t->font().weight(), 400);
    EXPECT_GT(t->bounds().height(), t0.height());
    ASSERT_TRUE(model.commandProcessor().undo());
    EXPECT_EQ(t->font().pointSize(), 10);
    EXPECT_EQ(t->bounds(), t0);
    // Undo must take the property away again, not leave a default font behind, because a had none
    // at first.
    EXPECT_EQ(a->property(OD_PROP_FONT), nullptr);

    // The rectangle a is named along with the label, and the command still succeeds.
    roundTrip(std::make_unique<CODTextCommand>(&model, std::vector<CODComponent*>{t, a},
                                               QStringLiteral("A much longer text")));
    EXPECT_EQ(t->text(), QStringLiteral("A much longer text"));
    EXPECT_GT(t->bounds().width(), t0.width());
    ASSERT_TRUE(model.commandProcessor().undo());
    EXPECT_EQ(t->text(), QStringLiteral("Hi"));
    // The longer text widened the label, so undo has to restore its bounds as well as its words.
    EXPECT_EQ(t->bounds(), t0);
}

TEST_F(ModelFixture, PropertyAndTextUndoRestoreComponentsNamedTwice) {
    // A property sheet passes its flattened selection: a field and, again, its label.
    CODComponent* field = model.append(CODSymbolComponent::fromTemplate(196));
    CODComponent* label = field->child(0);
    CODFontProperties big(QStringLiteral("Arial"), 24, 700, false);
    // The label is reached twice, through its field and by itself. If the command saved each old
    // value just before changing that entry, the label's own entry would record 24, and undoing in
    // forward order would leave it at 24 instead of 10.
    ASSERT_TRUE(submit(std::make_unique<CODPropertyCommand>(
        &model, std::vector<CODComponent*>{field, label}, big, OD_FONT_SIZE)));
    EXPECT_EQ(label->font().pointSize(), 24);
    ASSERT_TRUE(model.commandProcessor().undo());
    EXPECT_EQ(field->font().pointSize(), 10);
    EXPECT_EQ(label->font().pointSize(), 10);

    auto* t = static_cast<CODTextComponent*>(label);
    // The same trap in its plainest form: a second entry for t that saved its old text late would
    // record "<Subject>" and could restore that.
    ASSERT_TRUE(submit(std::make_unique<CODTextCommand>(&model, std::vector<CODComponent*>{t, t},
                                                        QStringLiteral("<Subject>"))));
    ASSERT_TRUE(model.commandProcessor().undo());
    EXPECT_EQ(t->text(), QStringLiteral("Client ID"));
}

// A command that fails, for the macro's rollback.
class FailingCommand : public CODCommand {
public:
    using CODCommand::CODCommand;
    int kind() const override { return 99; }

protected:
    // Fails without changing anything, so whatever has to be rolled back comes from the parts that
    // ran before it.
    bool doExecute() override { return false; }
    bool doUnexecute() override { return true; }
};

TEST_F(ModelFixture, MacroIsOneStepAndRollsBackWhenAPartFails) {
    auto macro = std::make_unique<CODMacroCommand>(&model);
    macro->add(
        std::make_unique<CODMoveCommand>(&model, std::vector<CODComponent*>{a}, QPoint(5, 5)));
    macro->add(std::make_unique<CODDeleteCommand>(&model, std::vector<CODComponent*>{b}));
    roundTrip(std::move(macro));
    // The macro stands redone here, so b is deleted.
    EXPECT_EQ(model.componentCount(), 2);
    ASSERT_TRUE(model.commandProcessor().undo());
    // A single undo has emptied the history, which proves that the move and the delete were stored
    // as one step.
    EXPECT_FALSE(model.commandProcessor().canUndo());
    EXPECT_EQ(a->bounds(), odRect(100, 100, 300, 150));

    // The move comes first so that there is a finished change to roll back when the second part
    // fails.
    auto failing = std::make_unique<CODMacroCommand>(&model);
    failing->add(
        std::make_unique<CODMoveCommand>(&model, std::vector<CODComponent*>{a}, QPoint(5, 5)));
    failing->add(std::make_unique<FailingCommand>(&model));
    // The first macro left entries in the log and may have set the modified flag. Both are reset
    // so that the checks below speak of the failed macro alone.
    log.clear();
    model.setModified(false);
    EXPECT_FALSE(submit(std::move(failing)));
    EXPECT_EQ(a->bounds(), odRect(100, 100, 300, 150));
    // Neither the part that ran nor its rollback may reach the hooks, since for listeners the
    // failed macro never happened.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(model.isModified());
    EXPECT_FALSE(model.commandProcessor().canUndo());
}

TEST_F(ModelFixture, CommandsThatCannotRunChangeNothing) {
    // This rectangle is never appended, so the model does not own it and a command must neither
    // move nor delete it.
    CODRectComponent outsider(odRect(0, 0, 1, 1));
    using V = std::vector<CODComponent*>;
    struct Case {
        const char* name;
        // A function instead of a finished command, so that each command is built only when its
        // turn in the loop comes.
        std::function<std::unique_ptr<CODCommand>()> make;
    } cases[] = {
        {"delete a stranger",
         [&] {
             // A valid component stands before the stranger, so a command that deleted as it went
             // would already have removed a. The refusal has to cover the whole list.
             return std::make_unique<CODDeleteCommand>(&model, V{a, &outsider});
         }},
        {"group one", [&] { return std::make_unique<CODGroupCommand>(&model, V{a}); }},
        {"group a stranger",
         [&] {
             return std::make_unique<CODGroupCommand>(&model, V{a, &outsider});
         }},
        {"align one",
         [&] { return std::make_unique<CODAlignCommand>(&model, V{a}, OD_ALIGN_TOP); }},
        {"align badly",
         [&] {
             // The cast passes a number that the command must refuse as an alignment, although its
             // two components are fine.
             return std::make_unique<CODAlignCommand>(&model, V{a, b}, static_cast<ODAlignment>(9));
         }},
        {"order a stranger",
         [&] { return std::make_unique<CODOrderCommand>(&model, V{&outsider}, OD_ORDER_FRONT); }},
        {"ungroup a rectangle", [&] { return std::make_unique<CODUngroupCommand>(&model, V{a}); }},
        {"size without bounds",
         [&] { return std::make_unique<CODSizeCommand>(&model, V{a}, std::vector<QRect>{}); }},
    };
    // Recorded once, before the loop, so each case is held to the original state.
    const auto order = model.order();
    const auto bounds = allBounds();
    for (const Case& k : cases) {
        EXPECT_FALSE(submit(k.make())) << k.name;
        EXPECT_EQ(model.order(), order) << k.name;
        EXPECT_EQ(allBounds(), bounds) << k.name;
    }
    // Refused commands are not kept in the history, so undo and redo have nothing to run and
    // report false.
    EXPECT_FALSE(model.commandProcessor().canUndo());
    EXPECT_FALSE(model.commandProcessor().undo());
    EXPECT_FALSE(model.commandProcessor().redo());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(model.isModified());
}

TEST_F(ModelFixture, RemoveAllForgetsTheStepsThatNameItsComponents) {
    ASSERT_TRUE(submit(
        std::make_unique<CODMoveCommand>(&model, std::vector<CODComponent*>{a}, QPoint(5, 5))));
    ASSERT_TRUE(submit(std::make_unique<CODDeleteCommand>(&model, std::vector<CODComponent*>{b})));
    // This leaves the move ready to undo and the delete ready to redo, so removeAll meets a
    // history filled in both directions.
    ASSERT_TRUE(model.commandProcessor().undo());
    model.removeAll(); // a document replaced by another
    EXPECT_EQ(model.componentCount(), 0);
    // The stored commands hold pointers to components the model has just dropped. Running one of
    // them later would reach for objects that are gone, so both directions must be forgotten.
    EXPECT_FALSE(model.commandProcessor().canUndo());
    EXPECT_FALSE(model.commandProcessor().canRedo());
    EXPECT_FALSE(model.commandProcessor().undo());
}

// A command repaints each of its components' places before and after, so that a move of
// components far apart leaves what lies between them alone.
TEST_F(ModelFixture, CommandsRepaintTheirComponentsPlacesApart) {
    // A region keeps separate rectangles apart, whereas uniting them into one QRect would fill the
    // gap this test is about.
    QRegion repainted;
    QObject::connect(&model, &CODModel::areaChanged, [&](const QRect& r) { repainted |= r; });
    const QPoint offset(10, 0);
    ASSERT_TRUE(
        submit(std::make_unique<CODMoveCommand>(&model, std::vector<CODComponent*>{a, c}, offset)));
    for (const QRect& place : {odRect(100, 100, 300, 150), odRect(150, 500, 250, 540)}) {
        EXPECT_TRUE(repainted.contains(place)) << "before";
        EXPECT_TRUE(repainted.contains(place.translated(offset))) << "after";
    }
    // The point lies in the empty space between a, which ends at y = 150, and c, which starts at y
    // = 500. One rectangle around both would cover it.
    EXPECT_FALSE(repainted.contains(QPoint(200, 300))) << "the rectangle around both";
}

TEST_F(ModelFixture, BackgroundAndPageChangesReachTheViews) {
    std::vector<QRect> areas;
    QObject::connect(&model, &CODModel::areaChanged, [&](const QRect& r) { areas.push_back(r); });
    model.setBackground(std::make_unique<CODRectComponent>(odRect(0, 0, 1700, 2200)));
    // An ASSERT, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(areas.empty());
    // The reported area may be larger than the background but must cover it whole.
    EXPECT_TRUE(areas.back().contains(odRect(0, 0, 1700, 2200)));
    // Detaching hands the component to the caller and leaves the model without a background.
    auto bg = model.detachBackground();
    EXPECT_NE(bg, nullptr);
    EXPECT_EQ(model.background(), nullptr);

    model.setPageSize(QSize(1700, 2800));
    EXPECT_EQ(model.pageRect(), odRect(0, 0, 1700, 2800));
    // The lower of the two is b, with its bottom at 340. Moved down by 2400 it reaches 2740,
    // inside the new height of 2800; moved by 2500 it would reach 2840 and leave the page.
    EXPECT_TRUE(model.canMoveInside({a, b}, 0, 2400));
    EXPECT_FALSE(model.canMoveInside({a, b}, 0, 2500));
}

} // namespace
