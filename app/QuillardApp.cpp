#include "app/QuillardApp.h"

#include "app/CoverRecovery.h"
#include "app/QuillardCommandLineInfo.h"
#include "app/SettingsText.h"
#include "app/Strings.h"
#include "app/TarnCoverDoc.h"
#include "app/UiSeam.h"
#include "app/commands/CanvasCommands.h"
#include "app/commands/CommandIds.h"
#include "app/commands/FileCommands.h"
#include "app/commands/PrintCommands.h"
#include "app/commands/UserCommands.h"
#include "app/dialogs/HelpKeyFilter.h"
#include "app/frame/FaxCheckDock.h"
#include "app/frame/FirstPaint.h"
#include "app/frame/MainFrame.h"
#include "app/session/SessionFontSource.h"
#include "app/session/SessionTagSource.h"
#include "canvas/TagListBar.h"
#include "canvas/TarnCoverView.h"
#include "canvas/TarnCoverViewport.h"
#include "client/conn.h"
#include "platform/DataDirectory.h"
#include "platform/FirstRunDefaults.h"
#include "platform/Registry.h"

#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace {

using platform::RegistryAccess;
using platform::RegistryKey;
using platform::RegistryRoot;

// How often server lists that came under a nested event loop look for its end.
constexpr int kNestedLoopRetry = 100; // ms
// When the silent login starts if the window has not painted by then.
constexpr int kLatestLogInStart = 1000; // ms

} // namespace

CQuillardApp::CQuillardApp(CUiSeam& ui)
    : m_ui(ui), m_session(m_ui, m_folders, [this] { RefreshServerFonts(true); }),
      m_document(
          std::make_unique<CTarnCoverDoc>(m_session, m_folders, m_catalogue, m_preferences, m_ui)) {
    // F1 in a dialog presses its Help button, from the first Connect dialog on.
    CHelpKeyFilter::Install();
}

// Defined here because the header only forward-declares the types its unique_ptr members hold, and
// deleting them needs the full definitions.
CQuillardApp::~CQuillardApp() = default;

bool CQuillardApp::InitInstance(const QStringList& arguments) {
    // A new user starts with the installed defaults, as an installed program's settings do.
    if (std::string problem; !platform::seedUserRegistry(platform::settingsDefaultsFile(), problem))
        std::fprintf(stderr, "quillard: settings defaults not used: %s\n", problem.c_str());
    if (!RegistryKey::open(RegistryRoot::CurrentUser, "", RegistryAccess::Full))
        m_ui.MessageBox(Str(Ids::RegistryConnectFailed), MsgButtons::Ok, MsgIcon::Error);
    m_session.Settings().ChooseProgramKey();
    m_session.Settings().Read();
    m_catalogue.LoadCacheFromRegistry(m_session.Settings().ProgramKeyPath().toStdString());
    m_folders = CDesignerFolders::Make(m_session.Settings().User(), m_ui);
    StartWithCachedServerLists();
    ReadPreferences();

    CQuillardCommandLineInfo commandLine;
    commandLine.Parse(arguments);
    ApplyCommandLine(commandLine);

    StartupNew();
    m_mainFrame->ShowConnectionText(m_session.StatusText());
    m_mainFrame->ShowPageType(m_document->CurrentPageType());
    m_mainFrame->show();
    // The network waits for the window: the silent login starts once the window has
    // painted, at the latest after a while, or when a command needs the session first.
    const auto startLogIn = [this] { m_session.StartBackgroundLogIn(); };
    WhenFirstPainted(*m_mainFrame, startLogIn);
    QTimer::singleShot(kLatestLogInStart, m_mainFrame.get(), startLogIn);
    return true;
}

void CQuillardApp::SetUpCoverPageDirectory() {
    m_folders.SetUpCoverPages(m_session.Settings().User(), m_ui);
}

