// CODCommandProcessor: runs a model's commands and keeps them for undo and redo.
// submit() executes a command and, when it succeeds, keeps it as the next undo step
// (dropping what could be redone); undo() and redo() walk the steps. Each successful
// execute, redo and undo marks the model modified and emits executed() or undone(): redo
// counts as an execute. Every controller of the model listens with a connection of its
// own, so a second view (print, preview) never displaces the editing one.
//
// The windows follow the undo state from canUndoChanged(), canRedoChanged() and
// cleanChanged(); the clean state is the model's modified flag turned round.
#pragma once

#include "kit/ODCommand.h"

#include <QObject>
#include <memory>
#include <vector>

class CODModel;

class CODCommandProcessor : public QObject {
    Q_OBJECT
public:
    explicit CODCommandProcessor(CODModel* model);
    ~CODCommandProcessor() override;

    // Executes command; true when it ran (and is now undoable). A command that fails is
    // destroyed and nothing is recorded.
    bool submit(std::unique_ptr<CODCommand> command);
    bool undo();
    bool redo();
    bool canUndo() const { return !m_done.empty(); }
    bool canRedo() const { return !m_undone.empty(); }
    bool isClean() const;
    // The command the next undo (redo) would revert (repeat), or null.
    CODCommand* undoCommand() const { return m_done.empty() ? nullptr : m_done.back().get(); }
    CODCommand* redoCommand() const { return m_undone.empty() ? nullptr : m_undone.back().get(); }
    // Forgets every step (after loading a document, say).
    void clear();
    // Oldest steps beyond the limit are dropped; 0 keeps every step.
    void setUndoLimit(int steps) { m_limit = steps; }

signals:
    // After a command was executed or redone; undone() after it was undone.
    void executed(CODCommand& command);
    void undone(CODCommand& command);
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);
    void cleanChanged(bool clean);

private:
    void dropSteps();
    void notifyUndoState(bool couldUndo, bool couldRedo);

    CODModel* m_model;
    std::vector<std::unique_ptr<CODCommand>> m_done;
    std::vector<std::unique_ptr<CODCommand>> m_undone;
    int m_limit = 0;
};
