// CODUngroupCommand (kind 7): dissolves groups (plain CODComponents with children) of the
// model: their members take the group's place in the order. Components that are not
// groups are left alone. Undo rebuilds each group at its old index.
#pragma once

#include "kit/ODCommand.h"

#include <memory>

class CODUngroupCommand : public CODCommand {
public:
    CODUngroupCommand(CODModel* model, std::vector<CODComponent*> components);
    ~CODUngroupCommand() override;

    int kind() const override { return OD_CMD_UNGROUP; }
    QString description() const override;

    // Whether component is a group this command can dissolve.
    static bool isGroup(const CODComponent* component);

protected:
    bool doExecute() override;
    bool doUnexecute() override;

private:
    struct Dissolved {
        CODComponent* group;
        std::unique_ptr<CODComponent> shell; // the emptied group while executed
        int index;
        std::vector<CODComponent*> members;
    };
    std::vector<Dissolved> m_dissolved;
};
