// CODController: the editing logic of a viewport, driven by plain events (ODEvents.h) so
// that all of it runs without a window.
//
// Tools: select, text placement, image placement and symbol placement (the pending
// component follows the next click). In the select tool a press on a component selects
// it (shift toggles it in or out), a drag moves the selection, a press on a handle sizes
// a component, and a press on the empty page starts a rubber band. The selection and
// what is done to it (order, group, delete, align, distribute, same size) are the
// controller's CODSelection, which works on the model alone.
//
// Moving and sizing snap to the grid when snapping is on and keep the components inside
// the page when keepInsidePage() is set; Shift held while moving keeps to one axis. Sizing a
// component without the stretch permission (OD_EDIT_STRETCH) keeps its proportions and offers only
// the corners.
//
// Every change goes through the model's command processor as one undoable command. The
// virtual steps marked "hook" are the ones an application replaces; each replacement may
// call the kit's own version. Every controller of a model sees every command (a print or
// preview viewport has one too): what must happen once per command belongs to the model,
// connected to the processor, not to a controller's hook.
//
// Keys: only the canvas's own (arrows, Tab, Delete, F2, Escape, and the keys of an
// in-place edit). Undo, redo, cut, copy, paste and select all are the window's actions,
// which call the methods of the same names.
#pragma once

#include "kit/ODEvents.h"
#include "kit/ODSelection.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class QMimeData;
class CODCommand;
class CODComponent;
class CODModel;
class CODTextComponent;
class CODViewport;

enum class ODTool {
    Select = 0,
    PlaceText = 1,
    PlaceImage = 2,
    PlaceSymbol = 3,
};

// What a held button is doing.
enum class ODTracking {
    None = 0,
    Pressed = 1, // on a component, not yet far enough to move it
    RubberBand = 2,
    Moving = 3,
    Sizing = 4,
    DraggingOut = 5,
};

// Selection handles, clockwise from the top-left corner.
enum class ODHandle {
    None = -1,
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Right = 3,
    BottomRight = 4,
    Bottom = 5,
    BottomLeft = 6,
    Left = 7,
};

class CODController : public QObject {
    Q_OBJECT
public:
    // Autoscroll while a drag nears the window's edge.
    static constexpr int kAutoscrollTimer = 1001;
    static constexpr int kAutoscrollInterval = 50; // ms
    static constexpr int kAutoscrollMargin = 20;   // pixels
    static constexpr int kAutoscrollStep = 10;     // pixels
    // A press must move this far (pixels) before it moves components.
    static constexpr int kDragThreshold = 3;

    explicit CODController(CODViewport* viewport);
    ~CODController() override;

    CODViewport* viewport() const { return m_viewport; }
    CODModel* model() const;

    // Events
    virtual void mousePress(const ODMouseEvent& event);
    virtual void mouseMove(const ODMouseEvent& event); // hook
    virtual void mouseRelease(const ODMouseEvent& event);
    virtual void mouseDoubleClick(const ODMouseEvent& event); // hook
    // True when the controller used the key.
    virtual bool keyPress(const ODKeyEvent& event);
    virtual bool wheel(const ODWheelEvent& event);
    virtual void timer(const ODTimerEvent& event);
    // Right click or the menu key (fromKeyboard); window point. Hook: the kit shows none.
    virtual void contextMenu(QPoint windowPoint, bool fromKeyboard);
    // Drag and drop onto the canvas: the data's origin goes to the drop point. The
    // model's own selection dropped back on it moves, or is copied with CopyAction.
    bool canDrop(const QMimeData* mime) const;
    virtual bool drop(const QMimeData* mime, QPoint windowPoint, Qt::DropAction action);

    // Tools
    ODTool tool() const { return m_tool; }
    void setTool(ODTool tool);
    // The component the next placement click puts down (owned here until then). A new
    // pending component replaces, and destroys, the one before.
    void setPendingComponent(std::unique_ptr<CODComponent> component);
    CODComponent* pendingComponent() const { return m_pending.get(); }
    std::unique_ptr<CODComponent> takePendingComponent();
    ODCursor cursor() const { return m_cursor; }
    ODTracking tracking() const { return m_tracking; }
    bool isTracking() const { return m_tracking != ODTracking::None; }
    QPoint lastMousePosition() const { return m_lastPos; }

    // Selection
    CODSelection& selection() { return m_selection; }
    const CODSelection& selection() const { return m_selection; }
    // The front-most component of the model at a window point, or null.
    CODComponent* componentAt(QPoint windowPoint) const;
    // The handle of a selected component under a window point.
    ODHandle handleAt(QPoint windowPoint, CODComponent** component) const;
    // Handles a component offers: none without the size permission, the corners only
    // without the stretch permission, else all eight.
    std::vector<ODHandle> handlesOf(const CODComponent* component) const;
    static QPoint handlePosition(const QRect& bounds, ODHandle handle);

    // Commands
    // Runs command through the model's command processor (hooks follow from there).
    bool execute(std::unique_ptr<CODCommand> command);
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;
    // The action names of the steps Undo and Redo would take ("Move"), or empty.
    QString undoText() const;
    QString redoText() const;
    bool cut();
    bool copy() const;
    bool paste();
    bool canPaste() const;
    // For enabling Copy: something selected.
    bool canCopy() const { return !m_selection.empty(); }
    // Moves the movable selection by one grid step when snapping is on, else one unit,
    // in the direction of (dx, dy) (each -1, 0 or 1).
    bool nudge(int dx, int dy);
    // The selection's components take the first one's width (height), kept inside the
    // page when keepInsidePage() is set.
    bool makeSameSize(ODDimension dimension);
    void toggleGrid();
    void toggleSnap();
    void togglePageBounds();
    bool zoom(int percent);

