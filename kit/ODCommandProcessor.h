// CODCommandProcessor: runs a model's commands and keeps them for undo and redo on Qt's
// undo stack. submit() executes a command and, when it succeeds, pushes it as the next
// undo step (dropping what could be redone); a command that says it merges with the step
// before (successive nudges of one selection) joins that step instead. undo() and redo()
// walk the steps. Each successful execute, redo and undo emits executed() or undone():
// redo counts as an execute. Every controller of the model listens with a connection of
// its own, so a second view (print, preview) never displaces the editing one.
//
// The model's modified flag is "not clean": undoing back to the state last marked clean
// (a save, a load) leaves the model unmodified, and a change made outside the commands
// (setModified(true)) means no step is clean until the next save. The windows follow the
// undo state from canUndoChanged(), canRedoChanged() and cleanChanged().
#pragma once

#include "kit/ODCommand.h"

#include <QObject>
#include <QUndoStack>
#include <memory>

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
    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    bool isClean() const;
    // The command the next undo (redo) would revert (repeat), or null.
    CODCommand* undoCommand() const;
    CODCommand* redoCommand() const;
    // The action names of those commands ("Move"), empty when there is none.
    QString undoText() const { return m_stack.undoText(); }
    QString redoText() const { return m_stack.redoText(); }
    // Forgets every step (after loading a document, say).
    void clear();
    // Oldest steps beyond the limit are dropped; 0 keeps every step. Qt's stack takes a
    // limit only while it holds no step, so it applies from the next clear() when set later.
    void setUndoLimit(int steps);

signals:
    // After a command was executed or redone; undone() after it was undone.
    void executed(CODCommand& command);
    void undone(CODCommand& command);
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);
    void cleanChanged(bool clean);

private:
    void followModifiedFlag(bool modified);
    void followCleanState(bool clean);
    void notifyUndoState(bool couldUndo, bool couldRedo);

    CODModel* m_model;
    QUndoStack m_stack;
    int m_pendingLimit = 0;
    // Set while the processor moves the stack's clean index itself, so the stack's signal
    // does not write the model's flag back.
    bool m_syncing = false;
};
