/*
 * Prints the page in hand or shows it in a preview window, in both cases through a CCoverPrintJob.
 * ShowPreview hands its job and printer over to the window, which owns them from then on;
 * OnFilePrint keeps its job on the stack for one run of Print. Printing from the preview passes
 * the window's own job to Print, so the page keeps the imaging it was previewed with. Failures end
 * in a message box, a cancelled dialog in silence.
 */
#include "app/commands/PrintCommands.h"

#include "app/Strings.h"
#include "app/UiSeam.h"
#include "app/commands/CommandIds.h"
#include "app/commands/CommandRouter.h"
#include "app/commands/CoverPrintJob.h"
#include "app/frame/MyPreviewView.h"

#include <QPrinter>

CPrintCommands::CPrintCommands(const CPageInHand& page, CServerSession& session,
                               const CDesignerFolders& folders, CUiSeam& ui, int previewPages,
                               CCommandRouter& router, ModelSource model, QWidget* window)
    : QObject(window), m_page(page), m_session(session), m_folders(folders), m_ui(ui),
      m_previewPages(previewPages), m_router(&router), m_model(std::move(model)), m_window(window) {
    const auto hasPage = [this] { return CCommandState{m_model() != nullptr, false}; };
    router.Register(
        Cmd::FilePrintPreview, [this] { OnFilePrintPreview(); }, hasPage);
    router.Register(
        Cmd::FilePrint, [this] { OnFilePrint(); }, hasPage);
    router.Register(
        Cmd::FilePreviewLongValues, [this] { ShowPreview(PrintImaging::LongValues); }, hasPage);
}

CPrintCommands::~CPrintCommands() {
    // The preview is created with the window, not this object, as its last argument, so it has to
    // be removed here. With no preview the pointer is null and the delete does nothing.
    delete m_preview.data();
    if (m_router) {
        m_router->Unregister(Cmd::FilePrintPreview);
        m_router->Unregister(Cmd::FilePrint);
        m_router->Unregister(Cmd::FilePreviewLongValues);
    }
}

CMyPreviewView* CPrintCommands::Preview() const {
    return m_preview;
}

void CPrintCommands::OnFilePrintPreview() {
    ShowPreview(PrintImaging::Server);
}

void CPrintCommands::ShowPreview(PrintImaging imaging) {
    CTarnCoverModel* model = m_model();
    if (model == nullptr)
        return;
    // There is one preview at a time: a second request raises the open one, whatever imaging it
    // was made with.
    if (m_preview) {
        m_preview->raise();
        return;
    }
    if (imaging == PrintImaging::Server)
        m_previewPrinting = true;
    auto job =
        std::make_unique<CCoverPrintJob>(m_page, m_session, m_folders, m_ui, *model, imaging);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Prepare comes before Begin here, so a page that cannot be prepared gets the message and no
    // window.
    if (!job->Prepare(*printer)) {
        m_ui.MessageBox(Str(Ids::CommandFailed), MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    job->Begin();
    m_preview = new CMyPreviewView(std::move(job), std::move(printer), m_previewPages, m_window);
    // The window closes only after a successful print; a cancel or a failure leaves it open for
    // another try.
    connect(m_preview, &CMyPreviewView::PrintRequested, this, [this] {
        if (Print(m_preview->Job()))
            m_preview->close();
    });
    m_preview->show();
}

void CPrintCommands::OnFilePrint() {
    CTarnCoverModel* model = m_model();
    if (model == nullptr)
        return;
    m_previewPrinting = false;
    CCoverPrintJob job(m_page, m_session, m_folders, m_ui, *model, PrintImaging::Local);
    // Print does not call Begin itself: a preview's job has had it in ShowPreview, and this one
    // gets it here.
    job.Begin();
    Print(job);
}

bool CPrintCommands::Print(CCoverPrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    if (!job.Prepare(printer)) {
        m_ui.MessageBox(Str(Ids::CommandFailed), MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // Asked after Prepare, so the dialog opens on the printer as the job has set it up.
    if (!m_ui.PrintDialog(printer))
        return false;
    if (!job.PrintPage(printer)) {
        m_ui.MessageBox(Str(Ids::CommandFailed), MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    return true;
}
