// CImageResetCommand: gives image components their bitmap's own size again (one canvas
// unit per pixel, the top-left corner kept) and moves their placements on the page
// surface with them; undo puts rectangles and placements back. It keeps the surface in
// step itself, so it is right whether it runs through the processor or at once (the
// property sheet's Apply).
#pragma once

#include "kit/ODCommand.h"
#include "kit/ODGeometrySnapshot.h"

class CTarnCoverModel;

inline constexpr int kImageResetCommandKind = 32;

class CImageResetCommand : public CODCommand {
public:
    // Components without a bitmap are left out.
    CImageResetCommand(CTarnCoverModel* model, const std::vector<CODComponent*>& images);

    int kind() const override { return kImageResetCommandKind; }
    QString description() const override;
    QString actionName() const override;
    // Whether any image is not at its bitmap's size now.
    bool ChangesAnything() const;

protected:
    bool doExecute() override;
    bool doUnexecute() override;

private:
    CTarnCoverModel* m_coverModel;
    CODGeometrySnapshot m_before;
};
