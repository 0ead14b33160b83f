// The tag list bar: its groups filled from the catalogue, its icon modes, its colours, and a
// tag dragged from it and dropped on the canvas as a field, with or without its label.
#include "canvas/CanvasTestFeedback.h"
#include "canvas/TagDragData.h"
#include "canvas/TagList.h"
#include "canvas/TagListBar.h"
#include "canvas/TarnCoverView.h"
#include "canvas/TarnCoverViewport.h"
#include "kit/ODController.h"
#include "kit/ODFontProperties.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextComponent.h"
#include "model/CoverTestHost.h"
#include "model/ImageBitmapProperty.h"
#include "model/TarnCoverModel.h"
#include "model/render/CoverPaper.h"
#include "model/render/TagCatalogue.h"
#include "support/ImageInk.h"
#include "support/ScopedPalette.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Collects the texts in row order, so comparing with a list checks the order as well as the
// contents.
QStringList Names(const CTagList* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

TEST(TagListBar, GroupsHoldTheCataloguesTagsInItsOrder) {
    CTagCatalogue catalogue;
    catalogue.AddBuiltInTable();
    CTagListBar bar;
    bar.setCatalogue(catalogue);
    ASSERT_EQ(bar.count(), 5);
    EXPECT_EQ(bar.itemText(0), QStringLiteral("General Tags"));
    EXPECT_EQ(bar.itemText(4), QStringLiteral("User Defined Tags"));
    EXPECT_EQ(bar.currentIndex(), 0);
    // The catalogue's list order: the built-in table's last row first.
    EXPECT_EQ(Names(bar.group(TagListGroup::General)),
              (QStringList{"Application Reference", "Cost Code", "Time Sent", "Date Sent",
                           "Signature", "Memo Area", "Total Pages", "Subject"}));
    EXPECT_EQ(
        Names(bar.group(TagListGroup::Sender)),
        (QStringList{"From Email", "From Country", "From Address 3", "From Address 2",
                     "From Address 1", "From Voice #", "From Fax #", "From Company", "From Name"}));
    EXPECT_EQ(Names(bar.group(TagListGroup::Recipient)),
              (QStringList{"To Voice #", "To Fax #", "To Company", "To Name"}));
    EXPECT_EQ(Names(bar.group(TagListGroup::Company)).size(), 8);
    EXPECT_EQ(Names(bar.group(TagListGroup::UserDefined)),
              (QStringList{"User Tag 4", "User Tag 3", "User Tag 2", "User Tag 1"}));
    // Symbol id 0 goes with the two hidden tags and no other entry: the comparison fails both when
    // a shown tag lacks a symbol and when a hidden one has it.
    for (const CTagEntry& entry : catalogue.Entries()) {
        const bool hidden = entry.tagName == "cli" || entry.tagName == "tin";
        EXPECT_EQ(entry.symbolId == 0, hidden) << entry.tagName;
    }
    EXPECT_EQ(catalogue.SymbolIdForTagName("fnm"), 138);
    EXPECT_EQ(catalogue.SymbolIdForTagName("tg4"), 136);
    EXPECT_FALSE(bar.group(TagListGroup::General)->item(0)->icon().isNull());
}

TEST(TagListBar, ServerTagsTheBarDoesNotKnowGoToUserDefinedTags) {
    CTagCatalogue catalogue;
    // One tag for each outcome: fnm is known and is listed as From Name although its display name
    // is empty, zzz is unknown and lands in User Defined Tags, and cli and tin are left out.
    catalogue.LoadServerTags({{"fnm", "", kTagTypeReg},
                              {"zzz", "Account", kTagTypeReg},
                              {"cli", "", kTagTypeReg},
                              {"tin", "", kTagTypeReg}});
    CTagListBar bar;
    bar.setCatalogue(catalogue);
    EXPECT_EQ(Names(bar.group(TagListGroup::Sender)), QStringList{"From Name"});
    const CTagList* user = bar.group(TagListGroup::UserDefined);
    ASSERT_EQ(user->count(), 1);
    // The tag is identified by the entry stored with the item, so this check does not depend on
    // the text shown.
    EXPECT_EQ(CTagList::entryOf(user->item(0)).tagName, "zzz");
    EXPECT_EQ(catalogue.SymbolIdForTagName("zzz"), 208);
    // The sum over all five groups is From Name and zzz, 1 + 1 = 2; a hidden tag in any group
    // would raise it.
    int shown = 0;
    for (int g = 0; g < 5; ++g)
        shown += bar.group(static_cast<TagListGroup>(g))->count();
    EXPECT_EQ(shown, 2) << "cli and tin are never shown";

    // Filled again after a Connect, the bar holds the new catalogue only.
    catalogue.Clear();
    // The built-in table has four user tags. If setCatalogue added to the old items instead of
    // replacing them, zzz would still be there and the count would be 5.
    catalogue.AddBuiltInTable();
    bar.setCatalogue(catalogue);
    EXPECT_EQ(bar.group(TagListGroup::UserDefined)->count(), 4);
}

TEST(TagListBar, IconModeSwitchesEveryGroup) {
    CTagCatalogue catalogue;
    catalogue.AddBuiltInTable();
    CTagListBar bar;
    bar.setCatalogue(catalogue);
    for (int g = 0; g < 5; ++g) {
        const CTagList* list = bar.group(static_cast<TagListGroup>(g));
        EXPECT_EQ(list->viewMode(), QListView::ListMode);
        EXPECT_EQ(list->iconSize(), QSize(16, 16));
    }
    bar.setLargeIcons(true);
    for (int g = 0; g < 5; ++g) {
        const CTagList* list = bar.group(static_cast<TagListGroup>(g));
        EXPECT_EQ(list->viewMode(), QListView::IconMode);
        EXPECT_EQ(list->iconSize(), QSize(32, 32));
    }
    // Each icon has its picture at both sizes.
    const QIcon icon = bar.group(TagListGroup::Sender)->item(0)->icon();
    // QIcon may return a pixmap smaller than the one asked for, so equal sizes show that the icon
    // can serve both modes without being made again.
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).size(), QSize(16, 16));
}

