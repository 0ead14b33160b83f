// The controller's commands: running them and the hooks after them, the clipboard,
// drops, placement, ordering, grouping, nudging, aligning and in-place text editing.
#include "kit/ODAlignCommand.h"
#include "kit/ODController.h"
#include "kit/ODDeleteCommand.h"
#include "kit/ODEditProperties.h"
#include "kit/ODGroupCommand.h"
#include "kit/ODInsertCommand.h"
#include "kit/ODModel.h"
#include "kit/ODMoveCommand.h"
#include "kit/ODOrderCommand.h"
#include "kit/ODSizeCommand.h"
#include "kit/ODTextCommand.h"
#include "kit/ODTextComponent.h"
#include "kit/ODTransfer.h"
#include "kit/ODUngroupCommand.h"
#include "kit/ODViewport.h"
#include "kit/ODViewportHost.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

namespace {
// Components of the list in the model's back-to-front order.
std::vector<const CODComponent*> inModelOrder(const CODModel& model,
                                              const std::vector<CODComponent*>& list) {
    std::vector<const CODComponent*> sorted(list.begin(), list.end());
    // Sorts by place in the model rather than by the order of selecting, so that copied or dragged
    // components keep their stacking. Callers pass components of this model, which gives each its
    // own index to compare.
    std::sort(sorted.begin(), sorted.end(), [&](const CODComponent* a, const CODComponent* b) {
        return model.indexOf(a) < model.indexOf(b);
    });
    return sorted;
}

// Where the line holding position pos starts. (QString::lastIndexOf from -1 would search
// the whole text, so position 0 is answered here.)
int lineStart(const QString& text, int pos) {
    // Searching from pos - 1 makes a position right on a line break belong to the line that the
    // break ends. In "ab\ncd", position 4 finds the break at 2 and gives 3, while position 2 finds
    // none, and -1 + 1 gives 0.
    return pos <= 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), pos - 1) + 1);
}
} // namespace

bool CODController::execute(std::unique_ptr<CODCommand> command) {
    // The batch opens before the command is submitted because afterExecute() changes the selection
    // in several steps, which should count as one user action.
    CODSelection::Batch batch(m_selection);
    return model() && model()->commandProcessor().submit(std::move(command));
}

bool CODController::undo() {
    CODSelection::Batch batch(m_selection);
    // An open edit is committed first. If its text was changed, that commit is the newest command,
    // so undo takes back the typing and not the step before it.
    if (m_editing)
        endTextEdit(true);
    return model() && model()->commandProcessor().undo();
}

bool CODController::redo() {
    CODSelection::Batch batch(m_selection);
    if (m_editing)
        endTextEdit(true);
    return model() && model()->commandProcessor().redo();
}

bool CODController::canUndo() const {
    return model() && model()->commandProcessor().canUndo();
}

bool CODController::canRedo() const {
    return model() && model()->commandProcessor().canRedo();
}

QString CODController::undoText() const {
    return model() ? model()->commandProcessor().undoText() : QString();
}

QString CODController::redoText() const {
    return model() ? model()->commandProcessor().redoText() : QString();
}

// Makes the selection follow the result of a command: inserted components replace the selection,
// and a new group is selected. Paste, drop and the placement tools rely on this, as none of them
// selects what it inserts.
void CODController::afterExecute(CODCommand& command) {
    switch (command.kind()) {
    case OD_CMD_INSERT:
        m_selection.clear();
        for (CODComponent* c : command.components())
            m_selection.select(c, true);
        break;
    case OD_CMD_GROUP:
        m_selection.select(static_cast<CODGroupCommand&>(command).group());
        break;
    default:
        break;
    }
}

bool CODController::acceptsTypedText(const QString&) {
    return true;
}

void CODController::screenTransferred(std::vector<std::unique_ptr<CODComponent>>&) {}

void CODController::afterUndo(CODCommand& command) {
    switch (command.kind()) {
    case OD_CMD_DELETE:
    case OD_CMD_GROUP:
    case OD_CMD_UNGROUP:
        // What the command took apart or away is back: select it.
        m_selection.clear();
        // Not every component the command names must be in the model itself after the undo, so
        // those without an index there are left out of the selection.
        for (CODComponent* c : command.components())
            if (model()->indexOf(c) >= 0)
                m_selection.select(c, true);
        break;
    default:
        break;
    }
}

