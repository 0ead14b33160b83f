// CODViewportWidget: the window that shows a CODViewport. It translates Qt's mouse, key,
// wheel, context menu and timer events into the controller's event structs, keeps the
// scroll bars and the viewport's scroll position in step, paints only the damaged parts
// of the window through the viewport's layers, runs drags of the selection and accepts
// drops of transferred components.
//
// The widget does not own the viewport; the viewport must outlive it.
#pragma once

#include "kit/ODViewportHost.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QHash>

class CODController;
class CODViewport;

class CODViewportWidget : public QAbstractScrollArea, public CODViewportHost {
    Q_OBJECT
public:
    explicit CODViewportWidget(CODViewport* viewport, QWidget* parent = nullptr);
    ~CODViewportWidget() override;

    CODViewport* odViewport() const { return m_viewport; }
    // The viewport's controller, or null before its initial update.
    CODController* controller() const;
    // The cursor shown for one of the controller's cursors (the placement cursors default
    // to a cross).
    void setCursorFor(ODCursor cursor, const QCursor& shape) { m_cursors.insert(cursor, shape); }

    // CODViewportHost
    void updateArea(const QRect& windowRect) override;
    void updateAll() override;
    void repaintNow() override;
    void scrollStateChanged() override;
    void setCursorShape(ODCursor cursor) override;
    void startTimer(int id, int milliseconds) override;
    void stopTimer(int id) override;
    Qt::DropAction runDrag(QMimeData* mime, Qt::DropActions actions) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void timerEvent(QTimerEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void syncScrollBars();

    CODViewport* m_viewport;
    QHash<ODCursor, QCursor> m_cursors;
    QHash<int, int> m_timers; // controller timer id -> Qt timer id
    bool m_syncing = false;
};
