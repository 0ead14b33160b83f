// Components and their numbered properties: the symbol template table, symbols made from
// it, measuring texts, children following their parent, and masked property sets.
#include "kit/ODEditProperties.h"
#include "kit/ODFontProperties.h"
#include "kit/ODRectComponent.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODSymbolTemplates.h"
#include "kit/ODTextComponent.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Comparing whole sets catches a template that is missing as well as one that was added without
// being listed here.
TEST(SymbolTemplates, HoldEveryTemplateTheDesignerNames) {
    std::set<int> expected;
    for (int id = 134; id <= 151; ++id)
        expected.insert(id);
    for (int id : {196, 197, 198, 199, 200, 201, 202, 204, 205, 206, 207, 208, 262, 264, 266, 267,
                   268, 269, 270})
        expected.insert(id);
    std::set<int> held;
    for (const ODSymbolTemplate& t : CODSymbolTemplates::all())
        held.insert(t.id);
    EXPECT_EQ(held, expected);
    // 203 is the one gap in the run from 196 to 208, so a lookup has to report no template there
    // instead of a neighbouring one.
    EXPECT_EQ(CODSymbolTemplates::find(203), nullptr);

    struct Case {
        int id;
        const char *name, *caption;
    } cases[] = {{196, "Client-ID", "Client ID"},
                 {201, "Sig-File", "Sig File"},
                 {208, "Generic", "Generic"},
                 {137, "From-Fax#", "From Fax#"},
                 {270, "From-Email", "From Email"}};
    for (const Case& k : cases) {
        const ODSymbolTemplate* t = CODSymbolTemplates::find(k.id);
        // The pointer is dereferenced next, so a miss must stop the test; the streamed id tells
        // which case it was.
        ASSERT_NE(t, nullptr) << k.id;
        EXPECT_STREQ(t->symbolName, k.name);
        EXPECT_STREQ(t->caption, k.caption);
    }
}

TEST(SymbolComponent, FromTemplateHasOnePortAndATextLabelItsSize) {
    auto symbol = CODSymbolComponent::fromTemplate(196);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->name(), QStringLiteral("Client-ID"));
    EXPECT_EQ(symbol->childCount(), 1);
    CODTextComponent* label = symbol->label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Client ID"));
    // The symbol has no size of its own: its box is exactly the measured box of its label.
    EXPECT_EQ(symbol->bounds(), label->bounds());
    EXPECT_GT(label->bounds().width(), 0);
    const CODFontProperties font = symbol->font();
    EXPECT_EQ(font.faceName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(font.pointSize(), 10);
    EXPECT_EQ(font.weight(), 400);
    EXPECT_FALSE(font.italic());
    ASSERT_EQ(symbol->portCount(), 1);
    // QRect::contains leaves out the point at x + width, and y + height likewise. Growing the box
    // by one lets a port lying exactly on the right or bottom edge count as inside.
    EXPECT_TRUE(symbol->bounds().adjusted(0, 0, 1, 1).contains(symbol->portPosition(0)));
    EXPECT_EQ(CODSymbolComponent::fromTemplate(1), nullptr);
}

// Symbols of one template come out alike however many are made, each sized to its own
// caption, and a symbol made in between from another template changes nothing.
TEST(SymbolComponent, EverySymbolOfATemplateIsSizedToItsCaption) {
    // 208 comes before and after 270, and the second round repeats the list, so state left over
    // from an earlier symbol would show up as a wrong size.
    for (int round = 0; round < 2; ++round)
        for (int id : {208, 270, 208, 137}) {
            // The reference is measured independently, from a bare text component with the same
            // caption and its default font.
            CODTextComponent caption;
            caption.setText(QString::fromLatin1(CODSymbolTemplates::find(id)->caption));
            // The corner is put at the origin, so comparing the bounds below also checks that a
            // new symbol starts there.
            caption.create(QPoint(0, 0));
            const auto symbol = CODSymbolComponent::fromTemplate(id);
            EXPECT_EQ(symbol->bounds(), caption.bounds()) << id << " in round " << round;
            EXPECT_EQ(symbol->label()->bounds(), caption.bounds()) << id << " in round " << round;
        }
}

TEST(TextComponent, MeasuresLinesAndKeepsItsCorner) {
    CODTextComponent text;
    EXPECT_EQ(text.text(), QStringLiteral("Text"));
    text.create(QPoint(50, 33));
    const QRect one = text.bounds();
    EXPECT_EQ(one.topLeft(), QPoint(50, 33));
    // 10 points at 200 units per inch is about 28 units of font height.
    EXPECT_GE(one.height(), 25);
    EXPECT_LE(one.height(), 40);

    text.setText(QStringLiteral("Text\nand a longer second line"));
    // The bounds are read only after remeasuring; the corner stays fixed and the box grows to the
    // right and downwards.
    text.remeasure();
    EXPECT_EQ(text.bounds().topLeft(), QPoint(50, 33));
    // Two lines need not be exactly twice as high as one, so one and a half times is enough: 28
    // units for one line would ask for more than 42.
    EXPECT_GT(text.bounds().height(), one.height() * 3 / 2);
    EXPECT_GT(text.bounds().width(), one.width());
    EXPECT_TRUE(text.isMultiLine());
    EXPECT_EQ(text.lines().size(), 2);

    // A bigger font measures bigger.
    text.setProperty(CODFontProperties(QStringLiteral("Times New Roman"), 20, 400, false));
    // Setting the font leaves the stored bounds alone, so they still hold the height at 10 points
    // while measuredSize() already answers for 20. Were the bounds refreshed as well, the two
    // would be equal and this would fail.
    EXPECT_GT(text.measuredSize().height(), text.bounds().height());
}