bool CODController::placeComponent(std::unique_ptr<CODComponent> component, QPoint logical) {
    // The move comes first, since keepInside() and snapToGrid() both start from the component's
    // current bounds.
    component->moveTo(logical);
    if (m_keepInside)
        keepInside(*component);
    if (m_viewport->isSnapToGrid())
        snapToGrid(*component);
    return execute(std::make_unique<CODInsertCommand>(model(), std::move(component)));
}

void CODController::prepareComponent(CODComponent& component) const {
    for (int i = 0; i < m_defaults->propertyCount(); ++i)
        component.setProperty(*m_defaults->propertyAt(i));
}

void CODController::placeText(QPoint windowPoint) {
    const QPoint logical = m_viewport->windowToLogical(windowPoint);
    auto text = std::make_unique<CODTextComponent>();
    prepareComponent(*text);
    text->create(logical);
    placeComponent(std::move(text), logical);
    // The result of the placement is ignored, so the tool goes back to select even when the
    // insertion was refused.
    setTool(ODTool::Select);
}

void CODController::placeImage(QPoint windowPoint) {
    // Taking the pending component hands its ownership to the insert command, so one pending
    // component is placed at most once. Without one, the click only returns to the select tool.
    if (m_pending)
        placeComponent(takePendingComponent(), m_viewport->windowToLogical(windowPoint));
    setTool(ODTool::Select);
}

void CODController::placeSymbol(QPoint windowPoint) {
    placeImage(windowPoint);
}

// Corrects the offset on each axis by just the part that would stick out. With a page from 0 to
// 1000, a rectangle at x 900 of width 200 and an offset of 50, the right edge would reach 1150, so
// the offset becomes -100 and the rectangle ends at 800 to 1000. On an axis where the rectangle is
// larger than the page, the offset stays as given; so does the whole offset without a model.
QPoint CODController::clampToPage(const QRect& rect, QPoint offset) const {
    if (!model())
        return offset;
    const QRect page = model()->pageRect();
    const QRect r = rect.translated(offset);
    if (r.width() <= page.width()) {
        if (r.x() < page.x())
            offset.rx() += page.x() - r.x();
        else if (odRight(r) > odRight(page))
            offset.rx() -= odRight(r) - odRight(page);
    }
    if (r.height() <= page.height()) {
        if (r.y() < page.y())
            offset.ry() += page.y() - r.y();
        else if (odBottom(r) > odBottom(page))
            offset.ry() -= odBottom(r) - odBottom(page);
    }
    return offset;
}

void CODController::keepInside(CODComponent& component) const {
    // Starting from a zero offset, what comes back is the correction alone, and it is zero for a
    // component that already lies inside.
    const QPoint offset = clampToPage(component.bounds(), QPoint());
    component.moveBy(offset.x(), offset.y());
}

void CODController::snapToGrid(CODComponent& component) const {
    const QPoint corner = component.bounds().topLeft();
    const QPoint snapped = m_viewport->snapPoint(corner);
    component.moveBy(snapped.x() - corner.x(), snapped.y() - corner.y());
}

bool CODController::copy() const {
    if (m_selection.empty() || !model())
        return false;
    // The origin is the top-left corner of the whole selection, so a later drop of this data puts
    // that corner at the drop point.
    const QPoint origin = boundsOf(m_selection).topLeft();
    QGuiApplication::clipboard()->setMimeData(
        CODTransfer::toMimeData(origin, inModelOrder(*model(), m_selection.components())));
    return true;
}

bool CODController::cut() {
    // Deletes only after the copy succeeded, so nothing leaves the model without being on the
    // clipboard. When the deletion is refused, the copy stays there and the result is false.
    return copy() && m_selection.deleteComponents();
}

bool CODController::canPaste() const {
    return CODTransfer::canRead(QGuiApplication::clipboard()->mimeData());
}

