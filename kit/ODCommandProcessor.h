// CODCommandProcessor: runs a model's commands and keeps them for undo and redo.
// submit() executes a command and, when it succeeds, keeps it as the next undo step
// (dropping what could be redone); undo() and redo() walk the steps. Each successful
// execute, redo and undo marks the model modified and calls the matching hook: redo
// counts as an execute. Callers never call the hooks themselves.
#pragma once

#include "kit/ODCommand.h"

#include <functional>
#include <memory>
#include <vector>

class CODModel;

class CODCommandProcessor {
public:
    using Hook = std::function<void(CODCommand&)>;

    explicit CODCommandProcessor(CODModel* model) : m_model(model) {}
    ~CODCommandProcessor();
    CODCommandProcessor(const CODCommandProcessor&) = delete;
    CODCommandProcessor& operator=(const CODCommandProcessor&) = delete;

    // Executes command; true when it ran (and is now undoable). A command that fails is
    // destroyed and nothing is recorded.
    bool submit(std::unique_ptr<CODCommand> command);
    bool undo();
    bool redo();
    bool canUndo() const { return !m_done.empty(); }
    bool canRedo() const { return !m_undone.empty(); }
    // The command the next undo (redo) would revert (repeat), or null.
    CODCommand* undoCommand() const { return m_done.empty() ? nullptr : m_done.back().get(); }
    CODCommand* redoCommand() const { return m_undone.empty() ? nullptr : m_undone.back().get(); }
    // Forgets every step (after loading a document, say).
    void clear();
    // Oldest steps beyond the limit are dropped; 0 keeps every step.
    void setUndoLimit(int steps) { m_limit = steps; }

    void setAfterExecute(Hook hook) { m_afterExecute = std::move(hook); }
    void setAfterUndo(Hook hook) { m_afterUndo = std::move(hook); }

private:
    CODModel* m_model;
    std::vector<std::unique_ptr<CODCommand>> m_done;
    std::vector<std::unique_ptr<CODCommand>> m_undone;
    int m_limit = 0;
    Hook m_afterExecute;
    Hook m_afterUndo;
};