// The bar's ground and names in pixels: the colour of a spot below the last item, and
// whether the first item's name is inked in the list's text colour.
struct ListPixels {
    QRgb ground;
    bool nameInk;
};

// Runs the pending events first, so that a palette change has reached the list before it is
// grabbed. The bar must be shown and tall enough to leave empty ground below the last item,
// because the ground is read 3 pixels in from the bottom right corner.
ListPixels Look(CTagListBar& bar) {
    QApplication::processEvents();
    CTagList* list = bar.group(TagListGroup::General);
    const QImage shot = list->viewport()->grab().toImage();
    QRect first = list->visualItemRect(list->item(0));
    // Moves the left edge past the icon, so that a dark or light pixel in the picture is not taken
    // for the ink of the name.
    first.setLeft(first.left() + list->iconSize().width());
    return {shot.pixel(shot.width() - 3, shot.height() - 3),
            hasInk(shot, first, list->palette().color(QPalette::Text))};
}

TEST(TagListBar, GroundAndNamesFollowTheDesktopPalette) {
    CTagCatalogue catalogue;
    catalogue.AddBuiltInTable();
    CTagListBar bar;
    bar.setCatalogue(catalogue);
    bar.resize(200, 600);
    bar.show();
    for (const ScopedPalette::Desktop& c : ScopedPalette::desktops()) {
        // Switched while the bar is up, as a desktop switches its theme.
        ScopedPalette desktop(c.palette);
        const ListPixels seen = Look(bar);
        // The ground takes the desktop's Dark role and the names its BrightText role. The list
        // carries the latter as its own Text colour, which is the colour Look searches for.
        EXPECT_EQ(seen.ground, c.palette.color(QPalette::Dark).rgb()) << c.name;
        EXPECT_EQ(bar.group(TagListGroup::General)->palette().color(QPalette::Text),
                  c.palette.color(QPalette::BrightText))
            << c.name;
        EXPECT_TRUE(seen.nameInk) << c.name;
    }
    // A bar made under a dark desktop starts dark.
    ScopedPalette desktop(ScopedPalette::dark());
    // This bar never sees a palette change after it is made, so it covers the colours set at
    // construction, where the loop above covers a switch.
    CTagListBar later;
    later.setCatalogue(catalogue);
    later.resize(200, 600);
    later.show();
    EXPECT_EQ(Look(later).ground, ScopedPalette::dark().color(QPalette::Dark).rgb());
}

