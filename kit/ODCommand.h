// CODCommand: one undoable change of a model, a step of Qt's undo stack. Every command has
// a kind number and names the components it touched, so that hooks after execute and
// after undo can keep other state (an application's page picture, say) in step.
//
// The kit's kinds are below; an application's own commands use numbers from 31 up.
// execute() and unexecute() run the subclass's doExecute()/doUnexecute() and then tell
// the model which area to repaint (the components' extents before and after). The command
// processor runs them; the stack's own undo() and redo() only follow what already ran.
#pragma once

#include <QRegion>
#include <QString>
#include <QUndoCommand>
#include <vector>

class CODComponent;
class CODModel;

enum ODCommandKind : int {
    OD_CMD_MOVE = 1,
    OD_CMD_SIZE = 2,
    OD_CMD_TEXT = 3,
    OD_CMD_PROPERTY = 4,
    OD_CMD_ORDER = 5,
    OD_CMD_GROUP = 6,
    OD_CMD_UNGROUP = 7,
    OD_CMD_INSERT = 14,
    OD_CMD_DELETE = 15,
    OD_CMD_ALIGN = 20,
    OD_CMD_MACRO = 21,
    OD_CMD_DISTRIBUTE = 22,
};

class CODCommand : public QUndoCommand {
public:
    explicit CODCommand(CODModel* model) : m_model(model) {}
    ~CODCommand() override = default;
    CODCommand(const CODCommand&) = delete;
    CODCommand& operator=(const CODCommand&) = delete;

    virtual int kind() const = 0;
    // What the command does ("Move"). The menus show actionName(), which is the same
    // unless the description is a fixed text of its own.
    virtual QString description() const;
    virtual QString actionName() const { return description(); }

    CODModel* model() const { return m_model; }
    // The components the command works on, in the order it was given them.
    const std::vector<CODComponent*>& components() const { return m_components; }

    // Each returns false, leaving the model unchanged, when the change cannot be made.
    bool execute();
    bool unexecute();
    bool isExecuted() const { return m_executed; }

protected:
    virtual bool doExecute() = 0;
    virtual bool doUnexecute() = 0;
    // The area to repaint around a change; the default is the components' extents, each
    // its own when they are few (so that what lies between them is left alone).
    virtual QRegion extent() const;

    void setComponents(std::vector<CODComponent*> components) {
        m_components = std::move(components);
    }
    void addComponent(CODComponent* component) { m_components.push_back(component); }

private:
    void undo() override;
    void redo() override;
    bool run(bool forward);

    CODModel* m_model;
    std::vector<CODComponent*> m_components;
    bool m_executed = false;
};
