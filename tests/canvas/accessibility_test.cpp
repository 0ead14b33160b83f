// The page and the List Bar as a screen reader walks them: the canvas's children follow
// the page's components (their kind, text and place), and every tag of every group is an
// item named as the bar shows it.
#include "CoverViewFixture.h"
#include "canvas/ODViewportAccessible.h"
#include "canvas/TagList.h"
#include "canvas/TagListBar.h"
#include "kit/ODController.h"
#include "kit/ODGroupCommand.h"
#include "kit/ODTextComponent.h"
#include "model/CoverCanvas.h"
#include "model/render/TagCatalogue.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace {

// The result is null when the widget has no interface, so callers assert on it before use.
QAccessibleInterface* Accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// One line per child: "role name | description".
std::string Children(QAccessibleInterface* parent) {
    // Roles are written as numbers, so expected texts must be built from the same enum values.
    QStringList lines;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        // Name and description go into one arg call, which fills both places in a single pass; a
        // percent sign and digit inside a name is then not taken for a placeholder.
        lines << QStringLiteral("%1 %2 | %3")
                     .arg(int(child->role()))
                     .arg(child->text(QAccessible::Name), child->text(QAccessible::Description));
    }
    return lines.join(u'\n').toStdString();
}

using CanvasAccessibility = CoverViewFixture;

// Follows one page through appending, selecting, moving, a change of unit and removal, reading the
// same interfaces throughout to show that they report the current state and not a copy.
TEST_F(CanvasAccessibility, ChildrenFollowThePagesComponents) {
    QAccessibleInterface* canvas = Accessible(view.get());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->role(), QAccessible::Canvas);
    EXPECT_FALSE(canvas->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(canvas->childCount(), 0);

    model.append(makeLabel(QStringLiteral("Urgent"), QRect(200, 100, 400, 60)));
    model.append(makeField(QStringLiteral("To Name"), 0x0a02, QRect(200, 300, 300, 50)));
    placeImage(model, QRect(1000, 400, 60, 40));
    const QString text = QString::number(int(QAccessible::StaticText));
    const QString graphic = QString::number(int(QAccessible::Graphic));
    // At 200 units to the inch, the label at (200, 100) sized 400 by 60 reads as 1.00 and 0.50
    // inches, 2.00 by 0.30.
    EXPECT_EQ(Children(canvas),
              (QStringList{
                   text + " Urgent | Text at 1.00 inches from the left, 0.50 inches from the "
                          "top, 2.00 inches × 0.30 inches",
                   text + " To Name | Regular Field at 1.00 inches from the left, 1.50 inches "
                          "from the top, 1.50 inches × 0.25 inches",
                   graphic + " Picture | Picture at 5.00 inches from the left, 2.00 inches from "
                             "the top, 0.30 inches × 0.20 inches",
               })
                  .join(u'\n')
                  .toStdString());

    // Each child knows its place among its siblings, its parent and where it is drawn.
    QAccessibleInterface* field = canvas->child(1);
    EXPECT_EQ(canvas->indexOfChild(field), 1);
    EXPECT_EQ(field->parent(), canvas);
    EXPECT_EQ(field->childCount(), 0) << "the caption is part of the field";
    const QRect onScreen = field->rect();
    // Only the size is compared, since the interface gives screen coordinates and the viewport
    // gives window ones.
    EXPECT_EQ(onScreen.size(), viewport().logicalToWindow(QRect(200, 300, 300, 50)).size());
    EXPECT_EQ(canvas->childAt(onScreen.center().x(), onScreen.center().y()), field);

    // The selection is the controller's; the first selected has the focus while the page
    // has it.
    QApplication::setActiveWindow(view.get());
    // The focused state needs both the keyboard focus on the view and a selected component, so the
    // view takes the focus before the click.
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());
    EXPECT_FALSE(field->state().selected);
    // The middle of the field, which spans 200 to 500 across and 300 to 350 down.
    click(QPoint(350, 325));
    EXPECT_TRUE(field->state().selected);
    EXPECT_TRUE(field->state().focused);
    EXPECT_EQ(odViewportFocusChild(view.get()), field);
    view->clearFocus();
    EXPECT_FALSE(field->state().focused);
    // Without the keyboard focus no child is reported as focused, whatever was selected.
    EXPECT_EQ(odViewportFocusChild(view.get()), nullptr);

    // A move shows at once, in the view's unit.
    model.component(1)->moveBy(200, 0);
    EXPECT_TRUE(field->text(QAccessible::Description)
                    .startsWith(QStringLiteral("Regular Field at 2.00 inches from the left")));
    // A half hundredth rounds up, as the saved record has it.
    model.component(1)->moveBy(1, 0);
    // The left edge is now at 401 units, which is 2.005 inches and shows as 2.01.
    EXPECT_TRUE(field->text(QAccessible::Description)
                    .startsWith(QStringLiteral("Regular Field at 2.01 inches from the left")));
    // Back to 400 units, so the centimetre reading is exactly 2.00 × 2.54 = 5.08.
    model.component(1)->moveBy(-1, 0);
    view->setLengthUnit(LengthUnit::Centimetre);
    EXPECT_TRUE(field->text(QAccessible::Description)
                    .startsWith(QStringLiteral("Regular Field at 5.08 cm from the left")))
        << field->text(QAccessible::Description).toStdString();

    // A component that leaves the page leaves the canvas, and its interface says so.
    model.remove(model.component(0));
    EXPECT_EQ(canvas->childCount(), 2);
    // Removing the label moves the field from index 1 to 0, yet it keeps the same interface
    // object.
    EXPECT_EQ(canvas->child(0), field);
    model.removeAll();
    EXPECT_EQ(canvas->childCount(), 0);
    // The interface can still be called after its component is gone: it reports itself invalid and
    // gives an empty name.
    EXPECT_FALSE(field->isValid());
    EXPECT_EQ(field->text(QAccessible::Name), QString());
}