// Reads the clipboard, lets screenTransferred() thin out the list, then shifts and clamps the
// components while they are still outside the model, so that the one insert command already holds
// their final positions.
bool CODController::paste() {
    CODSelection::Batch batch(m_selection);
    if (!model())
        return false;
    QPoint origin;
    std::vector<std::unique_ptr<CODComponent>> components;
    if (CODTransfer::read(QGuiApplication::clipboard()->mimeData(), &origin, &components) != 0)
        return false;
    screenTransferred(components);
    if (components.empty())
        return false;
    // Pasting over the copied components would hide the copy: step it aside, one grid
    // step at a time, until it stands alone.
    const QSize step = m_viewport->gridSpacingLogical();
    // Only the first component is compared, by exact bounds, but all move together, which keeps
    // their layout. With a grid step of 10 by 10 and the original at (100, 100), the first paste
    // lands at (110, 110) and the next at (120, 120).
    auto covered = [&] {
        for (int i = 0; i < model()->componentCount(); ++i)
            if (model()->component(i)->bounds() == components.front()->bounds())
                return true;
        return false;
    };
    // The limit of 100 tries ends the loop even if stepping never reaches a free place, as with a
    // grid step of zero.
    for (int tries = 0; tries < 100 && covered(); ++tries)
        for (auto& c : components)
            c->moveBy(step.width(), step.height());
    // Copied from a larger page (or another program), they would land out of reach.
    if (m_keepInside) {
        // The list is clamped as one block, by its united bounds, so the components keep their
        // distances from each other.
        const QPoint offset = clampToPage(boundsOf(components), QPoint());
        for (auto& c : components)
            c->moveBy(offset.x(), offset.y());
    }
    return execute(std::make_unique<CODInsertCommand>(model(), std::move(components)));
}

bool CODController::canDrop(const QMimeData* mime) const {
    return CODTransfer::canRead(mime);
}

bool CODController::drop(const QMimeData* mime, QPoint windowPoint, Qt::DropAction action) {
    CODSelection::Batch batch(m_selection);
    if (!model() || !CODTransfer::canRead(mime))
        return false;
    if (m_editing)
        endTextEdit(true);
    QPoint origin;
    std::vector<std::unique_ptr<CODComponent>> components;
    if (CODTransfer::read(mime, &origin, &components) != 0 || components.empty())
        return false;
    // A drag's origin is the point of the press, so the components keep their place under the
    // pointer: pressed at (120, 80) and dropped at (200, 100), they move by (80, 20).
    QPoint offset = m_viewport->windowToLogical(windowPoint) - origin;
    // The drag source mark is set by dragSelection() while its drag runs. In this case the
    // selected components themselves are moved, and the ones read from the data are dropped
    // unused, without going through screenTransferred().
    if (model()->isDragSource() && action != Qt::CopyAction) {
        // Our own selection dropped back onto the page: a move.
        const std::vector<CODComponent*> moving = m_selection.movable();
        if (m_keepInside)
            offset = clampToPage(boundsOf(moving), offset);
        // Set before the move is tried, so that dragSelection() does not delete the components
        // even if the offset is zero or the command is refused. A zero offset counts as success
        // and leaves no step to undo.
        m_droppedOnSelf = true;
        return offset.isNull() ||
               execute(std::make_unique<CODMoveCommand>(model(), moving, offset));
    }
    // A copy dropped on its own page must not be taken for a move by the drag's end.
    if (model()->isDragSource())
        m_droppedOnSelf = true;
    screenTransferred(components);
    if (components.empty())
        return false;
    if (m_keepInside)
        offset = clampToPage(boundsOf(components), offset);
    for (auto& c : components)
        c->moveBy(offset.x(), offset.y());
    return execute(std::make_unique<CODInsertCommand>(model(), std::move(components)));
}

// Offers the movable selection as a drag and waits in runDrag() until it ends. A drop on this
// controller calls drop() during that wait, and the two share the model's drag source mark and
// m_droppedOnSelf.
void CODController::dragSelection() {
    CODSelection::Batch batch(m_selection);
    const std::vector<CODComponent*> moving = m_selection.movable();
    CODViewportHost* host = m_viewport->host();
    if (moving.empty() || !host) {
        cancelTracking();
        return;
    }
    // Kept in a local because it is still needed after cancelTracking() has ended the press.
    CODComponent* pressed = m_pressed;
    model()->setDragSource(true);
    m_droppedOnSelf = false;
    const Qt::DropAction action =
        host->runDrag(CODTransfer::toMimeData(m_pressLogical, inModelOrder(*model(), moving)),
                      Qt::CopyAction | Qt::MoveAction);
    model()->setDragSource(false);
    cancelTracking();
    if (action == Qt::IgnoreAction) {
        // Dropped nowhere: the press ends as a click.
        if (pressed && model()->indexOf(pressed) >= 0)
            m_selection.select(pressed, false);
    } else if (action == Qt::MoveAction && !m_droppedOnSelf) {
        execute(std::make_unique<CODDeleteCommand>(model(), moving));
    }
    m_droppedOnSelf = false;
}

