/*
 * Keeps the open page's state together and tells its listeners about changes. A load goes first
 * through the model, then through Shown, which reports to the user; only after success are grid,
 * names and flags updated, and PageChanged comes last, so listeners find the finished state.
 * Modified state and caption are each derived from several values, so every change to one of those
 * ends in EmitModified or EmitCaption, which compare with the value last announced and signal only
 * a real difference.
 */
#include "app/TarnCoverDoc.h"

#include "app/DesignerFolders.h"
#include "app/Preferences.h"
#include "app/ShowCoverReport.h"
#include "app/Strings.h"
#include "app/UiSeam.h"
#include "app/session/ServerSession.h"
#include "canvas/TarnCoverViewport.h"
#include "model/CoverStore.h"
#include "model/render/CoverFiles.h"

CTarnCoverDoc::CTarnCoverDoc(CServerSession& session, const CDesignerFolders& folders,
                             const CTagCatalogue& catalogue, CPreferences& preferences, CUiSeam& ui,
                             QObject* parent)
    : QObject(parent), m_session(session), m_folders(folders), m_catalogue(catalogue),
      m_preferences(preferences), m_ui(ui), m_model(*this), m_title(Str(Ids::Untitled)),
      m_shownCaption(m_title) {
    // The model's flag can change without a call to the document, so its signal leads to the same
    // check as the document's own flag.
    connect(&m_model, &CODModel::modifiedChanged, this, [this] { EmitModified(); });
    // The user's PageType preference follows when no page type was chosen yet.
    connect(&m_model, &CTarnCoverModel::PageTypeDefaulted, this, [this](CoverPageType pageType) {
        m_preferences.pageType = coverPageTypeNumber(pageType);
    });
}

CTarnCoverDoc::~CTarnCoverDoc() = default;

void CTarnCoverDoc::SetTitle(const QString& title) {
    if (title != m_title) {
        m_title = title;
        emit TitleChanged(m_title);
    }
    // Runs even when the title is the same, because the caption also depends on the path name,
    // which callers change just before.
    EmitCaption();
}

QString CTarnCoverDoc::Caption() const {
    // A page without a name is no server's, whatever the last load was.
    if (m_pathName.isEmpty() || m_page.isLocal || m_page.serverHost.isEmpty())
        return m_title;
    return QStringLiteral("%1 (%2)").arg(m_title, m_page.serverHost);
}

void CTarnCoverDoc::EmitCaption() {
    const QString caption = Caption();
    if (caption == m_shownCaption)
        return;
    // Stored before the signal, so a listener that causes another check compares with the new
    // caption.
    m_shownCaption = caption;
    emit CaptionChanged(caption);
}

void CTarnCoverDoc::SetCoverIsLocal(bool local) {
    m_page.isLocal = local;
    // The host is noted at this moment; the caption keeps naming it when the session's settings
    // change later.
    m_page.serverHost = local ? QString() : m_session.Settings().HostName();
    EmitCaption();
}

void CTarnCoverDoc::SetPathName(const QString& name) {
    // Must precede SetTitle, whose caption check reads the path name to decide whether the host is
    // shown.
    m_pathName = name;
    SetTitle(name);
}

void CTarnCoverDoc::SetModifiedFlag(bool modified) {
    m_modified = modified;
    EmitModified();
}

void CTarnCoverDoc::ClearModified() {
    m_modified = false;
    m_model.setModified(false);
    EmitModified();
}

void CTarnCoverDoc::EmitModified() {
    // Either flag alone makes the page modified, so a second one being set, or one of two being
    // cleared, is not announced.
    if (IsModified() == m_shownModified)
        return;
    m_shownModified = IsModified();
    emit ModifiedChanged(m_shownModified);
}

void CTarnCoverDoc::SetCurrentPageType(CoverPageType pageType) {
    m_page.pageType = pageType;
    emit PageTypeChanged(pageType);
}

void CTarnCoverDoc::ShowGridIn(CTarnCoverViewport* viewport) {
    m_gridView = viewport;
}

CCoverGrid CTarnCoverDoc::Grid() const {
    // A shown viewport's grid has precedence. The QPointer turns null when the viewport is
    // destroyed, and the grid last given to SetGrid counts again.
    return m_gridView ? m_gridView->coverGrid() : m_grid;
}

