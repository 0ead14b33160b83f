// CUserDefaultPropSheet: the "User Preferences" sheet with its three pages, User
// Defaults, Grid Properties and the font page. OK and Apply run the apply step: the
// default font, the paper size (applied to the page in hand at once), the text box
// length and attachment option, and the grid (applied to the view). Cancel applies
// nothing. The registry gets the preferences at exit.
#pragma once

#include "app/dialogs/PropertySheet.h"
#include "app/dialogs/UserDefaultGridPropPage.h"
#include "model/ComponentFontInfo.h"

class CComponentFontPage;
class CInstalledFonts;
class CPreferencesTarget;
class CServerFontMapping;
class CUiSeam;
class CUserDefaultPropPage;
class CUsableFonts;

class CUserDefaultPropSheet : public CPropertySheet {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 6;

    CUserDefaultPropSheet(CPreferencesTarget& target, const CServerFontMapping& mapping,
                          const CUsableFonts& usable, const CInstalledFonts& installed, CUiSeam& ui,
                          QWidget* parent = nullptr);

    CComponentFontPage* FontPage() const { return m_font; }

protected:
    bool OnOk() override;
    bool OnApply() override;
    void OnCancel() override;

private:
    bool ApplyStep();

    CPreferencesTarget& m_target;
    CGridRecord m_gridRecord;
    CComponentFontInfo m_fontRecord;
    CUserDefaultPropPage* m_defaults;
    CUserDefaultGridPropPage* m_grid;
    CComponentFontPage* m_font;
};
