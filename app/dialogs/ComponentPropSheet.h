// CComponentPropSheet: "Properties" of the selected components ("Read Only Properties"
// when the model allows no changes). Its pages are there only when they apply: Position,
// Size and Text always (for several components their place alone), Fonts when a component
// of the flattened set has a font, Aspect Ratio when it holds a picture.
//
// Apply runs the pages' change at once and keeps it; OK reverts what Apply ran and submits
// one combined command, so that one Undo reverts everything the sheet did. Cancel keeps
// what Apply ran, as one undo step, so nothing on the canvas escapes Undo.
#pragma once

#include "app/dialogs/PropertySheet.h"
#include "model/ComponentFontInfo.h"
#include "model/ComponentSelection.h"
#include "model/LengthUnit.h"

#include <memory>
#include <vector>

class CComponentAspectRatio;
class CComponentFontPage;
class CComponentPosSizePage;
class CInstalledFonts;
class CODCommand;
class CServerFontMapping;
class CTarnCoverModel;
class CUiSeam;
class CUsableFonts;
struct CComponentPropertyEdits;

class CComponentPropSheet : public CPropertySheet {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 1;

    CComponentPropSheet(CTarnCoverModel& model, std::vector<CODComponent*> selection,
                        const CServerFontMapping& mapping, const CUsableFonts& usable,
                        const CInstalledFonts& installed, CUiSeam& ui, LengthUnit unit,
                        QWidget* parent = nullptr);
    ~CComponentPropSheet() override;

    CComponentFontPage* FontPage() const { return m_font; }

protected:
    bool OnOk() override;
    bool OnApply() override;
    void OnCancel() override;

private:
    CComponentPropertyEdits Edits() const;
    void RevertApplied();

    CTarnCoverModel& m_model;
    CComponentSelection m_selection;
    CUiSeam& m_ui;
    std::optional<CComponentFontInfo> m_fontInfo;
    CComponentPosSizePage* m_position = nullptr;
    CComponentFontPage* m_font = nullptr;
    CComponentAspectRatio* m_aspect = nullptr;
    std::vector<std::unique_ptr<CODCommand>> m_applied;
};
