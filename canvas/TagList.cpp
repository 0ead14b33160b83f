/*
 * Turns presses and moves on a list of tags into drags of ready-built field data, and keeps the
 * row under the pointer highlighted. A press records the item and the point; the first move out of
 * the small square reads the tag back from the item's roles, builds the transfer data and gives it
 * to the runner, or to a QDrag when there is none. The hovered row links the two sides: the mouse
 * handlers set it and the delegate reads it at each paint.
 */
#include "canvas/TagList.h"

#include "model/render/CodePage.h"
#include "model/render/TagCatalogue.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Paints the hovered item with a light highlight behind the usual drawing.
class HoverDelegate : public QStyledItemDelegate {
public:
    explicit HoverDelegate(CTagList* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // A hovered row of -1 equals no item's row, so nothing is highlighted then. The fill comes
        // before the base class paints, so the picture and name stay on top of it.
        if (index.row() == m_list->hoveredRow()) {
            QColor hot = option.palette.color(QPalette::Highlight);
            hot.setAlpha(110);
            painter->fillRect(option.rect, hot);
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    CTagList* m_list;
};

} // namespace

CTagList::CTagList(QWidget* parent) : QListWidget(parent) {
    // A view does not own its delegate; the list deletes this one as its parent. Without mouse
    // tracking, moves would arrive only while a button is held and the highlight would not follow
    // the pointer.
    setItemDelegate(new HoverDelegate(this));
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false); // drags are started here, in the kit's transfer format
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    setUniformItemSizes(true);
    followPalette();
    setLargeIcons(false);
}

void CTagList::followPalette() {
    // The grey ground of the bar is the desktop's Dark and its names BrightText, the pair
    // the palette makes to contrast, so a dark desktop gets a dark bar.
    QPalette colours = palette();
    // The roles read, Dark and BrightText, are never written here, so running this again on its
    // own result changes nothing.
    colours.setColor(QPalette::Base, colours.color(QPalette::Dark));
    colours.setColor(QPalette::Text, colours.color(QPalette::BrightText));
    // setPalette sends a PaletteChange at once; without the flag, changeEvent would call back into
    // this method endlessly.
    m_followingPalette = true;
    setPalette(colours);
    m_followingPalette = false;
}

void CTagList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && !m_followingPalette)
        followPalette();
    QListWidget::changeEvent(event);
}

void CTagList::addTag(const CTagEntry& entry, const QIcon& icon) {
    // Constructing the item with the list as parent appends it and gives the list ownership.
    auto* item = new QListWidgetItem(icon, codePageText(entry.displayName), this);
    item->setData(TagNameRole, codePageText(entry.tagName));
    item->setData(DisplayNameRole, codePageText(entry.displayName));
    item->setData(TagTypeRole, entry.tagType);
    item->setToolTip(item->text());
}

CTagEntry CTagList::entryOf(const QListWidgetItem* item) {
    CTagEntry entry;
    entry.tagName = codePageString(item->data(TagNameRole).toString());
    entry.displayName = codePageString(item->data(DisplayNameRole).toString());
    entry.tagType = item->data(TagTypeRole).toInt();
    return entry;
}

void CTagList::setLargeIcons(bool large) {
    m_large = large;
    if (large) {
        setViewMode(QListView::IconMode);
        setFlow(QListView::LeftToRight);
        setIconSize(QSize(32, 32));
        setGridSize(QSize(84, 70));
    } else {
        setViewMode(QListView::ListMode);
        setFlow(QListView::TopToBottom);
        setIconSize(QSize(16, 16));
        // An empty size turns the grid off, so each row takes its own size.
        setGridSize(QSize());
    }
    setMovement(QListView::Static);
    setWrapping(large);
}

QListWidgetItem* CTagList::itemUnder(QPoint point) const {
    QListWidgetItem* item = itemAt(point);
    return item && visualItemRect(item).contains(point) ? item : nullptr;
}

void CTagList::setHoveredRow(int row) {
    // Moves within one row cost no repaint. A change repaints the whole viewport, since the old
    // row must lose the highlight as the new one gains it.
    if (row == m_hoveredRow)
        return;
    m_hoveredRow = row;
    viewport()->update();
}

void CTagList::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A press on empty ground stores null, so moving on from there starts no drag.
        m_pressedItem = itemUnder(event->position().toPoint());
        m_pressPoint = event->position().toPoint();
    }
    QListWidget::mousePressEvent(event);
}

void CTagList::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    QListWidgetItem* under = itemUnder(point);
    if ((event->buttons() & Qt::LeftButton) && m_pressedItem) {
        // The square x - 3 .. x + 3 around the press point, right and bottom edges
        // excluded, is room for an unsteady click.
        const QPoint d = point - m_pressPoint;
        // With the press at x = 50, the columns 47 to 52 still count as a click and 53 starts the
        // drag.
        if (d.x() >= -3 && d.x() < 3 && d.y() >= -3 && d.y() < 3)
            return;
        const CTagEntry entry = entryOf(m_pressedItem);
        // Forgotten before the drag runs, so one press starts at most one drag; the tag has
        // already been copied out of the item.
        m_pressedItem = nullptr;
        QMimeData* mime =
            newTagDragData(entry, m_dragSettings ? m_dragSettings() : CTagDragSettings());
        if (!mime)
            return;
        if (m_runDrag) {
            // Nothing here deletes the data once it is handed over: a runner must take ownership,
            // as QDrag does.
            m_runDrag(mime);
        } else {
            auto* drag = new QDrag(this);
            drag->setMimeData(mime);
            if (QListWidgetItem* shown = currentItem())
                drag->setPixmap(shown->icon().pixmap(iconSize()));
            drag->exec(Qt::CopyAction);
        }
        // The pointer has usually left the list by the time the drag returns, so the old highlight
        // is dropped.
        setHoveredRow(-1);
        return;
    }
    setHoveredRow(under ? row(under) : -1);
    QListWidget::mouseMoveEvent(event);
}

void CTagList::mouseReleaseEvent(QMouseEvent* event) {
    m_pressedItem = nullptr;
    QListWidget::mouseReleaseEvent(event);
}

void CTagList::leaveEvent(QEvent* event) {
    setHoveredRow(-1);
    QListWidget::leaveEvent(event);
}

void CTagList::contextMenuEvent(QContextMenuEvent* event) {
    if (m_contextActions.isEmpty())
        return;
    QMenu menu(this);
    // The menu only borrows the actions, so they outlive it and serve the next menu.
    menu.addActions(m_contextActions);
    menu.exec(event->globalPos());
}
