// CODInsertCommand (kind 14): puts new components into the model, on top of the others
// or at a given index. The command owns the components while they are out of the model.
#pragma once

#include "kit/ODCommand.h"

#include <memory>

class CODInsertCommand : public CODCommand {
public:
    // index -1 appends.
    CODInsertCommand(CODModel* model, std::vector<std::unique_ptr<CODComponent>> components,
                     int index = -1);
    CODInsertCommand(CODModel* model, std::unique_ptr<CODComponent> component);
    ~CODInsertCommand() override;

    int kind() const override { return OD_CMD_INSERT; }
    QString description() const override;

protected:
    bool doExecute() override;
    bool doUnexecute() override;

private:
    std::vector<std::unique_ptr<CODComponent>> m_owned;
    int m_index;
};
