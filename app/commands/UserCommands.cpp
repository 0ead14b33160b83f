#include "app/commands/UserCommands.h"

#include "app/commands/CommandIds.h"
#include "app/commands/CommandRouter.h"
#include "app/dialogs/ComponentPropSheet.h"
#include "app/QuillardApp.h"
#include "app/dialogs/UserDefaultPropSheet.h"
#include "canvas/TarnCoverController.h"
#include "canvas/TarnCoverView.h"
#include "canvas/TarnCoverViewport.h"
#include "model/TarnCoverModel.h"

CUserCommands::CUserCommands(CQuillardApp& app, CCommandRouter& router, ViewLookup view,
                             QObject* parent)
    : QObject(parent), m_app(app), m_view(std::move(view)) {
    router.Register(Cmd::EditProperties, [this] { OnProperties(); },
                    [this] { return CCommandState{CanShowProperties(), false}; });
    router.Register(Cmd::EditUserPreferences, [this] { OnUserPreferences(); });
}

bool CUserCommands::CanShowProperties() const {
    const CTarnCoverView* view = m_view();
    const CTarnCoverController* controller = view ? view->coverController() : nullptr;
    return controller != nullptr && controller->coverModel() != nullptr &&
           !controller->selection().empty();
}

void CUserCommands::OnProperties() {
    if (!CanShowProperties())
        return;
    CTarnCoverView* view = m_view();
    CTarnCoverController* controller = view->coverController();
    CComponentPropSheet sheet(*controller->coverModel(), controller->selection(),
                              m_app.FontMapping(), m_app.UsableFonts(), m_app.InstalledFonts(),
                              m_app.Ui(), view);
    sheet.exec();
    view->refresh();
}

void CUserCommands::OnUserPreferences() {
    QWidget* parent = m_view();
    if (parent == nullptr)
        parent = qobject_cast<QWidget*>(this->parent());
    CUserDefaultPropSheet sheet(*this, m_app.FontMapping(), m_app.UsableFonts(),
                                m_app.InstalledFonts(), m_app.Ui(), parent);
    sheet.exec();
}

CPreferences& CUserCommands::Preferences() {
    return m_app.Preferences();
}

void CUserCommands::ApplyPageType(int pageType) {
    m_app.Preferences().pageType = std::uint32_t(pageType);
    m_app.SetCurrentPageType(pageType);
    CTarnCoverView* view = m_view();
    if (view == nullptr)
        return;
    view->coverViewport()->changePageSize();
    view->refresh();
}

void CUserCommands::ApplyGrid(bool visible, bool snap, double horizontalInches,
                              double verticalInches) {
    CTarnCoverView* view = m_view();
    if (view == nullptr)
        return;
    CTarnCoverViewport* viewport = view->coverViewport();
    viewport->setGridShown(visible);
    viewport->setSnapToGrid(snap);
    viewport->setGridSpacing(horizontalInches, verticalInches);
    view->refresh();
}