    // The properties new components start with (the kit's default properties): empty
    // until the application sets some on this carrier.
    CODComponent& defaultProperties() { return *m_defaults; }
    // The kit's preparation of a new component: it gets a copy of every default property.
    virtual void prepareComponent(CODComponent& component) const;

    bool keepInsidePage() const { return m_keepInside; }
    void setKeepInsidePage(bool on) { m_keepInside = on; }
    // The offset that keeps rect inside the page after moving it by offset.
    QPoint clampToPage(const QRect& rect, QPoint offset) const;
    // Moves a component (not yet in the model) wholly into the page where it fits.
    void keepInside(CODComponent& component) const;
    // Moves a component so that its top-left corner lies on the grid.
    void snapToGrid(CODComponent& component) const;

    // In-place text editing
    bool beginTextEdit(CODTextComponent* component);
    // Hook: ends the edit; with commit, a changed text becomes an undoable text command.
    virtual void endTextEdit(bool commit);
    bool isEditingText() const { return m_editing != nullptr; }
    CODTextComponent* editedComponent() const { return m_editing; }
    const QString& editText() const { return m_editText; }
    int editCursor() const { return m_editCursor; }

    // What the viewport draws while tracking
    // The edited text as it would look with the edit applied, or null when no edit runs.
    std::unique_ptr<CODTextComponent> editPreview() const;
    // Components the tracking layer draws instead of the components layer.
    bool isHidden(const CODComponent* component) const;
    QRect rubberBand() const { return m_rubberBand; } // logical, normalized
    QPoint moveOffset() const { return m_moveOffset; }
    CODComponent* sizedComponent() const { return m_sized; }
    QRect sizingRect() const { return m_sizingRect; }
    // The logical area the tracking feedback covers now.
    QRect trackingExtent() const;

signals:
    // The selection's members or their order changed (once per user action).
    void selectionChanged();

protected:
    // Hooks of the placement tools, called on the left-button release with the window
    // point; the kit's versions create and insert the component and return to select.
    virtual void placeText(QPoint windowPoint);
    virtual void placeImage(QPoint windowPoint);
    virtual void placeSymbol(QPoint windowPoint);
    // Hooks after the processor executed (or redid) and undid a command.
    virtual void afterExecute(CODCommand& command);
    virtual void afterUndo(CODCommand& command);
    // Hook: after a sizing with the mouse was executed.
    virtual void afterSizing() {}
    // Hook: whether the text of a key typed into the edited text may go in; a refused key
    // is used up and changes nothing. The kit's version takes any text.
    virtual bool acceptsTypedText(const QString& text);
    // Hook: pasted or dropped components about to be inserted; whatever is removed from
    // the list stays out. The kit's version keeps them all.
    virtual void screenTransferred(std::vector<std::unique_ptr<CODComponent>>& components);
    // Hook: the pointer left the window while moving the selection. The kit's version
    // offers the selection as transfer data (origin: where the press was), runs the drag
    // and, when it was moved to another model, deletes it with an undoable command.
    virtual void dragSelection();

    // Puts a component down at a logical point as the placement tools do: top-left at the
    // point, kept inside the page, snapped; inserted by an undoable command.
    bool placeComponent(std::unique_ptr<CODComponent> component, QPoint logical);
    void setCursorShape(ODCursor cursor);

private:
    // The union of the components' bounds (raw or owning pointers).
    template <typename List> static QRect boundsOf(const List& components) {
        QRect all;
        for (const auto& c : components)
            all = all.united(c->bounds());
        return all;
    }

    void startTracking(ODTracking tracking);
    void updateTracking(QPoint windowPoint, ODModifiers modifiers);
    void finishTracking(ODModifiers modifiers);
    void cancelTracking();
    void updateHoverCursor(QPoint windowPoint);
    void updateAutoscroll(QPoint windowPoint);
    void autoscrollStep();
    QRect sizedRect(QPoint logical) const;
    QPoint snappedMoveOffset(QPoint logicalDelta) const;
    // Lets go of a component the model is about to remove: an edit or a tracking that
    // holds it ends (the selection leaves it out by itself).
    void forgetComponent(const CODComponent* removed);
    bool editKey(const ODKeyEvent& event);
    // Puts the edit cursor at the character boundary nearest to a logical point.
    void placeEditCursor(QPoint logical);
    void invalidateEdit();

    CODViewport* m_viewport;
    ODTool m_tool = ODTool::Select;
    std::unique_ptr<CODComponent> m_pending;
    ODCursor m_cursor = ODCursor::Arrow;
    CODSelection m_selection;

    ODTracking m_tracking = ODTracking::None;
    QPoint m_pressWindow;  // where the button went down, window pixels
    QPoint m_pressLogical; // the same point, logical units
    unsigned m_pressModifiers = 0;
    CODComponent* m_pressed = nullptr; // the component under the press
    bool m_pressSelected = false;      // it was selected before the press
    QPoint m_lastPos;
    ODModifiers m_lastModifiers;
    QRect m_rubberBand;
    QPoint m_moveOffset;
    std::vector<CODComponent*> m_moving;
    CODComponent* m_sized = nullptr;
    ODHandle m_handle = ODHandle::None;
    QRect m_sizingRect;
    QRect m_lastExtent;
    bool m_autoscrolling = false;
    bool m_inTimer = false;
    bool m_droppedOnSelf = false;
    bool m_keepInside = true;
    std::unique_ptr<CODComponent> m_defaults;

    CODTextComponent* m_editing = nullptr;
    QString m_editText;
    int m_editCursor = 0;
    QRect m_lastEditArea;
};
