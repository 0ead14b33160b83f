/*
 * Keeps executed and undone commands on two stacks, with the next step to undo or redo at the back
 * of each. A command changes stacks only after its own execute or unexecute has succeeded; then
 * the model is marked modified, the step is announced, and last come the changes in what can be
 * undone or redone.
 */
#include "kit/ODCommandProcessor.h"

#include "kit/ODCommand.h"
#include "kit/ODModel.h"

CODCommandProcessor::CODCommandProcessor(CODModel* model) : m_model(model) {
    connect(model, &CODModel::modifiedChanged, this,
            [this](bool modified) { emit cleanChanged(!modified); });
}

CODCommandProcessor::~CODCommandProcessor() {
    // Silently: the model around it is going too.
    dropSteps();
}

bool CODCommandProcessor::isClean() const {
    return !m_model->isModified();
}

bool CODCommandProcessor::submit(std::unique_ptr<CODCommand> command) {
    if (!command || !command->execute())
        return false;
    // Read before the stacks change, so that notifyUndoState() can tell a real change from none.
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    // Reached only after a successful execute, so a failed command leaves the redo steps in place.
    m_undone.clear();
    m_done.push_back(std::move(command));
    // With a limit of 3, the fourth step makes the size 4 and the oldest one is destroyed.
    if (m_limit > 0 && int(m_done.size()) > m_limit)
        m_done.erase(m_done.begin());
    m_model->setModified(true);
    emit executed(*m_done.back());
    notifyUndoState(couldUndo, couldRedo);
    return true;
}

bool CODCommandProcessor::undo() {
    if (m_done.empty() || !m_done.back()->unexecute())
        return false;
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    m_undone.push_back(std::move(m_done.back()));
    m_done.pop_back();
    m_model->setModified(true);
    emit undone(*m_undone.back());
    notifyUndoState(couldUndo, couldRedo);
    return true;
}

bool CODCommandProcessor::redo() {
    if (m_undone.empty() || !m_undone.back()->execute())
        return false;
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    m_done.push_back(std::move(m_undone.back()));
    m_undone.pop_back();
    m_model->setModified(true);
    emit executed(*m_done.back());
    notifyUndoState(couldUndo, couldRedo);
    return true;
}

void CODCommandProcessor::clear() {
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    dropSteps();
    notifyUndoState(couldUndo, couldRedo);
}

void CODCommandProcessor::dropSteps() {
    // Newest first: a later step may own components an earlier one names.
    while (!m_undone.empty())
        m_undone.pop_back();
    while (!m_done.empty())
        m_done.pop_back();
}

// Takes the answers from before the change and emits a signal only where the answer now differs.
void CODCommandProcessor::notifyUndoState(bool couldUndo, bool couldRedo) {
    if (canUndo() != couldUndo)
        emit canUndoChanged(canUndo());
    if (canRedo() != couldRedo)
        emit canRedoChanged(canRedo());
}
