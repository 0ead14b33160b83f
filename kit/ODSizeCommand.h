// CODSizeCommand (kind 2): gives components new bounds (their children scale with them);
// undo puts every rectangle, the children's too, back exactly.
#pragma once

#include "kit/ODCommand.h"
#include "kit/ODGeometrySnapshot.h"

#include <QRect>

class CODSizeCommand : public CODCommand {
public:
    // bounds[i] is the new rectangle of components[i].
    CODSizeCommand(CODModel* model, std::vector<CODComponent*> components,
                   std::vector<QRect> bounds);

    int kind() const override { return OD_CMD_SIZE; }
    QString description() const override;

protected:
    bool doExecute() override;
    bool doUnexecute() override;

private:
    std::vector<QRect> m_bounds;
    CODGeometrySnapshot m_before;
    CODGeometrySnapshot m_after;
};