void CQuillardApp::StartWithCachedServerLists() {
    const std::string programKey = m_session.Settings().ProgramKeyPath().toStdString();
    m_catalogue.FillWithoutServer();
    m_fontMapping.LoadFromRegistry(programKey);
    m_usableFonts.Refresh(m_fontMapping, m_installedFonts);
    // The tag and font requests go on the login's thread, one after the other as before;
    // what they bring is taken over here.
    auto answers = std::make_shared<CServerLists>();
    m_session.LogInInBackground(
        [answers](obj_t* session) {
            answers->loggedIn = true;
            answers->tagAnswer = FetchCoverTags(session, answers->tags);
            if (std::vector<CServerFont> fonts; FetchPclFonts(session, fonts))
                answers->fonts = std::move(fonts);
        },
        [this, answers](bool userMustAnswer) { TakeServerLists(answers, userMustAnswer); });
}

void CQuillardApp::TakeServerLists(const std::shared_ptr<const CServerLists>& answers,
                                   bool userMustAnswer) {
    // Code running under a nested event loop (a modal dialog, a drag from the tag list
    // bar) may hold entries of the catalogue or the fonts: the lists change once it is
    // over.
    if (m_mainFrame && QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(kNestedLoopRetry, m_mainFrame.get(), [this, answers, userMustAnswer] {
            TakeServerLists(answers, userMustAnswer);
        });
        return;
    }
    const std::string programKey = m_session.Settings().ProgramKeyPath().toStdString();
    bool persist = false;
    if (userMustAnswer) {
        // The silent login wanted the user (a password to type): it is made here, with
        // the requests after it, as it was made before the window showed.
        CSessionTagSource source(m_session, m_ui);
        persist = m_catalogue.Build(&source);
        RefreshServerFonts(false);
    } else if (answers->loggedIn) {
        persist = m_catalogue.TakeServerAnswer(answers->tagAnswer, answers->tags);
        m_fontMapping.Refresh(answers->fonts, programKey);
        m_usableFonts.Refresh(m_fontMapping, m_installedFonts);
    } else {
        return; // no session: the cached lists stay
    }
    if (persist && !m_catalogue.PersistToRegistry(programKey))
        m_ui.MessageBox(Str(Ids::TagsNotPersisted), MsgButtons::Ok, MsgIcon::Error);
    if (m_mainFrame)
        m_mainFrame->TagListBar()->setCatalogue(m_catalogue);
}

void CQuillardApp::ReadPreferences() {
    const auto settings =
        RegistryKey::create(RegistryRoot::CurrentUser,
                            m_session.Settings().ProgramKeyPath().toStdString() + kSettingsSubKey);
    if (!settings || !m_preferences.Read(*settings))
        m_ui.MessageBox(Str(Ids::SettingsUnreadable), MsgButtons::Ok, MsgIcon::Warning);
    m_previewPages = settings && settings->dwordValue("PreviewPages") == 2u ? 2 : 1;
}