// A cover page in the designer's canvas window, with the bar beside it.
struct TagDrop : ::testing::Test {
    TagDrop() : model(host) {
        canvas = std::make_unique<CTarnCoverView>(&model, feedback);
        canvas->resize(600, 600);
        canvas->initialUpdate();
        canvas->show();
        viewport = canvas->coverViewport();
        // With the grid and the snap off, a dropped field stays where the pointer puts it and the
        // tests can compute its bounds exactly.
        viewport->setGridShown(false);
        viewport->setSnapToGrid(false);
        bar.setCatalogue(host.catalogue);
        bar.resize(200, 500);
        bar.show();
        QApplication::processEvents();
        // Set once the window is up, so that the pixel sums rest on 96 dpi and not on the screen's
        // value. A page inch is 200 units: 192 pixels are 2 inches, or 400 units.
        viewport->setDpi(QSizeF(96, 96));
        viewport->setScrollPosition(QPoint(0, 0));
        // The bar asks for the settings through this function, so a test can change the settings
        // member after construction and the next drag uses the new values.
        bar.setDragSettings([this] { return settings; });
    }

    // Presses on the sender group's From Name and moves the pointer by offset; the drag,
    // when one starts, is dropped on the canvas at dropAt.
    bool DragFromName(QPoint offset, QPoint dropAt) {
        // The sender group is made the current one and events are run, so that its items are laid
        // out before the rectangle of the pressed item is read.
        bar.setCurrentIndex(static_cast<int>(TagListGroup::Sender));
        CTagList* list = bar.group(TagListGroup::Sender);
        QApplication::processEvents();
        // Taking the first match relies on the built-in catalogue having a From Name in this
        // group.
        QListWidgetItem* item = list->findItems(QStringLiteral("From Name"), Qt::MatchExactly)[0];
        const QPoint press = list->visualItemRect(item).center();
        bool started = false;
        // The runner stands in for the system's drag loop, which would wait for a real pointer. It
        // is called from inside the mouse move below, sends the canvas an enter and then a drop,
        // and owns the data, so it deletes it when the drop is done.
        list->setDragRunner([&](QMimeData* data) {
            started = true;
            QDragEnterEvent enter(dropAt, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(canvas->viewport(), &enter);
            QDropEvent drop(QPointF(dropAt), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(canvas->viewport(), &drop);
            delete data;
        });
        // A press, a move with the button held and a release, as a user makes them. The release is
        // sent even when a drag has run, so the list is not left with a button down for the next
        // call.
        Mouse(list, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        Mouse(list, QEvent::MouseMove, press + offset, Qt::NoButton, Qt::LeftButton);
        Mouse(list, QEvent::MouseButtonRelease, press + offset, Qt::LeftButton, Qt::NoButton);
        return started;
    }
    // An item view gets its mouse events through its inner viewport widget, so they go there in
    // that widget's coordinates. sendEvent returns after the event is handled, so the result can
    // be checked at once.
    static void Mouse(CTagList* list, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &e);
    }

    // Members are built in this order and destroyed in reverse. The feedback and the model take
    // the host, so it comes first; the canvas points to the model and uses the feedback, so it
    // comes after both and goes before them.
    CCoverTestHost host;
    CCanvasTestFeedback feedback{host};
    CTarnCoverModel model;
    std::unique_ptr<CTarnCoverView> canvas;
    CTarnCoverViewport* viewport = nullptr;
    CTagListBar bar;
    CTagDragSettings settings;
};

// The square is half open: 3 pixels to the left is still inside it, while 3 to the right is
// already outside and starts the drag. The drop point plays no part until a drag starts.
TEST_F(TagDrop, NoDragStartsInsideTheSquareAroundThePress) {
    EXPECT_FALSE(DragFromName(QPoint(-3, 0), QPoint(200, 200)));
    EXPECT_FALSE(DragFromName(QPoint(2, 2), QPoint(200, 200)));
    EXPECT_EQ(model.componentCount(), 0);
    EXPECT_TRUE(DragFromName(QPoint(3, 0), QPoint(200, 200)));
}

TEST_F(TagDrop, DroppedTagBecomesAFieldCentredOnThePointer) {
    settings.font = CCoverFont{QStringLiteral("Arial"), 12, true, false};
    ASSERT_TRUE(DragFromName(QPoint(0, 10), QPoint(192, 96)));
    ASSERT_EQ(model.componentCount(), 1);
    auto* field = dynamic_cast<CODSymbolComponent*>(model.component(0));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->name(), QStringLiteral("From Name"));
    EXPECT_EQ(field->intValue(kPropTagType), kTagTypeReg);
    EXPECT_EQ(field->typeText(), QStringLiteral("Regular Field"));
    EXPECT_EQ(field->label()->text(), QStringLiteral("<From Name>"));
    EXPECT_EQ(field->font().faceName(), QStringLiteral("Arial"));
    EXPECT_EQ(field->font().pointSize(), 12);
    // The third value of the font, true, asks for bold, which the field stores as weight 700.
    EXPECT_EQ(field->font().weight(), 700);
    // 192, 96 pixels at 96 dpi is 400, 200 units.
    const QRect b = field->bounds();
    // The field is placed by its middle, so its left edge is half its width before the pointer: a
    // field 300 units wide would start at 400 - 150 = 250.
    EXPECT_EQ(b.x(), 400 - b.width() / 2);
    EXPECT_EQ(b.y(), 200 - b.height() / 2);
    EXPECT_EQ(b.width() % 20, 0) << "the label is widened to the 20-unit raster";

    ASSERT_TRUE(viewport->controller()->undo());
    EXPECT_EQ(model.componentCount(), 0);
}

// The width setting is in tenths of an inch: 20 is 2 inches, or 400 units. At 0 the caption takes
// the width of the field instead.
TEST_F(TagDrop, PrependedLabelEndsOneUnitLeftOfTheField) {
    const struct {
        int textWidth;
        int expectedLength; // 0: the field's width
    } cases[] = {{20, 400}, {0, 0}};
    for (const auto& c : cases) {
        settings.prependLabel = true;
        settings.textWidthTenths = c.textWidth;
        ASSERT_TRUE(DragFromName(QPoint(10, 0), QPoint(480, 240)));
        // The caption goes into the model before the field, so the indices 0 and 1 below depend on
        // that order.
        ASSERT_EQ(model.componentCount(), 2) << c.textWidth;
        auto* label = dynamic_cast<CODTextComponent*>(model.component(0));
        auto* field = dynamic_cast<CODSymbolComponent*>(model.component(1));
        ASSERT_TRUE(label && field);
        EXPECT_EQ(label->text(), QStringLiteral("From Name"));
        const QRect l = label->bounds();
        const QRect f = field->bounds();
        EXPECT_EQ(odRight(l), f.x() - 1);
        EXPECT_EQ(l.width(), c.expectedLength ? c.expectedLength : f.width()) << c.textWidth;
        EXPECT_EQ(l.y(), f.y());
        EXPECT_EQ(odBottom(l), odBottom(f));
        // The default of -1 makes the check fail if the property was not set at all; a default of
        // 0 would hide that.
        EXPECT_EQ(label->intValue(OD_PROP_HORZ_ALIGNMENT, -1), 0);
        // One drop, one undo step.
        ASSERT_TRUE(viewport->controller()->undo());
        // The next case counts on an empty model too: it expects exactly two components and reads
        // them at 0 and 1.
        EXPECT_EQ(model.componentCount(), 0);
    }
}

// The moves are sent with no button held, so they are plain hovering and cannot start a drag. The
// second point is in the bottom right corner, away from the items, where the hovered row goes back
// to -1.
TEST_F(TagDrop, HoverHighlightFollowsThePointer) {
    bar.setCurrentIndex(static_cast<int>(TagListGroup::Sender));
    QApplication::processEvents();
    CTagList* list = bar.group(TagListGroup::Sender);
    const QRect second = list->visualItemRect(list->item(1));
    Mouse(list, QEvent::MouseMove, second.center(), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(list->hoveredRow(), 1);
    Mouse(list, QEvent::MouseMove,
          QPoint(list->viewport()->width() - 2, list->viewport()->height() - 2), Qt::NoButton,
          Qt::NoButton);
    EXPECT_EQ(list->hoveredRow(), -1);
}

// A caption must not be cut off when its text is longer than the width asked for. The cases cover
// text longer than the setting, a setting longer than the text, and no setting, where the field's
// width is the least.
TEST(TagDragData, PrependedCaptionIsAsLongAsItsTextInItsFont) {
    CTagEntry entry;
    entry.tagName = "fco";
    entry.displayName = "From Company";
    const struct {
        CCoverFont font;
        int textWidthTenths;
    } cases[] = {
        {{QStringLiteral("Arial"), 12, false, false}, 10}, // wider than one inch
        {{QStringLiteral("Arial"), 24, true, false}, 10},
        {{QStringLiteral("Arial"), 8, false, false}, 40}, // the TextWidth is the longer
        {{QStringLiteral("Arial"), 12, false, false}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font.pointSize);
        CTagDragSettings settings;
        settings.font = c.font;
        settings.prependLabel = true;
        settings.textWidthTenths = c.textWidthTenths;
        const auto parts = tagDragComponents(entry, settings);
        ASSERT_EQ(parts.size(), 2u);
        const auto* caption = dynamic_cast<const CODTextComponent*>(parts[0].get());
        const auto* field = parts[1].get();
        ASSERT_NE(caption, nullptr);
        // The least width in units: a setting of 10 gives 10 * 200 / 10 = 200, and 40 gives 800.
        const int minimum = c.textWidthTenths > 0 ? c.textWidthTenths * kCoverUnitsPerInch / 10
                                                  : field->bounds().width();
        const int measured = caption->measuredSize().width();
        EXPECT_GE(caption->bounds().width(), measured) << "the caption clips its text";
        EXPECT_GE(caption->bounds().width(), minimum);
        // Text that fits leaves the caption at exactly the least width. Longer text is rounded up
        // to the 20-unit raster, which adds fewer than 20 units: 213 measured units would become
        // 220.
        if (measured <= minimum)
            EXPECT_EQ(caption->bounds().width(), minimum);
        else
            EXPECT_LT(caption->bounds().width(), measured + 20) << "no wider than the raster asks";
        EXPECT_EQ(odRight(caption->bounds()), field->bounds().x() - 1);
    }
}

// With the default settings there is no caption part, so the field is the sole component. Without
// a display name it gets no tag type either.
TEST(TagDragData, FieldWithoutDisplayNameKeepsTheTemplatesCaption) {
    CTagEntry entry;
    entry.tagName = "new";
    const auto parts = tagDragComponents(entry, CTagDragSettings());
    ASSERT_EQ(parts.size(), 1u);
    const auto* field = dynamic_cast<const CODSymbolComponent*>(parts[0].get());
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->hasIntValue(kPropTagType));
    // The field is built around x = 0, which lets a drop centre it on the pointer by moving it
    // there.
    EXPECT_EQ(field->bounds().center().x(), 0);
}

} // namespace
