// CODMoveCommand (kind 1): moves components by an offset in logical units.
#pragma once

#include "kit/ODCommand.h"

#include <QPoint>

class CODMoveCommand : public CODCommand {
public:
    CODMoveCommand(CODModel* model, std::vector<CODComponent*> components, QPoint offset);

    int kind() const override { return OD_CMD_MOVE; }
    QString description() const override;
    QPoint offset() const { return m_offset; }

protected:
    bool doExecute() override;
    bool doUnexecute() override;

private:
    QPoint m_offset;
};
