// CODMoveCommand (kind 1): moves components by an offset in logical units. A nudge (an
// arrow key) merges with the nudge of the same components just before it, so holding or
// tapping an arrow is one undo step.
#pragma once

#include "kit/ODCommand.h"

#include <QPoint>

class CODMoveCommand : public CODCommand {
public:
    enum class Merging { Never, Nudges };

    CODMoveCommand(CODModel* model, std::vector<CODComponent*> components, QPoint offset,
                   Merging merging = Merging::Never);

    int kind() const override { return OD_CMD_MOVE; }
    QString description() const override;
    QPoint offset() const { return m_offset; }
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

protected:
    bool doExecute() override;
    bool doUnexecute() override;

private:
    QPoint m_offset;
    Merging m_merging;
};
