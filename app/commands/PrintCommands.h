// CPrintCommands: the File menu's Cover Page Preview (57609, also on the main toolbar),
// Preview With Long Values and Print (32823, Ctrl+P), registered with the frame's command
// router.
//
// Preview sets the application's preview printing flag and images the page on the server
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

class CMyPreviewView;
class CQuillardApp;
class CTarnCoverModel;

class CPrintCommands : public QObject {
    Q_OBJECT
public:
    // The page in hand's model, or null while there is none.
    using ModelSource = std::function<CTarnCoverModel*()>;

    CPrintCommands(CQuillardApp& app, CCommandRouter& router, ModelSource model,
                   QWidget* window);
    ~CPrintCommands() override;

    void OnFilePrintPreview();
    void OnFilePrint();

    // The open preview window, or null.
    CMyPreviewView* Preview() const;

private:
    // The preview window on a new job imaged so; an open preview is raised instead.
    void ShowPreview(PrintImaging imaging);
    // The print dialog, then the page; false when the dialog was cancelled or printing
    // failed (which has been shown).
    bool Print(CCoverPrintJob& job);

    CQuillardApp& m_app;
    // The commands leave the router with this object; the router may go first (it is a
    // member of the frame this object is a child of).
    QPointer<CCommandRouter> m_router;
    ModelSource m_model;
    QWidget* m_window;
    QPointer<CMyPreviewView> m_preview;
};