bool CODController::nudge(int dx, int dy) {
    const std::vector<CODComponent*> moving = m_selection.movable();
    if (moving.empty())
        return false;
    const QSize step = m_viewport->isSnapToGrid() ? m_viewport->gridSpacingLogical() : QSize(1, 1);
    QPoint offset(dx * step.width(), dy * step.height());
    // The selection is clamped as a whole. With a step of 10 and 3 units left to the page's right
    // edge, it moves 3; at the edge the offset becomes zero.
    if (m_keepInside)
        offset = clampToPage(boundsOf(moving), offset);
    return m_selection.moveBy(offset, true);
}

bool CODController::makeSameSize(ODDimension dimension) {
    return m_selection.makeSameSize(dimension, m_keepInside);
}

void CODController::toggleGrid() {
    m_viewport->setGridShown(!m_viewport->isGridShown());
}

void CODController::toggleSnap() {
    m_viewport->setSnapToGrid(!m_viewport->isSnapToGrid());
}

void CODController::togglePageBounds() {
    m_viewport->setPageBoundsShown(!m_viewport->isPageBoundsShown());
}

bool CODController::zoom(int percent) {
    return m_viewport->zoom(percent);
}

bool CODController::keyPress(const ODKeyEvent& event) {
    CODSelection::Batch batch(m_selection);
    // During an edit every key goes to the text, so Delete and the arrows work on characters and
    // cannot delete or move components.
    if (m_editing)
        return editKey(event);
    const bool shift = event.modifiers & ODModifier::Shift;
    switch (event.key) {
    case Qt::Key_Escape:
        // Each Escape undoes one level: a running drag first, then a placement tool along with its
        // pending component, and the selection last.
        if (isTracking())
            cancelTracking();
        else if (m_tool != ODTool::Select) {
            m_pending.reset();
            setTool(ODTool::Select);
        } else
            m_selection.clear();
        return true;
    case Qt::Key_Delete:
        return m_selection.deleteComponents();
    case Qt::Key_Left:
        return nudge(-1, 0);
    case Qt::Key_Right:
        return nudge(1, 0);
    case Qt::Key_Up:
        return nudge(0, -1);
    case Qt::Key_Down:
        return nudge(0, 1);
    case Qt::Key_F2:
        // A component that is not a text becomes null in the cast, which beginTextEdit() answers
        // with false.
        if (m_selection.size() == 1)
            return beginTextEdit(dynamic_cast<CODTextComponent*>(m_selection.front()));
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Shift+Tab may arrive as Backtab or as Tab with Shift held, and both step backwards.
        return m_selection.selectNext(event.key == Qt::Key_Backtab || shift ? -1 : 1);
    default:
        return false;
    }
}

// The permission is checked before a running edit is committed, so a refused component leaves that
// edit open. The typing goes into m_editText, and the component keeps its old text until
// endTextEdit() commits.
bool CODController::beginTextEdit(CODTextComponent* component) {
    if (!component || !component->allows(OD_EDIT_TEXT))
        return false;
    if (m_editing)
        endTextEdit(true);
    m_editing = component;
    m_editText = component->text();
    m_editCursor = int(m_editText.size());
    invalidateEdit();
    setCursorShape(ODCursor::IBeam);
    return true;
}

void CODController::endTextEdit(bool commit) {
    if (!m_editing)
        return;
    CODTextComponent* edited = m_editing;
    // Cleared before the rest, so that invalidateEdit() finds no preview and repaints just the old
    // area, and so that a call of endTextEdit() from a command's hook returns at once.
    m_editing = nullptr;
    invalidateEdit();
    setCursorShape(ODCursor::Arrow);
    // An unchanged text makes no command, which keeps empty steps out of the undo history.
    if (commit && m_editText != edited->text())
        execute(std::make_unique<CODTextCommand>(model(), std::vector<CODComponent*>{edited},
                                                 m_editText));
}

// Works on a clone, so the component in the model is not touched. The box grows to fit the text
// but never gets smaller than the component: at 200 by 20, a text needing 150 by 40 gives 200 by
// 40.
std::unique_ptr<CODTextComponent> CODController::editPreview() const {
    if (!m_editing)
        return nullptr;
    std::unique_ptr<CODTextComponent> text(
        static_cast<CODTextComponent*>(m_editing->clone().release()));
    text->setText(m_editText);
    const QSize need = text->measuredSize();
    text->setSize(qMax(need.width(), text->size().width()),
                  qMax(need.height(), text->size().height()));
    return text;
}

