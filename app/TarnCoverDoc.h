// CTarnCoverDoc: the one cover page open in the designer. It owns the canvas model of
// the page (CTarnCoverModel), the page in hand (its type, name and description as the
// application last set them, whether it lives locally), the document's own description,
// title and path name (both the page's name; the path name stays empty until the page
// has one) and the modified flag. It is the model's host, and shows what the model's
// operations report through the UI seam it is given. The session, folders, catalogue and
// preferences it reads belong to the application object and outlive it.
//
// The frame and the view follow it through its signals. The file commands that change it
// are CFileCommands.
#pragma once

#include "app/PageInHand.h"
#include "model/CoverModelHost.h"
#include "model/TarnCoverModel.h"

#include <QObject>
#include <QPointer>

class CCoverStore;
class CDesignerFolders;
struct CPreferences;
class CServerSession;
class CTagCatalogue;
class CTarnCoverViewport;
class CUiSeam;

class CTarnCoverDoc : public QObject, public CCoverModelHost {
    Q_OBJECT
public:
    CTarnCoverDoc(CServerSession& session, const CDesignerFolders& folders,
                  const CTagCatalogue& catalogue, CPreferences& preferences, CUiSeam& ui,
                  QObject* parent = nullptr);
    ~CTarnCoverDoc() override;

    CTarnCoverModel& Model() { return m_model; }
    CPageInHand& PageInHand() { return m_page; }
    const CPageInHand& PageInHand() const { return m_page; }

    const QString& Title() const { return m_title; }
    void SetTitle(const QString& title);
    // What the main window's title names: the title, and for a named page of the server
    // the server's host in brackets ("Sales (127.0.0.1)").
    QString Caption() const;
    const QString& PathName() const { return m_pathName; }
    // The path name and the title become the name.
    void SetPathName(const QString& name);
    const QString& Description() const { return m_description; }
    void SetDescription(const QString& description) { m_description = description; }

    // Set by the document's own flag or by changes the model reports.
    bool IsModified() const { return m_modified || m_model.isModified(); }
    void SetModifiedFlag(bool modified);
    // Clears the document's flag and the model's.
    void ClearModified();

    // The page type of the page in hand, shown in the frame's page pane.
    void SetCurrentPageType(CoverPageType pageType) override;
    CoverPageType CurrentPageType() const override { return m_page.pageType; }

    // The viewport the page's grid is shown in (none: the document keeps the grid).
    void ShowGridIn(CTarnCoverViewport* viewport);
    // The grid the page is shown with, which a save stores; set by the grid preferences
    // and by the page a load brings.
    CCoverGrid Grid() const;
    void SetGrid(const CCoverGrid& grid);
    // The grid preferences go to the view: visible, snap and the spacings.
    void ApplyCanvasDefaults();
    // Empties the model; the page itself stays.
    void DeleteContents();
    // The framework's new document: emptied, titled "Untitled", no path name, not
    // modified, and an empty page of the current page type set up.
    void OnNewDocument();
    // Whether the page in hand lives in the cover page directory or on the server.
    void SetCoverIsLocal(bool local);
    // Saves the page under name into store, which the page in hand then lives in,
    // telling the user what the save had to say; false when it was not saved.
    bool SavePage(const QString& name, const QString& description, const CCoverStore& store);
    // Loads the named page of store: the page takes its name and its stored description,
    // lives in that store and is not modified. False, the page in hand as it was, when the
    // page cannot be read.
    bool OpenByName(const CCoverStore& store, const QString& name);
    // Adds the shipped template's content; the page has no name then, and is modified
    // only when it was before. False, the page as it was, when the template cannot be
    // read.
    bool OpenTemplate(const QString& templateName);
    // Replaces the page by a recovery copy (its object file): the page takes the copy's
    // name (none: "Untitled") and description and stays modified, its changes still
    // unsaved. False, the page unchanged, when the copy cannot be read.
    bool OpenRecovered(const QString& objectFile);

    // CCoverModelHost
    const CTagCatalogue& Catalogue() const override;
    QString TemporaryDirectory() const override;
    QString CoverName() const override { return m_page.name; }
    QString CoverDescription() const override { return m_page.description; }

signals:
    void ModifiedChanged(bool modified);
    void TitleChanged(const QString& title);
    void CaptionChanged(const QString& caption);
    // The page was replaced: new, opened or loaded from a template.
    void PageChanged();
    void PageTypeChanged(CoverPageType pageType);

private:
    // Closes a session the report found lost, then shows its messages; whether the
    // operation succeeded.
    bool Shown(const CCoverReport& report);
    void EmitModified();
    void EmitCaption();

    CServerSession& m_session;
    const CDesignerFolders& m_folders;
    const CTagCatalogue& m_catalogue;
    CPreferences& m_preferences;
    CUiSeam& m_ui;
    CTarnCoverModel m_model;
    QPointer<CTarnCoverViewport> m_gridView;
    CCoverGrid m_grid;
    CPageInHand m_page;
    QString m_title;
    QString m_pathName;
    QString m_description;
    bool m_modified = false;
    bool m_shownModified = false;
    QString m_shownCaption;
};
