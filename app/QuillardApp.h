// The designer's one application object, its composition root. It owns the designer
// folders, the session with the fax server (and with it the connection settings), the tag
// catalogue, the preferences, the fonts, the document, the main frame and the command
// helpers; it builds them, hands each part what it uses through its constructor and ends
// them in order. The document keeps the page in hand. It runs the start-up sequence
// (InitInstance) and the exit handling (ExitInstance). Everything it asks or tells the
// user goes through the UI seam it is given.
#pragma once

#include "app/DesignerFolders.h"
#include "app/PageInHand.h"
#include "app/Preferences.h"
#include "app/frame/SeamCanvasFeedback.h"
#include "app/session/ServerSession.h"
#include "model/ServerFontMapping.h"
#include "model/UsableFonts.h"
#include "model/render/TagCatalogue.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CUiSeam;
class CMainFrame;
class CTarnCoverDoc;
class CCanvasCommands;
class CFileCommands;
class CCoverRecovery;
class CQuillardCommandLineInfo;

class CQuillardApp {
public:
    explicit CQuillardApp(CUiSeam& ui);
    ~CQuillardApp();
    CQuillardApp(const CQuillardApp&) = delete;
    CQuillardApp& operator=(const CQuillardApp&) = delete;

    // The start-up sequence; arguments are the command line without the program name.
    // False when no main window could be made.
    bool InitInstance(const QStringList& arguments);
    // Logs out, frees the catalogue, removes the temporary images and writes preferences
    // and credentials.
    void ExitInstance();
    // The run ends without asking about unsaved changes (a signal, the end of the desktop
    // session): the page's recovery copy is written now and outlives the exit, so that the
    // next start offers it. A page without unsaved changes leaves no copy.
    void KeepUnsavedWork();

    CServerSession& Session() { return m_session; }
    CTagCatalogue& TagCatalogue() { return m_catalogue; }
    const CTagCatalogue& TagCatalogue() const { return m_catalogue; }

    CPreferences& Preferences() { return m_preferences; }
    const CPreferences& Preferences() const { return m_preferences; }

    // The fonts the font page offers: the server's, mapped onto installed families.
    const CServerFontMapping& FontMapping() const { return m_fontMapping; }
    const CUsableFonts& UsableFonts() const { return m_usableFonts; }
    const CInstalledFonts& InstalledFonts() const { return m_installedFonts; }
    // Asks the server for its font list (the registry copy without one) and rebuilds the
    // usable fonts; with mayLogIn a closed session is first opened silently.
    void RefreshServerFonts(bool mayLogIn);

    const CDesignerFolders& Folders() const { return m_folders; }
    // Makes the current user's cover page directory and migrates the legacy one into it.
    void SetUpCoverPageDirectory();

    // The page in hand, kept by the document.
    CPageInHand& PageInHand();
    const CPageInHand& PageInHand() const;

    // Pages side by side in the print preview (Settings\PreviewPages, read at start-up):
    // 1, or 2 when the setting says so.
    int PreviewPages() const { return m_previewPages; }
    bool FirstNewPending() const { return m_firstNewPending; }
    bool CommandLineOpen() const { return m_commandLineOpen; }
    bool CommandLineServer() const { return m_commandLineServer; }
    bool ServerTagsStored() const { return m_catalogue.IsCached(); }

    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    // The one document, from construction to the end.
    CTarnCoverDoc& Document() const { return *m_document; }
    // The File menu's cover page commands, from the start-up New on.
    CFileCommands& FileCommands() const { return *m_fileCommands; }
    // The crash copy of the open page; exists once the main window does.
    CCoverRecovery* Recovery() const { return m_recovery.get(); }

private:
    // What the server gave the start-up's background login.
    struct CServerLists {
        bool loggedIn = false;
        CTagListAnswer tagAnswer = CTagListAnswer::Failed;
        std::vector<CServerTag> tags;
        std::optional<std::vector<CServerFont>> fonts;
    };
    // The tag catalogue and the fonts as cached, until the silent login, made in the
    // background, brings the server's lists.
    void StartWithCachedServerLists();
    void TakeServerLists(const std::shared_ptr<const CServerLists>& answers, bool userMustAnswer);
    void ReadPreferences();
    void ApplyCommandLine(const CQuillardCommandLineInfo& info);
    void StartupNew();
    // The commands the application handles itself (Server > Connect, File > Exit).
    void RegisterCommands();
    void WriteSettingsAtExit();

    CUiSeam& m_ui;
    CSeamCanvasFeedback m_canvasFeedback{m_ui};
    CDesignerFolders m_folders;
    CServerSession m_session;
    CTagCatalogue m_catalogue;
    CPreferences m_preferences;
    int m_previewPages = 1;
    CServerFontMapping m_fontMapping;
    CUsableFonts m_usableFonts;
    CSystemFonts m_installedFonts;

    bool m_firstNewPending = true;
    bool m_commandLineOpen = false;
    bool m_commandLineServer = false;
    bool m_keepUnsavedWork = false;

    std::unique_ptr<CTarnCoverDoc> m_document;
    std::unique_ptr<CMainFrame> m_mainFrame;
    // Registered with the frame's router, so they go before the frame.
    std::unique_ptr<CCanvasCommands> m_canvasCommands;
    std::unique_ptr<CFileCommands> m_fileCommands;
    std::unique_ptr<CCoverRecovery> m_recovery;
};