void CODController::invalidateEdit() {
    // The edit box grows and shrinks with the text: repaint where it was and where it is.
    const std::unique_ptr<CODTextComponent> preview = editPreview();
    const QRect now = preview ? preview->paintExtent() : QRect();
    m_viewport->invalidate(m_lastEditArea.united(now));
    m_lastEditArea = now;
}

// Needs a running edit. A point above the text counts as the first line and one below it as the
// last.
void CODController::placeEditCursor(QPoint logical) {
    const QFontMetricsF fm(m_editing->drawingFont());
    const QStringList lines = m_editText.split(QLatin1Char('\n'));
    const int line = qBound(0, int((logical.y() - m_editing->bounds().y()) / fm.lineSpacing()),
                            int(lines.size()) - 1);
    int cursor = 0;
    for (int i = 0; i < line; ++i)
        cursor += int(lines[i].size()) + 1;
    const QString& text = lines[line];
    const qreal x = logical.x() - m_editing->bounds().x();
    int best = 0;
    // Measures each prefix of the line and keeps the one whose end is nearest to x. At equal
    // distance the earlier boundary stays.
    for (int i = 1; i <= text.size(); ++i)
        if (qAbs(fm.horizontalAdvance(text.left(i)) - x) <
            qAbs(fm.horizontalAdvance(text.left(best)) - x))
            best = i;
    m_editCursor = cursor + best;
    invalidateEdit();
}

// Changes m_editText and m_editCursor, keeping the cursor between 0 and the text's length. Cases
// that break repaint through invalidateEdit(), even at a limit where nothing changed; false means
// that the key was not used.
bool CODController::editKey(const ODKeyEvent& event) {
    switch (event.key) {
    case Qt::Key_Escape:
        endTextEdit(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event.modifiers & ODModifier::Control) {
            endTextEdit(true);
            return true;
        }
        m_editText.insert(m_editCursor++, QLatin1Char('\n'));
        break;
    case Qt::Key_Backspace:
        if (m_editCursor > 0)
            m_editText.remove(--m_editCursor, 1);
        break;
    case Qt::Key_Delete:
        if (m_editCursor < m_editText.size())
            m_editText.remove(m_editCursor, 1);
        break;
    case Qt::Key_Left:
        m_editCursor = qMax(0, m_editCursor - 1);
        break;
    case Qt::Key_Right:
        m_editCursor = qMin(int(m_editText.size()), m_editCursor + 1);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // The same column of the line above or below, or that line's end.
        const int start = lineStart(m_editText, m_editCursor);
        // In "ab\ncde" with the cursor at 5, the line starts at 3 and the column is 2. Up finds
        // the start 0 and the line's end 2, so the cursor goes to 2.
        const int column = m_editCursor - start;
        int target = -1;
        if (event.key == Qt::Key_Up && start > 0)
            target = lineStart(m_editText, start - 1);
        else if (event.key == Qt::Key_Down)
            target = int(m_editText.indexOf(QLatin1Char('\n'), m_editCursor)) + 1;
        // Down on the last line finds no break, and -1 + 1 gives 0, which must not count as a
        // target. For Up, 0 is the real start of the first line, hence the exception; Up on the
        // first line leaves -1 and stays put.
        if (target <= 0 && !(event.key == Qt::Key_Up && target == 0))
            break;
        int end = int(m_editText.indexOf(QLatin1Char('\n'), target));
        if (end < 0)
            end = int(m_editText.size());
        // The minimum stops the cursor at the end of a shorter line, so it cannot run over the
        // break into the next one.
        m_editCursor = qMin(target + column, end);
        break;
    }
    case Qt::Key_Home:
        m_editCursor = lineStart(m_editText, m_editCursor);
        break;
    case Qt::Key_End: {
        const int next = int(m_editText.indexOf(QLatin1Char('\n'), m_editCursor));
        m_editCursor = next < 0 ? int(m_editText.size()) : next;
        break;
    }
    default:
        // Keys without text, such as a modifier pressed alone, are reported as not used.
        if (event.text.isEmpty())
            return false;
        // Asked before the printable test, so that a refusal can say so even of a
        // character the edit would not have taken.
        if (!acceptsTypedText(event.text))
            return true;
        if (!event.text.at(0).isPrint())
            return false;
        m_editText.insert(m_editCursor, event.text);
        // One key event may bring several characters, so the cursor moves by the length of the
        // text.
        m_editCursor += int(event.text.size());
        break;
    }
    invalidateEdit();
    return true;
}
