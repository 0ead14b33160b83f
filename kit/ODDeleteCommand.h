// CODDeleteCommand (kind 15): takes components out of the model; undo puts each back at
// its old place in the order. The command owns them while they are out.
#pragma once

#include "kit/ODCommand.h"

#include <memory>

class CODDeleteCommand : public CODCommand {
public:
    CODDeleteCommand(CODModel* model, std::vector<CODComponent*> components);
    ~CODDeleteCommand() override;

    int kind() const override { return OD_CMD_DELETE; }
    QString description() const override;

protected:
    bool doExecute() override;
    bool doUnexecute() override;

private:
    // Taken components with their indices, in ascending index order.
    std::vector<std::pair<int, std::unique_ptr<CODComponent>>> m_taken;
};
