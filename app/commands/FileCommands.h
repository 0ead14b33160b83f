// CFileCommands: the File menu's cover page commands — New, New From Template, Open, Open
// Template, Save, Save As, Save On Server, Delete Cover Page and the recent list — registered with
// the command router by number, each with its enabling rule. It decides which name, description and
// location each command uses and in which order it asks the user; the document's model loads and
// saves. It also runs the start-up New and the save prompt the frame asks before closing.
//
// The recent list is kept here and read from and written to the registry by the
// application; RecentFilesChanged tells the frame to rebuild its menu entries.
#pragma once

#include "app/RecentFileList.h"
#include "app/UiSeam.h"
#include "client/obj.h"

#include <QObject>
#include <memory>
#include <optional>

class CCommandRouter;
class CCoverStore;
class CDesignerFolders;
struct CPreferences;
class CServerSession;
class CTarnCoverDoc;
struct CCoverNameValues;

class CFileCommands : public QObject {
    Q_OBJECT
public:
    CFileCommands(CTarnCoverDoc& document, CServerSession& session, const CDesignerFolders& folders,
                  CPreferences& preferences, CUiSeam& ui, CCommandRouter& router,
                  QObject* parent = nullptr);
    ~CFileCommands() override;

    // The first New of the program: the page the command line named (the page in hand's
    // name, on the server or local as commandLinePage says), else the Cover Page Options
    // dialog when the Wizard preference asks for it.
    void StartupNew(std::optional<CoverLocation> commandLinePage);

    void OnFileNew();
    void OnFileOpen();
    void OnFileOpenTemplate();
    // An untitled page, on the paper of the shipped page chosen, with that page's content.
    void OnFileNewFromTemplate();
    // False when nothing was saved (cancelled or failed); the page stays modified then.
    bool OnFileSave();
    bool OnFileSaveAs();
    bool OnFileSaveOnServer();
    void OnDeleteCoverPage();
    void OnOpenRecentFile(int index);

    bool CanDeleteCoverPage() const;
    // New without the Page Size dialog, taking the PageType preference.
    bool SkipPageSizePrompt() const { return m_skipPageSizePrompt; }
    void SetSkipPageSizePrompt(bool skip) { m_skipPageSizePrompt = skip; }
    // Asks to save a modified page: false when the user cancelled or the save failed,
    // so that the caller keeps the page.
    bool SavePrompt();

    CRecentFileList& RecentFiles() { return m_recent; }
    // Tells the frame the entries changed.
    void RecentFilesUpdated();

signals:
    void RecentFilesChanged(const QStringList& entries);
    // What a save did, for the status bar: "Saved Sales on 127.0.0.1".
    void StatusMessage(const QString& text);

private:
    void Register();
    // Open by name, with the recent entry (a server entry when session is given); false,
    // the page in hand and the list as they were, when the page cannot be read.
    bool OpenPage(obj_t* session, const QString& name);
    // The pages on the server of session when one is given, else the local ones.
    std::unique_ptr<CCoverStore> StoreOf(obj_t* session) const;
    // Whether the named page is there: on the server of session, else locally. A server
    // that cannot list its pages is taken to have it.
    bool PageExists(obj_t* session, const QString& name) const;
    // The Save Cover Page dialog until it gives a usable name; nothing on Cancel.
    std::optional<CCoverNameValues> AskName();
    // Shows why name cannot be a cover page's; false when it cannot.
    bool NameUsable(const QString& name);
    // The Save As directory checks; false when the save must not go on.
    bool PrepareLocalDirectory(const QString& name, bool* created);
    void DeleteLocalPage(const QString& name);
    void DeleteServerPage(const QString& name);
    void AfterDelete(const QString& recentKey);
    // Clears the page and sets it up for the current page type.
    void FreshPage();

    CTarnCoverDoc& m_document;
    CServerSession& m_session;
    const CDesignerFolders& m_folders;
    CPreferences& m_preferences;
    CUiSeam& m_ui;
    CCommandRouter& m_router;
    bool m_skipPageSizePrompt = false;
    CRecentFileList m_recent;
};
