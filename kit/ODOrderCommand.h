// CODOrderCommand (kind 5): changes where components stand in the model's back-to-front
// order: to the front, to the back, or one step forward or backward (past the next
// component that is not being moved). Undo restores the whole order.
#pragma once

#include "kit/ODCommand.h"

enum ODOrder : int {
    OD_ORDER_FRONT = 0,
    OD_ORDER_BACK = 1,
    OD_ORDER_FORWARD = 2,
    OD_ORDER_BACKWARD = 3,
};

class CODOrderCommand : public CODCommand {
public:
    CODOrderCommand(CODModel* model, std::vector<CODComponent*> components, ODOrder order);

    int kind() const override { return OD_CMD_ORDER; }
    QString description() const override;
    ODOrder order() const { return m_order; }

protected:
    bool doExecute() override;
    bool doUnexecute() override;

private:
    ODOrder m_order;
    std::vector<CODComponent*> m_before;
};