TEST(Component, ChildrenFollowMovesAndBoundsButNotSize) {
    CODComponent parent;
    parent.setBounds(odRect(0, 0, 100, 100));
    // The parent owns the child; the plain pointer is kept to watch it and stays valid as long as
    // the parent holds it.
    CODComponent* child =
        parent.appendChild(std::make_unique<CODRectComponent>(odRect(50, 50, 100, 100)));
    parent.moveBy(10, 20);
    EXPECT_EQ(child->bounds(), odRect(60, 70, 110, 120));
    parent.setBounds(odRect(10, 20, 210, 70)); // twice as wide, half as high
    // The child keeps its relative place. Its left edge was 50 of 100 units in, so it goes to 10 +
    // 100 = 110; its top was also half way down, so it goes to 20 + 25 = 45. The far edges stay on
    // the parent's.
    EXPECT_EQ(child->bounds(), odRect(110, 45, 210, 70));
    // Unlike setBounds, setSize concerns the parent alone, even where the child then lies outside
    // it.
    parent.setSize(5, 5);
    EXPECT_EQ(child->bounds(), odRect(110, 45, 210, 70));

    auto copy = parent.clone();
    ASSERT_EQ(copy->childCount(), 1);
    // Cloning is deep: the copy has its own child, which points back to the copy and keeps its
    // run-time type.
    EXPECT_NE(copy->child(0), child);
    EXPECT_EQ(copy->child(0)->parent(), copy.get());
    EXPECT_TRUE(copy->child(0)->isKindOf<CODRectComponent>());
}

TEST(Properties, MaskedSetsChangeOnlyTheSelectedParts) {
    CODComponent c;
    c.setIntValue(65539, 0x12345678);
    // The mask selects the bits to be written: 0 under 0xffff clears the low half, 5678, and keeps
    // the high half, 1234.
    c.setIntValue(65539, 0, 0xffff);
    EXPECT_EQ(c.intValue(65539), 0x12340000);
    c.setIntValue(65539, 7);
    EXPECT_EQ(c.intValue(65539), 7);

    // Clearing the stretch permission keeps every other one.
    EXPECT_TRUE(c.allows(OD_EDIT_STRETCH));
    // The value passed has every permission off, but only the bit named in the mask is taken from
    // it.
    c.setProperty(CODEditProperties(0), OD_EDIT_STRETCH);
    EXPECT_FALSE(c.allows(OD_EDIT_STRETCH));
    EXPECT_TRUE(c.allows(OD_EDIT_MOVE | OD_EDIT_SIZE));
    c.setProperty(CODEditProperties(OD_EDIT_ALL), OD_EDIT_STRETCH);
    EXPECT_EQ(c.editFlags(), unsigned(OD_EDIT_ALL));

    // A font part set on a parent and its children.
    auto child = std::make_unique<CODTextComponent>();
    CODTextComponent* label = child.get();
    c.appendChild(std::move(child));
    c.setProperty(CODFontProperties());
    // Face and size differ on purpose from those already set, so a mask that was ignored would
    // show in the checks below.
    CODFontProperties bold(QStringLiteral("Courier"), 12, 700, true);
    // Despite its name the call reaches the component itself as well, which is why the loop checks
    // both.
    c.setPropertyOnChildren(bold, OD_FONT_WEIGHT | OD_FONT_ITALIC);
    for (const CODComponent* x :
         {static_cast<const CODComponent*>(&c), static_cast<const CODComponent*>(label)}) {
        EXPECT_EQ(x->font().faceName(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(x->font().pointSize(), 10);
        EXPECT_EQ(x->font().weight(), 700);
        EXPECT_TRUE(x->font().italic());
    }
    EXPECT_EQ(label->drawingFont().weight(), QFont::Bold);

    c.setStringValue(OD_PROP_NAME, QStringLiteral("From Name"));
    EXPECT_EQ(c.stringValue(OD_PROP_NAME), QStringLiteral("From Name"));
    EXPECT_EQ(c.intValue(OD_PROP_NAME, -1), -1); // a string is no int
    EXPECT_TRUE(c.removeProperty(OD_PROP_NAME));
    // The result tells whether there was something to remove, so the second call fails.
    EXPECT_FALSE(c.removeProperty(OD_PROP_NAME));
}

} // namespace
