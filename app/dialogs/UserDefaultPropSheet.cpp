/*
 * Copies the preferences into a grid record, a font record and three pages, and writes the pages'
 * answers back through one shared step for OK and Apply. That step checks the font page first,
 * then stores font, defaults and grid in turn, handing the page type and the grid to the target as
 * well. The two records stay with the sheet between applies, so values the user left alone are
 * written back as they were read.
 */
#include "app/dialogs/UserDefaultPropSheet.h"

#include "app/Preferences.h"
#include "app/PreferencesTarget.h"
#include "app/Strings.h"
#include "app/dialogs/ComponentFontPage.h"
#include "app/dialogs/UserDefaultPropPage.h"
#include "kit/ODFontProperties.h"

namespace {

CGridRecord gridRecordOf(const CPreferences& preferences) {
    CGridRecord record;
    record.changed = 1;
    record.vertical = std::int32_t(preferences.vertGrid);
    record.horizontal = std::int32_t(preferences.horizGrid);
    record.visible = std::int32_t(preferences.visible);
    record.snap = std::int32_t(preferences.snapOn);
    return record;
}

CComponentFontInfo fontRecordOf(const CPreferences& preferences) {
    CComponentFontInfo record;
    record.face = preferences.fontFace;
    record.pointSize = int(preferences.size);
    record.style = *coverFontStyleOf(preferences.Weight(), preferences.italic != 0);
    return record;
}

} // namespace

CUserDefaultPropSheet::CUserDefaultPropSheet(CPreferencesTarget& target,
                                             const CServerFontMapping& mapping,
                                             const CUsableFonts& usable,
                                             const CInstalledFonts& installed, CUiSeam& ui,
                                             QWidget* parent)
    : CPropertySheet(Str(Ids::UserPreferencesCaption), kHelpTopic, parent), m_target(target),
      m_gridRecord(gridRecordOf(target.Preferences())),
      m_fontRecord(fontRecordOf(target.Preferences())) {
    m_defaults = new CUserDefaultPropPage(target.Preferences(), this);
    // The grid page and the font page are built from the record members, which the initializer
    // list has already filled.
    m_grid = new CUserDefaultGridPropPage(m_gridRecord, target.Preferences().Units(), this);
    m_font = new CComponentFontPage(m_fontRecord, mapping, usable, installed, ui, this);
    AddPage(m_defaults);
    AddPage(m_grid);
    AddPage(m_font);
    connect(m_defaults, &CUserDefaultPropPage::Modified, this, &CPropertySheet::SetModified);
    connect(m_grid, &CUserDefaultGridPropPage::Modified, this, &CPropertySheet::SetModified);
    connect(m_font, &CComponentFontPage::Modified, this, &CPropertySheet::SetModified);
}

bool CUserDefaultPropSheet::OnOk() {
    // OK applies even when Apply has just run, so ApplyStep() has to bear being run twice in a
    // row.
    return ApplyStep();
}

bool CUserDefaultPropSheet::OnApply() {
    return ApplyStep();
}

void CUserDefaultPropSheet::OnCancel() {
    // From here the length checks on both pages pass any text, so a half-typed length is not
    // refused while the sheet closes. Nothing is written or undone: what an earlier Apply stored
    // stays.
    m_defaults->SetCancelling(true);
    m_grid->SetCancelling(true);
}

bool CUserDefaultPropSheet::ApplyStep() {
    // The one step that can refuse comes before the first write, so a refusal leaves the
    // preferences as they were and the sheet open.
    if (!m_font->Validate())
        return false;
    CPreferences& preferences = m_target.Preferences();

    m_font->FillRecord(m_fontRecord);
    // Font values are stored only where the page flagged a change. Without the test on the style,
    // a stored bold value other than 0 or 1 would be rewritten although the user never touched it.
    if (m_fontRecord.faceChanged)
        preferences.fontFace = m_fontRecord.face;
    if (m_fontRecord.sizeChanged)
        preferences.size = std::uint32_t(m_fontRecord.pointSize);
    if (m_fontRecord.styleChanged) {
        preferences.bold = coverWeightOf(m_fontRecord.style) == CODFontProperties::kBold ? 1 : 0;
        preferences.italic = coverItalicOf(m_fontRecord.style) ? 1 : 0;
    }

    m_target.ApplyPageType(m_defaults->PageType());
    // These two have no change flag and are written on each apply, in tenths of an inch for the
    // width.
    preferences.tagPlacement = std::uint32_t(m_defaults->TagPlacement());
    preferences.textWidth = std::uint32_t(m_defaults->TextWidth());

    // When the grid page is untouched the record keeps what was read, so a stored spacing of 0
    // goes back as 0.
    m_grid->FillRecord(m_gridRecord);
    preferences.visible = std::uint32_t(m_gridRecord.visible);
    preferences.snapOn = std::uint32_t(m_gridRecord.snap);
    preferences.horizGrid = std::uint32_t(m_gridRecord.horizontal);
    preferences.vertGrid = std::uint32_t(m_gridRecord.vertical);
    // The target takes inches, so 25 tenths becomes 2.5. A spacing below 1 is raised to 1 for this
    // call only, giving 0.1 and never a zero or negative spacing.
    m_target.ApplyGrid(m_gridRecord.visible != 0, m_gridRecord.snap != 0,
                       qMax(1, m_gridRecord.horizontal) / 10.0,
                       qMax(1, m_gridRecord.vertical) / 10.0);
    return true;
}
