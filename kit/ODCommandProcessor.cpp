/*
 * Keeps three things in step: the commands' own executed state, the position in Qt's stack and the
 * model's modified flag. A command runs first and the stack moves only if it succeeded, after
 * which the listeners are told. Clean state passes both ways between stack and model, with a flag
 * to stop echoes.
 */
#include "kit/ODCommandProcessor.h"

#include "kit/ODCommand.h"
#include "kit/ODModel.h"

CODCommandProcessor::CODCommandProcessor(CODModel* model) : m_model(model) {
    connect(model, &CODModel::modifiedChanged, this, &CODCommandProcessor::followModifiedFlag);
    connect(&m_stack, &QUndoStack::cleanChanged, this, &CODCommandProcessor::followCleanState);
}

CODCommandProcessor::~CODCommandProcessor() {
    // Silently: the model around it is going too.
    const QSignalBlocker quiet(m_stack);
    m_stack.clear();
}

bool CODCommandProcessor::isClean() const {
    return !m_model->isModified();
}

CODCommand* CODCommandProcessor::undoCommand() const {
    // The stack's index counts the steps done: with three steps and index 2, undo takes command 1
    // and redo command 2. The cast holds because submit() alone pushes, and it takes only
    // CODCommand.
    return canUndo() ? static_cast<CODCommand*>(
                           const_cast<QUndoCommand*>(m_stack.command(m_stack.index() - 1)))
                     : nullptr;
}

CODCommand* CODCommandProcessor::redoCommand() const {
    return canRedo() ? static_cast<CODCommand*>(
                           const_cast<QUndoCommand*>(m_stack.command(m_stack.index())))
                     : nullptr;
}

bool CODCommandProcessor::submit(std::unique_ptr<CODCommand> command) {
    if (!command || !command->execute())
        return false;
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    command->setText(command->actionName());
    // Already executed, so the stack's own redo() on push has nothing left to do; a
    // merging command is absorbed into the step before and deleted.
    m_stack.push(command.release());
    // Asks the stack for the command, since a merge may have deleted the one just pushed.
    emit executed(*undoCommand());
    notifyUndoState(couldUndo, couldRedo);
    return true;
}

bool CODCommandProcessor::undo() {
    // Reverted first, so a command that cannot be undone leaves the stack where it was.
    CODCommand* command = undoCommand();
    if (!command || !command->unexecute())
        return false;
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    m_stack.undo();
    emit undone(*command);
    notifyUndoState(couldUndo, couldRedo);
    return true;
}

bool CODCommandProcessor::redo() {
    CODCommand* command = redoCommand();
    if (!command || !command->execute())
        return false;
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    m_stack.redo();
    emit executed(*command);
    notifyUndoState(couldUndo, couldRedo);
    return true;
}

void CODCommandProcessor::clear() {
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    // Without this, emptying a stack that was not clean would signal clean and reset the model's
    // modified flag before it is read below.
    m_syncing = true;
    m_stack.clear();
    if (m_pendingLimit != m_stack.undoLimit())
        m_stack.setUndoLimit(m_pendingLimit);
    // An empty stack is clean; a model changed outside the commands stays modified.
    if (m_model->isModified())
        m_stack.resetClean();
    m_syncing = false;
    notifyUndoState(couldUndo, couldRedo);
}

void CODCommandProcessor::setUndoLimit(int steps) {
    m_pendingLimit = steps;
    if (m_stack.count() == 0)
        m_stack.setUndoLimit(steps);
}

void CODCommandProcessor::followModifiedFlag(bool modified) {
    if (!m_syncing) {
        m_syncing = true;
        // Marks the current step as the clean one, so undoing or redoing back to it later clears
        // the model's flag again.
        if (!modified)
            m_stack.setClean();
        else if (m_stack.isClean())
            m_stack.resetClean();
        m_syncing = false;
    }
    emit cleanChanged(!modified);
}

void CODCommandProcessor::followCleanState(bool clean) {
    if (!m_syncing)
        m_model->setModified(!clean);
}

// Takes the values from before the stack moved and signals only a difference: a first submit
// announces canUndo, a second one does not.
void CODCommandProcessor::notifyUndoState(bool couldUndo, bool couldRedo) {
    if (canUndo() != couldUndo)
        emit canUndoChanged(canUndo());
    if (canRedo() != couldRedo)
        emit canRedoChanged(canRedo());
}
