// CODDistributeCommand (kind 22): spaces three or more components evenly along one axis.
// The component that starts first and the one that ends last stay where they are; the
// others are moved so that the gaps between neighbours are equal whatever their sizes.
// Gaps that do not divide evenly differ by one unit at most.
#pragma once

#include "kit/ODCommand.h"

#include <QPoint>

enum class ODDistribution {
    Horizontal, // equal gaps from left to right
    Vertical,   // equal gaps from top to bottom
};

class CODDistributeCommand : public CODCommand {
public:
    CODDistributeCommand(CODModel* model, std::vector<CODComponent*> components,
                         ODDistribution distribution);

    int kind() const override { return OD_CMD_DISTRIBUTE; }
    QString description() const override;
    ODDistribution distribution() const { return m_distribution; }

protected:
    bool doExecute() override;
    bool doUnexecute() override;

private:
    ODDistribution m_distribution;
    std::vector<QPoint> m_offsets; // per component, in the order given
};
