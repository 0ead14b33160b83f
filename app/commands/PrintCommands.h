// CPrintCommands: the File menu's Cover Page Preview (57609, also on the main toolbar),
// Preview With Long Values and Print (32823, Ctrl+P), registered with the frame's command
// router.
//
// Preview sets the preview printing flag and images the page on the server
// (falling back to the local drawing), then opens the preview window; its "&Print..."
// prints the previewed page (the print command 57607 of the preview). Print images the
// page locally and never contacts the server. Both print one page through the print
// dialog. Both are enabled while there is a page to print. Preview With Long Values opens
// the same window on the page rendered here with the longest usual values.
#pragma once

#include "app/commands/CommandRouter.h"
#include "app/commands/CoverPrintJob.h"

#include <QObject>
#include <QPointer>
#include <functional>

class CDesignerFolders;
class CMyPreviewView;
class CServerSession;
class CTarnCoverModel;
class CUiSeam;
struct CPageInHand;

class CPrintCommands : public QObject {
    Q_OBJECT
public:
    // The page in hand's model, or null while there is none.
    using ModelSource = std::function<CTarnCoverModel*()>;

    // previewPages: the pages side by side in the preview window, 1 or 2.
    CPrintCommands(const CPageInHand& page, CServerSession& session,
                   const CDesignerFolders& folders, CUiSeam& ui, int previewPages,
                   CCommandRouter& router, ModelSource model, QWidget* window);
    ~CPrintCommands() override;

    void OnFilePrintPreview();
    void OnFilePrint();

    // The open preview window, or null.
    CMyPreviewView* Preview() const;
    // Whether the last print or preview imaged the page on the server.
    bool PreviewPrinting() const { return m_previewPrinting; }

private:
    // The preview window on a new job imaged so; an open preview is raised instead.
    void ShowPreview(PrintImaging imaging);
    // The print dialog, then the page; false when the dialog was cancelled or printing
    // failed (which has been shown).
    bool Print(CCoverPrintJob& job);

    const CPageInHand& m_page;
    CServerSession& m_session;
    const CDesignerFolders& m_folders;
    CUiSeam& m_ui;
    int m_previewPages;
    bool m_previewPrinting = false;
    // The commands leave the router with this object; the router may go first (it is a
    // member of the frame this object is a child of).
    QPointer<CCommandRouter> m_router;
    ModelSource m_model;
    QWidget* m_window;
    QPointer<CMyPreviewView> m_preview;
};
