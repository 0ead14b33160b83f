// CODGroupCommand (kind 6): gathers components of the model into a new group (a plain
// CODComponent holding them, back to front as they stood), which takes the place of the
// front-most of them. Undo puts each member back at its old index.
#pragma once

#include "kit/ODCommand.h"

#include <memory>

class CODGroupCommand : public CODCommand {
public:
    CODGroupCommand(CODModel* model, std::vector<CODComponent*> components);
    ~CODGroupCommand() override;

    int kind() const override { return OD_CMD_GROUP; }
    QString description() const override;
    // The group, in the model while the command is executed.
    CODComponent* group() const { return m_groupRaw; }

protected:
    bool doExecute() override;
    bool doUnexecute() override;

private:
    std::unique_ptr<CODComponent> m_group;
    CODComponent* m_groupRaw = nullptr;
    std::vector<int> m_indices; // the members' old indices, ascending
};
