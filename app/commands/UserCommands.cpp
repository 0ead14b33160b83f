/*
 * Opens the component property sheet and the user preference sheet, and carries out what the
 * latter applies. This object passes itself to the preference sheet as its CPreferencesTarget,
 * which gives the sheet the preferences and the two apply steps. The view is asked for anew in
 * each method that needs it, and each copes with there being none.
 */
#include "app/commands/UserCommands.h"

#include "app/Preferences.h"
#include "app/TarnCoverDoc.h"
#include "app/commands/CommandIds.h"
#include "app/commands/CommandRouter.h"
#include "app/dialogs/ComponentPropSheet.h"
#include "app/dialogs/UserDefaultPropSheet.h"
#include "canvas/TarnCoverController.h"
#include "canvas/TarnCoverView.h"
#include "canvas/TarnCoverViewport.h"
#include "model/TarnCoverModel.h"

CUserCommands::CUserCommands(CTarnCoverDoc& document, CPreferences& preferences,
                             const CServerFontMapping& fontMapping, const CUsableFonts& usableFonts,
                             const CInstalledFonts& installedFonts, CUiSeam& ui,
                             CCommandRouter& router, ViewLookup view, QObject* parent)
    : QObject(parent), m_document(document), m_preferences(preferences), m_fontMapping(fontMapping),
      m_usableFonts(usableFonts), m_installedFonts(installedFonts), m_ui(ui),
      m_view(std::move(view)) {
    router.Register(
        Cmd::EditProperties, [this] { OnProperties(); },
        [this] {
            return CCommandState{CanShowProperties(), false};
        });
    router.Register(Cmd::EditUserPreferences, [this] { OnUserPreferences(); });
}

bool CUserCommands::CanShowProperties() const {
    const CTarnCoverView* view = m_view();
    const CTarnCoverController* controller = view ? view->coverController() : nullptr;
    return controller != nullptr && controller->coverModel() != nullptr &&
           !controller->selection().empty();
}

void CUserCommands::OnProperties() {
    // Tested again because the method is public and can be called without the router's rule. The
    // pointers used below are not checked and rely on it.
    if (!CanShowProperties())
        return;
    CTarnCoverView* view = m_view();
    CTarnCoverController* controller = view->coverController();
    CComponentPropSheet sheet(*controller->coverModel(), controller->selection().components(),
                              m_fontMapping, m_usableFonts, m_installedFonts, m_ui,
                              m_preferences.Units(), view);
    sheet.exec();
    // exec returns once the sheet is closed, and the view is redrawn whichever way that happened.
    view->refresh();
}

void CUserCommands::OnUserPreferences() {
    QWidget* parent = m_view();
    // With no view the sheet falls back on this object's parent, or on no parent at all when that
    // is not a widget.
    if (parent == nullptr)
        parent = qobject_cast<QWidget*>(this->parent());
    CUserDefaultPropSheet sheet(*this, m_fontMapping, m_usableFonts, m_installedFonts, m_ui,
                                parent);
    sheet.exec();
}

CPreferences& CUserCommands::Preferences() {
    // The reference is not const, so the sheet can change the settings in place.
    return m_preferences;
}

void CUserCommands::ApplyPageType(CoverPageType pageType) {
    m_preferences.pageType = coverPageTypeNumber(pageType);
    // changePageSize takes no argument, so the document is given the new type before it is called.
    // Without a view the preference and the document are still updated.
    m_document.SetCurrentPageType(pageType);
    CTarnCoverView* view = m_view();
    if (view == nullptr)
        return;
    view->coverViewport()->changePageSize();
    view->refresh();
}

void CUserCommands::ApplyGrid(bool visible, bool snap, double horizontalInches,
                              double verticalInches) {
    CTarnCoverView* view = m_view();
    // These settings go to the viewport alone, so with no view there is nothing to do.
    if (view == nullptr)
        return;
    CTarnCoverViewport* viewport = view->coverViewport();
    viewport->setGridShown(visible);
    viewport->setSnapToGrid(snap);
    viewport->setGridSpacing(horizontalInches, verticalInches);
    view->refresh();
}