void CQuillardApp::ApplyCommandLine(const CQuillardCommandLineInfo& info) {
    if (!info.IsComplete())
        return;
    if (const QString& problem = info.Problem(); !problem.isEmpty()) {
        m_ui.MessageBox(problem, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    CConnectionSettings& settings = m_session.Settings();
    const bool userChanged = settings.User() != info.ClientId();
    settings.SetHostName(info.HasServer() ? info.Server() : QString());
    settings.SetUser(info.ClientId());
    settings.SetPasswordHash(info.PasswordHash());
    m_document->PageInHand().name = info.File();
    m_commandLineOpen = true;
    m_commandLineServer = info.HasServer();
    // The page named on the command line is the new user's.
    if (userChanged)
        SetUpCoverPageDirectory();
}

void CQuillardApp::RefreshServerFonts(bool mayLogIn) {
    CSessionFontSource source(m_session, m_ui, mayLogIn);
    m_fontMapping.Refresh(source, m_session.Settings().ProgramKeyPath().toStdString());
    m_usableFonts.Refresh(m_fontMapping, m_installedFonts);
}

void CQuillardApp::StartupNew() {
    m_firstNewPending = false;
    m_mainFrame = std::make_unique<CMainFrame>(m_session.Settings().ProgramKeyPath());
    m_session.SetStatusShown(
        [frame = m_mainFrame.get()](const QString& text) { frame->ShowConnectionText(text); });
    RegisterCommands();
    CTagListBar* tagListBar = m_mainFrame->TagListBar();
    tagListBar->setCatalogue(m_catalogue);
    tagListBar->setDragSettings([this] {
        CTagDragSettings settings;
        settings.font.face = m_preferences.fontFace;
        settings.font.pointSize = static_cast<int>(m_preferences.size);
        settings.font.bold = m_preferences.Weight() == 700;
        settings.font.italic = m_preferences.italic != 0;
        settings.prependLabel = m_preferences.tagPlacement == 1;
        settings.textWidthTenths = static_cast<int>(m_preferences.textWidth);
        return settings;
    });
    m_ui.SetMainWindow(m_mainFrame.get());
    // The view shows the document's page; the canvas commands work on it.
    m_document->SetCurrentPageType(coverPageTypeFromNumber(m_preferences.pageType));
    auto* view = new CTarnCoverView(&m_document->Model(), m_canvasFeedback);
    m_mainFrame->SetView(view);
    view->initialUpdate();
    m_document->ShowGridIn(view->coverViewport());
    // The first page, like every later one, starts with the user's grid.
    m_document->ApplyCanvasDefaults();
    m_canvasCommands = std::make_unique<CCanvasCommands>(*m_mainFrame, *view, m_ui, m_preferences);
    m_fileCommands = std::make_unique<CFileCommands>(*m_document, m_session, m_folders,
                                                     m_preferences, m_ui, m_mainFrame->Router());
    QObject::connect(m_fileCommands.get(), &CFileCommands::RecentFilesChanged, m_mainFrame.get(),
                     &CMainFrame::SetRecentFiles);
    QObject::connect(
        m_fileCommands.get(), &CFileCommands::StatusMessage, m_mainFrame->statusBar(),
        [bar = m_mainFrame->statusBar()](const QString& text) { bar->showMessage(text); });
    QObject::connect(m_document.get(), &CTarnCoverDoc::PageTypeChanged, m_mainFrame.get(),
                     &CMainFrame::ShowPageType);
    QObject::connect(m_document.get(), &CTarnCoverDoc::CaptionChanged, m_mainFrame.get(),
                     &CMainFrame::ShowDocumentCaption);
    QObject::connect(m_document.get(), &CTarnCoverDoc::ModifiedChanged, m_mainFrame.get(),
                     &QWidget::setWindowModified);
    m_mainFrame->ShowDocumentCaption(m_document->Caption());
    m_mainFrame->SetClosePrompt([this] { return m_fileCommands->SavePrompt(); });
    // The framework's recent list, kept under the program key.
    if (const auto key = RegistryKey::open(RegistryRoot::CurrentUser,
                                           m_session.Settings().ProgramKeyPath().toStdString(),
                                           RegistryAccess::Read))
        m_fileCommands->RecentFiles().Read(*key);
    m_fileCommands->RecentFilesUpdated();
    std::optional<CoverLocation> commandLinePage;
    if (m_commandLineOpen)
        commandLinePage = m_commandLineServer ? CoverLocation::Server : CoverLocation::Local;
    m_recovery = std::make_unique<CCoverRecovery>(*m_document, m_ui, m_folders.Temporary());
    // A page restored after a crash takes the place of the start-up's page.
    if (!m_recovery->OfferRestore())
        m_fileCommands->StartupNew(commandLinePage);
}

CPageInHand& CQuillardApp::PageInHand() {
    return m_document->PageInHand();
}

const CPageInHand& CQuillardApp::PageInHand() const {
    return m_document->PageInHand();
}

void CQuillardApp::RegisterCommands() {
    CCommandRouter& router = m_mainFrame->Router();
    router.Register(Cmd::ServerConnect, [this] {
        m_session.OnServerConnect();
        // A new server may bring other tags.
        m_mainFrame->TagListBar()->setCatalogue(m_catalogue);
    });
    router.Register(Cmd::AppExit, [this] { m_mainFrame->close(); });
    router.Register(Cmd::HelpAbout, [this] { m_ui.AboutDialog(); });
    CMainFrame* frame = m_mainFrame.get();
    new CUserCommands(
        *m_document, m_preferences, m_fontMapping, m_usableFonts, m_installedFonts, m_ui, router,
        [frame] { return qobject_cast<CTarnCoverView*>(frame->centralWidget()); }, frame);
    auto* faxCheck = new CFaxCheckDock(
        router, m_ui, [frame] { return qobject_cast<CTarnCoverView*>(frame->centralWidget()); },
        frame);
    QObject::connect(m_document.get(), &CTarnCoverDoc::PageChanged, faxCheck,
                     &CFaxCheckDock::OnPageChanged);
    CODModel& model = m_document->Model();
    QObject::connect(&model.commandProcessor(), &CODCommandProcessor::executed, faxCheck,
                     &CFaxCheckDock::OnPageEdited);
    QObject::connect(&model.commandProcessor(), &CODCommandProcessor::undone, faxCheck,
                     &CFaxCheckDock::OnPageEdited);
    QObject::connect(&model, &CODModel::pageChanged, faxCheck, &CFaxCheckDock::OnPageEdited);
    new CPrintCommands(
        m_document->PageInHand(), m_session, m_folders, m_ui, m_previewPages, router,
        [frame]() -> CTarnCoverModel* {
            const auto* view = qobject_cast<CTarnCoverView*>(frame->centralWidget());
            return view ? view->coverViewport()->coverModel() : nullptr;
        },
        frame);
}

void CQuillardApp::KeepUnsavedWork() {
    m_keepUnsavedWork = true;
    if (m_recovery)
        m_recovery->WriteNow();
}

void CQuillardApp::ExitInstance() {
    if (m_recovery) {
        // A clean exit leaves nothing to recover; one that asked nothing keeps the changes.
        if (m_keepUnsavedWork && m_document->IsModified())
            m_recovery->WriteNow();
        else
            m_recovery->Discard();
    }
    m_session.LogOut();
    m_catalogue.Clear();
    m_folders.RemoveTemporaryImages();
    WriteSettingsAtExit();
    // Then what the framework keeps of its own: the recent list.
    const auto key = RegistryKey::create(RegistryRoot::CurrentUser,
                                         m_session.Settings().ProgramKeyPath().toStdString());
    if (key && m_fileCommands)
        m_fileCommands->RecentFiles().Write(*key);
    m_fileCommands.reset();
    m_canvasCommands.reset();
    m_ui.SetMainWindow(nullptr);
    m_session.SetStatusShown(nullptr);
    m_mainFrame.reset();
}

void CQuillardApp::WriteSettingsAtExit() {
    const CConnectionSettings& connection = m_session.Settings();
    const std::string programKey = connection.ProgramKeyPath().toStdString();
    const auto settings =
        RegistryKey::create(RegistryRoot::CurrentUser, programKey + kSettingsSubKey);
    // Both failures show the designer's own texts, though they speak of reading and of
    // field information: users and their documentation know them by these words.
    const auto writeText = [&connection](const RegistryKey& key, const char* name,
                                         const QString& text) {
        return connection.WriteSettingsText(key, name, text);
    };
    if (!settings || !m_preferences.Write(*settings, writeText))
        m_ui.MessageBox(Str(Ids::SettingsUnreadable), MsgButtons::Ok, MsgIcon::Error);
    const auto key = RegistryKey::open(RegistryRoot::CurrentUser, programKey, RegistryAccess::Full);
    if (!key || !connection.WriteCredentials(*key))
        m_ui.MessageBox(Str(Ids::TagsNotPersisted), MsgButtons::Ok, MsgIcon::Error);
}
