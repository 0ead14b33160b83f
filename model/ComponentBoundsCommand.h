// CComponentBoundsCommand: gives the property sheet's typed extent to its selection. One
// component takes the rectangle (its children scale with it); several keep their sizes and
// move together so that their extent's top-left corner lands on the rectangle's. Pictures'
// placements on the page surface follow, kept in step by the command itself so that it is
// right whether it runs through the processor or at once (the sheet's Apply); undo puts
// every rectangle back exactly.
#pragma once

#include "kit/ODSizeCommand.h"

class CTarnCoverModel;

inline constexpr int kComponentBoundsCommandKind = 33;

class CComponentBoundsCommand : public CODSizeCommand {
public:
    CComponentBoundsCommand(CTarnCoverModel* model, const std::vector<CODComponent*>& selection,
                            const QRect& extent);

    int kind() const override { return kComponentBoundsCommandKind; }
    QString description() const override;

protected:
    bool doExecute() override;
    bool doUnexecute() override;

private:
    CTarnCoverModel* m_coverModel;
};