void CTarnCoverDoc::SetGrid(const CCoverGrid& grid) {
    m_grid = grid;
    if (m_gridView)
        m_gridView->setCoverGrid(grid);
}

void CTarnCoverDoc::ApplyCanvasDefaults() {
    const CPreferences& preferences = m_preferences;
    // The preferences hold the spacings in tenths: 5 becomes 0.5.
    SetGrid({preferences.visible != 0, preferences.snapOn != 0, preferences.horizGrid / 10.0,
             preferences.vertGrid / 10.0});
}

void CTarnCoverDoc::DeleteContents() {
    m_model.removeAll();
}

void CTarnCoverDoc::OnNewDocument() {
    DeleteContents();
    m_pathName.clear();
    SetTitle(Str(Ids::Untitled));
    m_model.SetUpPage(true);
    // Follows the emptying and the page setup, so that changes these report to the model do not
    // leave the new page modified.
    ClearModified();
    emit PageChanged();
}

bool CTarnCoverDoc::SavePage(const QString& name, const QString& description,
                             const CCoverStore& store) {
    // The page in hand moves to the store even when the save fails there.
    SetCoverIsLocal(store.IsLocal());
    CCoverReport report;
    {
        // Writing the images is the long part of a save.
        CWaitCursor wait(m_ui);
        report = m_model.Save(name, description, Grid(), store);
    }
    return Shown(report);
}

bool CTarnCoverDoc::OpenByName(const CCoverStore& store, const QString& name) {
    CCoverLoaded loaded;
    CCoverReport report;
    {
        // The inner block ends the wait cursor's lifetime before Shown can open a dialog.
        CWaitCursor wait(m_ui);
        report = m_model.Load(name, store, &loaded);
    }
    if (!Shown(report))
        return false;
    SetCoverIsLocal(store.IsLocal());
    // A page stored without a grid leaves the current one in place.
    if (loaded.grid)
        SetGrid(*loaded.grid);
    // Saved again, the page keeps the description it was stored with.
    SetDescription(loaded.description);
    SetPathName(name);
    ClearModified();
    emit PageChanged();
    return true;
}

bool CTarnCoverDoc::OpenTemplate(const QString& templateName) {
    // Read before the load, since ClearModified below drops both flags and the earlier state could
    // not be told afterwards.
    const bool modified = IsModified();
    CCoverLoaded loaded;
    CCoverReport report;
    {
        CWaitCursor wait(m_ui);
        // The start directory's template comes before the installed one.
        report = m_model.LoadTemplate(
            coverTemplateFile(m_folders.Start(), coverInstalledDataDirectory(), templateName),
            &loaded);
    }
    if (!Shown(report))
        return false;
    if (loaded.grid)
        SetGrid(*loaded.grid);
    m_pathName.clear();
    SetTitle(Str(Ids::Untitled));
    // The template's content joins the page; changes not yet saved stay to be saved.
    ClearModified();
    if (modified)
        SetModifiedFlag(true);
    emit PageChanged();
    return true;
}

bool CTarnCoverDoc::OpenRecovered(const QString& objectFile) {
    CCoverLoaded loaded;
    CCoverReport report;
    {
        CWaitCursor wait(m_ui);
        report = m_model.LoadCopy(objectFile, loaded);
    }
    if (!Shown(report))
        return false;
    if (loaded.grid)
        SetGrid(*loaded.grid);
    const QString& name = loaded.name;
    m_page.name = name;
    m_page.description = loaded.description;
    // Also empties the server host, so the caption is the bare name.
    SetCoverIsLocal(true);
    if (name.isEmpty()) {
        m_pathName.clear();
        SetTitle(Str(Ids::Untitled));
    } else {
        SetPathName(name);
    }
    SetModifiedFlag(true);
    emit PageChanged();
    return true;
}

bool CTarnCoverDoc::Shown(const CCoverReport& report) {
    // The status bar says "Not connected" before the failure is told.
    if (report.SessionLost())
        m_session.Close();
    ShowCoverReport(m_ui, report);
    // Success is independent of the messages: a report may show some and still count as succeeded.
    return report.Succeeded();
}

const CTagCatalogue& CTarnCoverDoc::Catalogue() const {
    return m_catalogue;
}

QString CTarnCoverDoc::TemporaryDirectory() const {
    return m_folders.Temporary();
}
