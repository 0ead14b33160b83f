// Everything the designer asks or tells the user goes through this one interface, owned
// by the application object: message boxes, the server message dialog, one call per
// dialog (preset values in, the values read back out, or nothing on Cancel) and the wait
// cursor. The program implements it with widgets (CWidgetUiSeam); tests with a script of
// answers that logs every text shown.
#pragma once

#include "model/LengthUnit.h"
#include "model/render/CoverPaper.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;
class CDesignerFolders;
class CServerSession;
struct CCoverGalleryPage;

// The save question's buttons name what they do: "Save" answers Yes, "Don't Save" No.
enum class MsgButtons { Ok, YesNo, SaveDontSaveCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgAnswer { Ok, Yes, No, Cancel };

// What the Connect dialog shows and gives back. The password never leaves the dialog in
// plain text: passwordHash is its hash (empty when nothing was typed).
struct CConnectValues {
    QString user;
    QString host;
    std::string passwordHash;
};

// The Cover Page Options dialog's answer.
enum class CoverOption { OpenTemplate, OpenExisting, CreateNew };
struct CCoverOptions {
    CoverOption choice = CoverOption::CreateNew;
    bool dontShowAgain = false;
};

// The Zoom dialog's choices, numbered as its callers preselect them.
enum class ZoomChoice : int {
    ToHeight = 0,
    Percent75 = 1,
    Percent100 = 2,
    Percent200 = 3,
    Custom = 4,
    ToWidth = 5,
};
// What the Zoom dialog opens with: the preselected choice (a number outside the choices
// acts as 100 %), the lowest and highest percent the arrows reach, the current percent.
struct CZoomRequest {
    int choice = static_cast<int>(ZoomChoice::Percent100);
    int lowest = 5;
    int highest = 1500;
    int currentPercent = 100;
};
// Its answer: the choice and the percent read from the edit (meant for Custom).
struct CZoomValues {
    ZoomChoice choice = ZoomChoice::Percent100;
    int percent = 100;
};

// The grid of the Grid Properties dialog; spacings in tenths of an inch.
struct CGridValues {
    bool visible = true;
    bool snap = true;
    int horizontal = 1;
    int vertical = 1;
    LengthUnit unit = LengthUnit::Inch; // what the spacings are shown and typed in
};

// A cover page's name and description as the Save Cover Page dialog gives them back.
struct CCoverNameValues {
    QString name;
    QString description;
};

// Where the Open Cover Page dialog's page lives.
enum class CoverLocation { Local, Server };
struct COpenCoverValues {
    QString name;
    QString description;
    CoverLocation location = CoverLocation::Local;
};

class CUiSeam {
public:
    virtual ~CUiSeam() = default;

    virtual MsgAnswer MessageBox(const QString& text, MsgButtons buttons, MsgIcon icon) = 0;
    // A message with collapsible details (the server's or the library's text).
    virtual void ServerMessage(const QString& message, const QString& details) = 0;
    // The Connect dialog, preset with the user and host name (the password starts empty).
    virtual std::optional<CConnectValues> ConnectDialog(const QString& user,
                                                        const QString& host) = 0;

    // The small dialogs: preset values in, the values read back on OK, nothing on Cancel.
    virtual std::optional<CoverPageType> PageSizeDialog(CoverPageType pageType) = 0;
    virtual std::optional<CCoverOptions> CoverOptionsDialog() = 0;
    // File ▸ New From Template…: the index in pages of the one chosen; nothing on Cancel.
    virtual std::optional<int>
    NewFromTemplateDialog(const std::vector<CCoverGalleryPage>& pages) = 0;
    virtual std::optional<CZoomValues> ZoomDialog(const CZoomRequest& request) = 0;
    virtual std::optional<CGridValues> GridDialog(const CGridValues& values) = 0;
    virtual void AboutDialog() = 0;
    // The print dialog for a job of one page on printer, which it sets up; false on Cancel.
    virtual bool PrintDialog(QPrinter& printer) = 0;
    // The Save Cover Page dialog; both texts start empty and come back as typed.
    virtual std::optional<CCoverNameValues> SaveCoverDialog() = 0;
    // The Open Cover Page dialog, which lists the local pages of folders and the pages on
    // the server of session (logging in when the Server list needs a session).
    virtual std::optional<COpenCoverValues> OpenCoverDialog(CServerSession& session,
                                                            const CDesignerFolders& folders) = 0;

    // The main window dialogs are parented to, once it exists.
    virtual void SetMainWindow(QWidget* window) = 0;

    // Nested waits keep the cursor until the outermost one ends.
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
};

// Shows the wait cursor for the life of the object.
class CWaitCursor {
public:
    explicit CWaitCursor(CUiSeam& ui) : m_ui(ui) { m_ui.BeginWait(); }
    ~CWaitCursor() { m_ui.EndWait(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    CUiSeam& m_ui;
};
