/*
 * Runs the File menu's commands on the document: new, open, save and delete, for pages in the
 * local folder or on the fax server. New, Open, New From Template and the recent entries go
 * through SavePrompt before they replace the page in hand. A connection pointer selects the place
 * throughout: StoreOf and PageExists take null as the local folder. Opening through OpenPage, Save
 * As, saving on the server and deleting also update the recent list, whose length decides which
 * recent menu slots are enabled.
 */
#include "app/commands/FileCommands.h"

#include "app/DesignerFolders.h"
#include "app/Preferences.h"
#include "app/Strings.h"
#include "app/TarnCoverDoc.h"
#include "app/UiSeam.h"
#include "app/commands/CommandIds.h"
#include "app/commands/CommandRouter.h"
#include "app/commands/CoverPageRemoval.h"
#include "app/session/ServerSession.h"
#include "client/enums.h"
#include "client/obj_ptr.h"
#include "client/req.h"
#include "client/req_objects.h"
#include "client/result_obj.h"
#include "model/CoverGallery.h"
#include "model/LocalCoverStore.h"
#include "model/ServerCoverStore.h"
#include "model/render/CodePage.h"
#include "model/render/CoverFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

constexpr const char* kTemplateName = "Template";

// Whether a folder takes new entries: a probe folder of a name nobody else uses
// ("testecriture" and a unique ending) is made and removed again.
bool folderWritable(const QString& folder) {
    // mkdtemp writes the unique ending into this buffer, so it must be writable, and rmdir below
    // then gets the real folder name. Making an entry tests the actual outcome, where mode bits
    // would miss such things as a file system mounted read-only.
    QByteArray pattern = QFile::encodeName(folder + QStringLiteral("/testecriture-XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr)
        return false;
    ::rmdir(pattern.constData());
    return true;
}

} // namespace

CFileCommands::CFileCommands(CTarnCoverDoc& document, CServerSession& session,
                             const CDesignerFolders& folders, CPreferences& preferences,
                             CUiSeam& ui, CCommandRouter& router, QObject* parent)
    : QObject(parent), m_document(document), m_session(session), m_folders(folders),
      m_preferences(preferences), m_ui(ui), m_router(router) {
    // The registered handlers capture this object and work on the references it was given, so the
    // document, session, folders, preferences, UI and router must outlive it.
    Register();
}

CFileCommands::~CFileCommands() {
    for (int id : {Cmd::FileNew, Cmd::FileOpen, Cmd::FileOpenTemplate, Cmd::FileSave,
                   Cmd::FileSaveAs, Cmd::FileSaveOnServer, Cmd::FileDeleteCoverPage})
        m_router.Unregister(id);
    for (int i = 0; i < CRecentFileList::kSize; ++i)
        m_router.Unregister(Cmd::FileMruFirst + i);
}

void CFileCommands::Register() {
    m_router.Register(Cmd::FileNew, [this] { OnFileNew(); });
    m_router.Register(Cmd::FileOpen, [this] { OnFileOpen(); });
    m_router.Register(Cmd::FileOpenTemplate, [this] { OnFileOpenTemplate(); });
    m_router.Register(Cmd::FileNewFromTemplate, [this] { OnFileNewFromTemplate(); });
    m_router.Register(Cmd::FileSave, [this] { OnFileSave(); });
    m_router.Register(Cmd::FileSaveAs, [this] { OnFileSaveAs(); });
    m_router.Register(Cmd::FileSaveOnServer, [this] { OnFileSaveOnServer(); });
    m_router.Register(
        Cmd::FileDeleteCoverPage, [this] { OnDeleteCoverPage(); },
        [this] {
            return CCommandState{CanDeleteCoverPage(), false};
        });
    // Each slot has an id of its own, counted up from FileMruFirst, and captures its index by
    // value. With three entries in the list, slots 0 to 2 are enabled and the rest are disabled.
    for (int i = 0; i < CRecentFileList::kSize; ++i) {
        m_router.Register(
            Cmd::FileMruFirst + i, [this, i] { OnOpenRecentFile(i); },
            [this, i] {
                return CCommandState{i < m_recent.Entries().size(), false};
            });
    }
    // Delete follows the page's name and location, and the session's server.
    connect(&m_document, &CTarnCoverDoc::TitleChanged, &m_router, &CCommandRouter::Refresh);
}

// To be called after each change of m_recent: the slots' enabled state is computed from the list's
// length, so without the refresh the menu would show the old state.
void CFileCommands::RecentFilesUpdated() {
    emit RecentFilesChanged(m_recent.Entries());
    m_router.Refresh();
}

// Asking

bool CFileCommands::SavePrompt() {
    // True means the calling command may go on: the page has no changes, was saved, or the user
    // chose not to save it.
    if (!m_document.IsModified())
        return true;
    const MsgAnswer answer =
        m_ui.MessageBox(Str(Ids::SavePrompt), MsgButtons::SaveDontSaveCancel, MsgIcon::Question);
    if (answer == MsgAnswer::Cancel)
        return false;
    // A save that did not happen keeps the page: the command does not go on to replace it.
    if (answer == MsgAnswer::Yes && !OnFileSave())
        return false;
    // After No the page stays flagged until the command replaces it: one that stops
    // short of that (a later Cancel, a page that cannot be read) leaves it unsaved still.
    return true;
}

bool CFileCommands::NameUsable(const QString& name) {
    // The problem text is also the verdict: an empty one means the name can be used, otherwise it
    // is shown to the user as it stands.
    const QString problem = coverNameProblem(name);
    if (problem.isEmpty())
        return true;
    m_ui.MessageBox(problem, MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

// Asks again after an unusable name, which NameUsable has already explained. The loop ends with a
// usable name or, when the dialog is cancelled, with an empty optional that callers take as giving
// up the command.
std::optional<CCoverNameValues> CFileCommands::AskName() {
    for (;;) {
        std::optional<CCoverNameValues> values = m_ui.SaveCoverDialog();
        if (!values || NameUsable(values->name))
            return values;
    }
}

void CFileCommands::FreshPage() {
    m_document.Model().ResetPage();
    m_document.Model().SetUpPage(true);
}

// New, Open, Open Template

void CFileCommands::StartupNew(std::optional<CoverLocation> commandLinePage) {
    // A new page is set up before anything else is tried, so the early returns below leave the
    // user with a document to work on.
    m_document.SetCurrentPageType(coverPageTypeFromNumber(m_preferences.pageType));
    m_document.SetCoverIsLocal(true);
    m_document.OnNewDocument();
    if (commandLinePage) {
        const bool server = *commandLinePage == CoverLocation::Server;
        if (server && !m_session.IsOpen() && !m_session.LogIn(true))
            return;
        // A session from the start-up login is used as it is.
        FreshPage();
        // The argument carries just the location; the name is read from the page in hand, so it
        // has to be there before this call.
        OpenPage(server ? m_session.Connection() : nullptr, m_document.PageInHand().name);
        return;
    }
    // The options dialog appears just for the value 1. Cancelling it returns before the preference
    // is written, so the dialog stays switched on.
    if (m_preferences.wizard != 1)
        return;
    const std::optional<CCoverOptions> options = m_ui.CoverOptionsDialog();
    if (!options)
        return;
    m_preferences.wizard = options->dontShowAgain ? 0 : 1;
    if (options->choice == CoverOption::OpenExisting) {
        FreshPage();
        OnFileOpen();
    } else if (options->choice == CoverOption::OpenTemplate) {
        FreshPage();
        OnFileOpenTemplate();
    }
}

void CFileCommands::OnFileNew() {
    m_document.ApplyCanvasDefaults();
    // Asked before the page size, so a Cancel in either dialog comes before the page's type,
    // location or content is changed.
    if (!SavePrompt())
        return;
    const CoverPageType preference = coverPageTypeFromNumber(m_preferences.pageType);
    // AfterDelete sets this flag to get a new page without the dialog; the page type then comes
    // straight from the preferences.
    if (!m_skipPageSizePrompt) {
        const std::optional<CoverPageType> pageType = m_ui.PageSizeDialog(preference);
        if (!pageType)
            return;
        m_document.SetCurrentPageType(*pageType);
        m_document.Model().SetUpPage(false);
    } else {
        m_document.SetCurrentPageType(preference);
    }
    m_document.SetCoverIsLocal(true);
    m_document.Model().ResetPage();
    CWaitCursor wait(m_ui);
    m_document.OnNewDocument();
}

void CFileCommands::OnFileOpen() {
    m_document.ApplyCanvasDefaults();
    if (!SavePrompt())
        return;
    const std::optional<COpenCoverValues> chosen = m_ui.OpenCoverDialog(m_session, m_folders);
    // The empty name is tested before NameUsable, so it ends the command without a warning.
    if (!chosen || chosen->name.isEmpty() || !NameUsable(chosen->name))
        return;
    if (!OpenPage(chosen->location == CoverLocation::Server ? m_session.Connection() : nullptr,
                  chosen->name))
        return;
    // Set after the page has opened, so a failed open keeps the old name and description in the
    // page in hand.
    m_document.PageInHand().name = chosen->name;
    m_document.PageInHand().description = chosen->description;
}

// A new store is made per call. Callers dereference the temporary inside the call that uses it, so
// the store lives until that call returns and must not be kept beyond it.
std::unique_ptr<CCoverStore> CFileCommands::StoreOf(obj_t* session) const {
    if (session != nullptr)
        return std::make_unique<CServerCoverStore>(session, m_folders.Temporary());
    return std::make_unique<CLocalCoverStore>(m_folders.CoverPages());
}

bool CFileCommands::OpenPage(obj_t* session, const QString& name) {
    // The name is tested here as well as in OnFileOpen, because StartupNew comes here with a name
    // that has not been tested.
    if (!NameUsable(name) || !m_document.OpenByName(*StoreOf(session), name))
        return false;
    // A local page is listed by its plain name and a server page by an entry built with its host.
    // AfterDelete must get a key of the same form, or the entry would stay in the list.
    m_recent.Add(session != nullptr
                     ? CRecentFileList::ServerEntry(m_session.Settings().HostName(), name)
                     : name);
    RecentFilesUpdated();
    return true;
}

void CFileCommands::OnFileOpenTemplate() {
    m_document.ApplyCanvasDefaults();
    m_document.OpenTemplate(QString::fromLatin1(kTemplateName));
}

void CFileCommands::OnFileNewFromTemplate() {
    m_document.ApplyCanvasDefaults();
    if (!SavePrompt())
        return;
    std::vector<CCoverGalleryPage> pages;
    {
        // Just the reading of the gallery runs under the wait cursor; it ends before the dialog
        // opens.
        CWaitCursor wait(m_ui);
        pages = coverGalleryPages(QDir::currentPath(), coverInstalledDataDirectory(),
                                  kCoverGalleryThumbnailHeight);
    }
    const std::optional<int> chosen = m_ui.NewFromTemplateDialog(pages);
    // The index is checked at both ends before it is used, so an empty gallery or an index equal
    // to the size ends the command with the page untouched.
    if (!chosen || *chosen < 0 || *chosen >= int(pages.size()))
        return;
    const CCoverGalleryPage& page = pages[std::size_t(*chosen)];
    // The blank page gets the template's own page type first, and the template is loaded onto it
    // last.
    m_document.SetCurrentPageType(page.pageType);
    m_document.SetCoverIsLocal(true);
    m_document.Model().ResetPage();
    m_document.OnNewDocument();
    m_document.OpenTemplate(page.name);
}

// Save, Save As, Save On Server

bool CFileCommands::OnFileSave() {
    // No path name means the page has no saved copy to overwrite yet, so a name has to be asked
    // for.
    if (m_document.PathName().isEmpty())
        return OnFileSaveAs();
    const QString name = m_document.Title();
    // Save writes to the local store whatever place the page was opened from; OnFileSaveOnServer
    // is the way to the server. The modified flag is cleared after the store has succeeded, so a
    // failed save still counts as unsaved work.
    if (!NameUsable(name) ||
        !m_document.SavePage(name, m_document.Description(), *StoreOf(nullptr)))
        return false;
    m_document.ClearModified();
    m_document.PageInHand().name = name;
    m_document.PageInHand().description = m_document.Description();
    emit StatusMessage(StrF(Ids::SavedLocally, {name}));
    return true;
}

bool CFileCommands::PrepareLocalDirectory(const QString& name, bool* created) {
    *created = false;
    if (m_folders.CoverPages().isEmpty()) {
        m_ui.MessageBox(Str(Ids::SaveAsError), MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    const QString target = coverPageDirectory(m_folders.CoverPages(), name);
    // mkdir is itself the test for an existing page, which leaves no gap between looking and
    // creating. The created flag lets OnFileSaveAs tell its own new folder from one that held a
    // page before.
    if (::mkdir(QFile::encodeName(target).constData(), 0777) == 0) {
        *created = true;
        return true;
    }
    // Copied at once, since later calls may change errno. ENOENT means the folder above is
    // missing. EEXIST leads to the overwrite question if the existing folder takes new entries; a
    // plain file of that name fails the probe and ends as permission denied, like the other
    // errors.
    const int error = errno;
    if (error == ENOENT) {
        m_ui.MessageBox(Str(Ids::SaveAsError), MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    if (error != EEXIST || !folderWritable(target)) {
        m_ui.MessageBox(Str(Ids::PermissionDenied), MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    return m_ui.MessageBox(Str(Ids::OverwriteQuestion), MsgButtons::YesNo, MsgIcon::Question) ==
           MsgAnswer::Yes;
}

bool CFileCommands::OnFileSaveAs() {
    const std::optional<CCoverNameValues> values = AskName();
    if (!values)
        return false;
    bool created = false;
    if (!PrepareLocalDirectory(values->name, &created))
        return false;
    m_document.SetDescription(values->description);
    // The rmdir below removes a folder only when it is empty, so anything the failed save did
    // write stays on disk.
    if (!m_document.SavePage(values->name, values->description, *StoreOf(nullptr))) {
        // A folder made for this save and left empty would list as a page of its own.
        if (created)
            QDir().rmdir(coverPageDirectory(m_folders.CoverPages(), values->name));
        return false;
    }
    m_document.SetPathName(values->name);
    m_document.ClearModified();
    m_document.PageInHand().name = values->name;
    m_document.PageInHand().description = values->description;
    m_recent.Add(values->name);
    RecentFilesUpdated();
    emit StatusMessage(StrF(Ids::SavedLocally, {values->name}));
    return true;
}

bool CFileCommands::OnFileSaveOnServer() {
    QString name = m_document.Title();
    QString description = m_document.Description();
    // A page that already has a path name is saved under its present title and description without
    // a question. Otherwise AskName supplies both, having checked the name itself, which is why
    // the check in the else branch covers just the first case.
    if (m_document.PathName().isEmpty()) {
        const std::optional<CCoverNameValues> values = AskName();
        if (!values)
            return false;
        name = values->name;
        description = values->description;
    } else if (!NameUsable(name)) {
        return false;
    }
    m_document.PageInHand().name = name;
    m_document.PageInHand().description = description;
    CWaitCursor wait(m_ui);
    // An open session is used as it is; a login is tried just when there is none, and its failure
    // ends the command with the page still marked as modified.
    if (!m_session.IsOpen() && !m_session.LogIn(true))
        return false;
    if (!m_document.SavePage(name, description, *StoreOf(m_session.Connection())))
        return false;
    // The next Save keeps the description given here.
    m_document.SetDescription(description);
    // From here the page has a path name, so a later Save no longer asks for one.
    m_document.SetPathName(name);
    m_document.ClearModified();
    m_recent.Add(CRecentFileList::ServerEntry(m_session.Settings().HostName(), name));
    RecentFilesUpdated();
    emit StatusMessage(StrF(Ids::SavedOnServer, {name, m_session.Settings().HostName()}));
    return true;
}

// Delete Cover Page

bool CFileCommands::CanDeleteCoverPage() const {
    if (m_document.PathName().isEmpty())
        return false;
    const CConnectionSettings& settings = m_session.Settings();
    // One of three grounds is enough: a server able to delete, a local page, or a user who is the
    // administrator, where "Admin" and "admin" count as the same. The last can enable the command
    // for a server that cannot delete; DeleteServerPage then says so.
    return m_session.ServerCanDelete() || m_document.PageInHand().isLocal ||
           settings.User().compare(settings.AdminAccount(), Qt::CaseInsensitive) == 0;
}

void CFileCommands::OnDeleteCoverPage() {
    const QString name = CRecentFileList::EntryText(m_document.PathName());
    const bool local = m_document.PageInHand().isLocal;
    // Only the copy where the page in hand lives goes; the question says which.
    const QString question =
        local ? StrF(Ids::DeleteLocalQuestion, {name})
              : StrF(Ids::DeleteServerQuestion, {name, m_session.Settings().HostName()});
    if (m_ui.MessageBox(question, MsgButtons::YesNo, MsgIcon::Warning) != MsgAnswer::Yes)
        return;
    // The name is checked before it goes into a folder path or a server request, since what
    // follows removes things.
    if (!NameUsable(name))
        return;
    if (local)
        DeleteLocalPage(name);
    else
        DeleteServerPage(name);
}

void CFileCommands::DeleteLocalPage(const QString& name) {
    QStringList leftBehind;
    bool removed = false;
    {
        CWaitCursor wait(m_ui);
        // With no cover page folder configured nothing is removed. The list of leftovers then
        // stays empty, and the user gets the plain failure text without the part about what was
        // left.
        removed = !m_folders.CoverPages().isEmpty() &&
                  RemoveLocalCoverPage(m_folders.CoverPages(), name, &leftBehind);
    }
    if (!removed) {
        QString text = Str(Ids::DeleteLocalFailed);
        if (!leftBehind.isEmpty())
            text += QStringLiteral("\n\n") + Str(Ids::DeleteLocalPartly) + QLatin1Char('\n') +
                    leftBehind.join(QLatin1Char('\n'));
        m_ui.MessageBox(text, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    AfterDelete(name);
}

void CFileCommands::DeleteServerPage(const QString& name) {
    if (!m_session.ServerCanDelete()) {
        m_ui.MessageBox(Str(Ids::DeleteServerTooOld), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    if (!m_session.IsOpen()) {
        m_ui.MessageBox(Str(Ids::DeleteNeedsConnection), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    {
        CWaitCursor wait(m_ui);
        // The name is converted to the server's code page for the request, and the error text is
        // converted back for display.
        if (req_delcvr(m_session.Connection(), codePageString(name).c_str()) != 0) {
            const QString details =
                StrF(Ids::PlainFormat, {codePageText(obj_error_text(m_session.Connection()))});
            // The error text was taken above, before this second request uses the connection. The
            // request tests whether the connection still answers; if not, the session is closed,
            // so that a later server save sees it closed and logs in again.
            if (req_noop(m_session.Connection()) != 0)
                m_session.Close();
            m_ui.ServerMessage(Str(Ids::DeleteServerFailed), details);
            return;
        }
    }
    AfterDelete(CRecentFileList::ServerEntry(m_session.Settings().HostName(), name));
}

void CFileCommands::AfterDelete(const QString& recentKey) {
    m_recent.Remove(recentKey);
    RecentFilesUpdated();
    // The page is gone for good: New must not offer to save it back.
    m_document.ClearModified();
    // The earlier value is put back, not a plain false, so a setting made elsewhere survives the
    // delete.
    const bool skip = m_skipPageSizePrompt;
    m_skipPageSizePrompt = true;
    OnFileNew();
    m_skipPageSizePrompt = skip;
}

// The recent list

void CFileCommands::OnOpenRecentFile(int index) {
    if (index < 0 || index >= m_recent.Entries().size())
        return;
    const QString text = CRecentFileList::EntryText(m_recent.Entries()[index]);
    // An entry "faxhost::Memo" has its separator at 7, which gives the host "faxhost" and, from
    // position 9, the name "Memo". Without a separator the whole text is the name of a local page.
    const qsizetype separator = text.indexOf(QLatin1String("::"));
    const QString host = separator >= 0 ? text.left(separator) : QString();
    const QString name = separator >= 0 ? text.mid(separator + 2) : text;
    // The page in hand is asked about first: Cancel leaves everything as it was, the
    // host and the session too.
    if (!NameUsable(name) || !SavePrompt())
        return;
    CConnectionSettings& settings = m_session.Settings();
    if (separator >= 0 && host.compare(settings.HostName(), Qt::CaseInsensitive) != 0) {
        // The new host is tried with the present user and password before anything is changed, so
        // a refusal keeps the old host and session. LogIn takes no host, so the new name goes into
        // the settings before the session is renewed. A host that differs just in case counts as
        // the same one.
        if (!m_session.TestLogin(settings.User(), settings.PasswordHash(), host)) {
            m_ui.MessageBox(Str(Ids::RecentHostLoginFailed), MsgButtons::Ok, MsgIcon::Warning);
            return;
        }
        settings.SetHostName(host);
        m_session.LogOut();
        m_session.LogIn(false);
    }
    m_document.ApplyCanvasDefaults();
    // The application's name and description of the page stay as they were.
    obj_t* const connection = separator >= 0 ? m_session.Connection() : nullptr;
    // A failed open is not taken as proof that the page is gone: removal is offered after
    // PageExists has found it missing, so an entry whose page exists but cannot be read stays.
    if (m_document.OpenByName(*StoreOf(connection), name))
        return;
    // A server entry looked for locally (no session) may still be on its server.
    if ((separator < 0 || connection != nullptr) && !PageExists(connection, name) &&
        m_ui.MessageBox(StrF(Ids::RecentPageGone, {name}), MsgButtons::YesNo, MsgIcon::Question) ==
            MsgAnswer::Yes) {
        m_recent.Remove(text);
        RecentFilesUpdated();
    }
}

bool CFileCommands::PageExists(obj_t* session, const QString& name) const {
    // A local page counts as present when its object file exists; a folder without that file does
    // not count.
    if (session == nullptr)
        return QFileInfo::exists(coverObjectFile(m_folders.CoverPages(), name));
    const obj_ptr list(req_reslist(session, LST_COVERS, nullptr, nullptr));
    if (!list)
        return true; // the server could not say: the entry stays
    const auto resources = req_resources(list.get()).value_or(std::vector<req_resource>());
    // The server's names are in its code page, so they are converted before the comparison, which
    // is exact and respects case.
    return std::any_of(resources.begin(), resources.end(), [&](const req_resource& resource) {
        return codePageText(resource.name) == name;
    });
}
