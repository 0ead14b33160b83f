#include "kit/ODCommandProcessor.h"

#include "kit/ODCommand.h"
#include "kit/ODModel.h"

CODCommandProcessor::~CODCommandProcessor() {
    clear();
}

bool CODCommandProcessor::submit(std::unique_ptr<CODCommand> command) {
    if (!command || !command->execute())
        return false;
    m_undone.clear();
    m_done.push_back(std::move(command));
    if (m_limit > 0 && int(m_done.size()) > m_limit)
        m_done.erase(m_done.begin());
    m_model->setModified(true);
    if (m_afterExecute)
        m_afterExecute(*m_done.back());
    return true;
}

bool CODCommandProcessor::undo() {
    if (m_done.empty() || !m_done.back()->unexecute())
        return false;
    m_undone.push_back(std::move(m_done.back()));
    m_done.pop_back();
    m_model->setModified(true);
    if (m_afterUndo)
        m_afterUndo(*m_undone.back());
    return true;
}

bool CODCommandProcessor::redo() {
    if (m_undone.empty() || !m_undone.back()->execute())
        return false;
    m_done.push_back(std::move(m_undone.back()));
    m_undone.pop_back();
    m_model->setModified(true);
    if (m_afterExecute)
        m_afterExecute(*m_done.back());
    return true;
}

void CODCommandProcessor::clear() {
    // Newest first: a later step may own components an earlier one names.
    while (!m_undone.empty())
        m_undone.pop_back();
    while (!m_done.empty())
        m_done.pop_back();
}
