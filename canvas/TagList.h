// CTagList: one group of the tag list bar, a list of tag icons on the desktop's dark grey
// ground. Each item shows a tag's display name and picture and carries its tag name,
// display name and tag type. The item under the pointer is highlighted; pressing the left
// button on an item and moving the pointer out of the small square around the press point
// drags the tag onto the canvas as a field (TagDragData).
#pragma once

#include "canvas/TagDragData.h"

#include <QListWidget>
#include <functional>

struct CTagEntry;

class CTagList : public QListWidget {
    Q_OBJECT
public:
    enum Role {
        TagNameRole = Qt::UserRole,
        DisplayNameRole,
        TagTypeRole,
    };
    // Runs the drag of the data built for an item; by default a QDrag with the copy effect.
    using DragRunner = std::function<void(QMimeData*)>;

    explicit CTagList(QWidget* parent = nullptr);

    void addTag(const CTagEntry& entry, const QIcon& icon);
    // The tag an item carries.
    static CTagEntry entryOf(const QListWidgetItem* item);

    void setLargeIcons(bool large);
    bool largeIcons() const { return m_large; }

    // The settings a dragged tag takes, read when a drag starts.
    void setDragSettings(std::function<CTagDragSettings()> settings) {
        m_dragSettings = std::move(settings);
    }
    void setDragRunner(DragRunner runner) { m_runDrag = std::move(runner); }
    // The context menu's commands (Large Icon, Small Icon).
    void setContextActions(const QList<QAction*>& actions) { m_contextActions = actions; }

    // The row under the pointer, or -1.
    int hoveredRow() const { return m_hoveredRow; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Takes the ground and text colours from the roles of the palette the list inherits.
    void followPalette();
    // The item whose icon or label lies under the point, or null.
    QListWidgetItem* itemUnder(QPoint point) const;
    void setHoveredRow(int row);

    bool m_large = false;
    bool m_followingPalette = false;
    int m_hoveredRow = -1;
    QListWidgetItem* m_pressedItem = nullptr;
    QPoint m_pressPoint;
    std::function<CTagDragSettings()> m_dragSettings;
    DragRunner m_runDrag;
    QList<QAction*> m_contextActions;
};