// Grouping turns two children of the canvas into one, and the members are then reached through the
// group, which is also their parent.
TEST_F(CanvasAccessibility, AGroupsMembersAreItsChildren) {
    CODComponent* a = model.append(makeLabel(QStringLiteral("A"), QRect(100, 100, 200, 60)));
    CODComponent* b = model.append(makeLabel(QStringLiteral("B"), QRect(100, 300, 200, 60)));
    // The group is made through the command processor, the way an undoable edit is made.
    ASSERT_TRUE(model.commandProcessor().submit(
        std::make_unique<CODGroupCommand>(&model, std::vector<CODComponent*>{a, b})));
    QAccessibleInterface* canvas = Accessible(view.get());
    ASSERT_EQ(canvas->childCount(), 1);
    QAccessibleInterface* group = canvas->child(0);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_EQ(group->child(1)->text(QAccessible::Name), QStringLiteral("B"));
    EXPECT_EQ(group->child(1)->parent(), group);
    EXPECT_EQ(group->indexOfChild(group->child(1)), 1);
}

// Compares, group by group, the names read through accessibility with the item texts the list
// widget holds.
TEST(TagListBarAccessibility, EveryGroupAndTagIsNamed) {
    CTagCatalogue catalogue;
    catalogue.AddBuiltInTable();
    CTagListBar bar;
    bar.setCatalogue(catalogue);
    bar.show();
    for (int g = 0; g < kTagListGroupCount; ++g) {
        // Brings each group to the front before it is read.
        bar.setCurrentIndex(g);
        const CTagList* list = bar.group(static_cast<TagListGroup>(g));
        QAccessibleInterface* group = Accessible(const_cast<CTagList*>(list));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->text(QAccessible::Name), bar.itemText(g));
        QStringList shown, read;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // The list may have children that are not items, so only those with the list item role are
        // collected.
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->role() == QAccessible::ListItem)
                read << group->child(i)->text(QAccessible::Name);
        // Equal lists mean that no tag is missing, renamed, added or out of order.
        EXPECT_EQ(read, shown) << bar.itemText(g).toStdString();
    }
}

} // namespace
