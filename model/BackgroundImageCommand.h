// CBackgroundImageCommand: puts a new background picture under the cover page, or takes
// it away, as one undoable step. It holds a carrier component with the new picture
// (65542, none to remove the background) and the previous one (65545, none when there
// was none); executing shows the first, undoing the second.
#pragma once

#include "kit/ODCommand.h"

#include <memory>

class CTarnCoverModel;

inline constexpr int kBackgroundCommandKind = 31;

class CBackgroundImageCommand : public CODCommand {
public:
    CBackgroundImageCommand(CTarnCoverModel* model, std::unique_ptr<CODComponent> carrier);
    ~CBackgroundImageCommand() override;

    int kind() const override { return kBackgroundCommandKind; }
    // "Background component Command: 1 components"
    QString description() const override;
    QString actionName() const override;

protected:
    bool doExecute() override;
    bool doUnexecute() override;
    QRegion extent() const override;

private:
    bool Show(int propertyId);

    CTarnCoverModel* m_coverModel;
    std::unique_ptr<CODComponent> m_carrier;
};
