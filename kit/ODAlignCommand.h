// CODAlignCommand (kind 20): lines components up with the first of them (the first
// selected, which keeps its place): their top, middle, bottom, left, centre or right
// edges come onto the first's.
#pragma once

#include "kit/ODCommand.h"

#include <QPoint>

enum ODAlignment : int {
    OD_ALIGN_TOP = 0,
    OD_ALIGN_MIDDLE = 1, // vertical middles on one horizontal line
    OD_ALIGN_BOTTOM = 2,
    OD_ALIGN_LEFT = 3,
    OD_ALIGN_CENTRE = 4, // horizontal centres on one vertical line
    OD_ALIGN_RIGHT = 5,
};

class CODAlignCommand : public CODCommand {
public:
    CODAlignCommand(CODModel* model, std::vector<CODComponent*> components, ODAlignment alignment);

    int kind() const override { return OD_CMD_ALIGN; }
    QString description() const override;
    ODAlignment alignment() const { return m_alignment; }
    void setAlignment(ODAlignment alignment) { m_alignment = alignment; }

protected:
    bool doExecute() override;
    bool doUnexecute() override;

private:
    ODAlignment m_alignment;
    std::vector<QPoint> m_offsets;
};
