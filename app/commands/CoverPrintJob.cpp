/*
 * Takes one cover page from printer setup to cleanup. Begin fetches or renders a bitmap and hands
 * it to the job's viewport, and PrintPage draws whatever the viewport then holds, so Begin has to
 * run first for that bitmap to appear on paper. The server path reports its result as an Outcome,
 * which Begin turns into a message once the wait cursor is gone. With no bitmap in the viewport,
 * the page's own drawing is printed. End drops the bitmap together with the folder it was received
 * into.
 */
#include "app/commands/CoverPrintJob.h"

#include "app/DesignerFolders.h"
#include "app/PageInHand.h"
#include "app/ShowCoverReport.h"
#include "app/Strings.h"
#include "app/UiSeam.h"
#include "app/session/ServerSession.h"
#include "client/conn.h"
#include "client/obj_ptr.h"
#include "client/req.h"
#include "client/req_objects.h"
#include "client/result_obj.h"
#include "kit/imaging/SECTiff.h"
#include "model/CoverWorstValues.h"
#include "model/TarnCoverModel.h"
#include "model/render/CodePage.h"
#include "model/render/CoverPaper.h"
#include "model/render/CoverRenderer.h"
#include "model/render/CoverSampleValues.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

namespace {

// A server's image that is not within this factor of the page on either side is not a
// rendering of the page (below 50 or above 800 dots per inch).
constexpr int kImageScaleLimit = 4;

// Both sides must pass on their own. For a page side of 1700 units, image sides from 425 (425 * 4
// = 1700) to 6800 (1700 * 4) are accepted. Multiplying instead of dividing avoids rounding at the
// limits, and a zero or negative side is refused.
bool plausibleSize(QSize image, QSize page) {
    auto side = [](int got, int want) {
        return got > 0 && got * kImageScaleLimit >= want && got <= want * kImageScaleLimit;
    };
    return side(image.width(), page.width()) && side(image.height(), page.height());
}

// The session's received files go to its work directory; for one request it is the
// job's own folder.
class CWorkDirectoryScope {
public:
    // The old directory is copied into a string before the new one is set, so restoring it does
    // not depend on the connection's pointer staying valid. A null directory is put back as an
    // empty string.
    CWorkDirectoryScope(obj_t* conn, const QString& directory) : m_conn(conn) {
        const char* previous = conn_workdir(conn);
        m_previous = previous ? previous : "";
        conn_set_workdir(m_conn, QFile::encodeName(directory).constData());
    }
    ~CWorkDirectoryScope() { conn_set_workdir(m_conn, m_previous.c_str()); }
    CWorkDirectoryScope(const CWorkDirectoryScope&) = delete;
    CWorkDirectoryScope& operator=(const CWorkDirectoryScope&) = delete;

private:
    obj_t* m_conn;
    std::string m_previous;
};

} // namespace

CCoverPrintJob::CCoverPrintJob(const CPageInHand& page, CServerSession& session,
                               const CDesignerFolders& folders, CUiSeam& ui, CTarnCoverModel& model,
                               PrintImaging imaging)
    : m_page(page), m_session(session), m_folders(folders), m_ui(ui), m_model(model),
      m_imaging(imaging), m_viewport(&model) {}

// End can run twice without harm, so a caller that has already ended the job loses nothing here.
CCoverPrintJob::~CCoverPrintJob() {
    End();
}

bool CCoverPrintJob::Prepare(QPrinter& printer) {
    // Tested before the printer is touched, so a false return leaves the printer's settings as
    // they were.
    if (m_viewport.printablePageBounds().isEmpty())
        return false;
    printer.setPageSize(coverPrinterPageSize(m_page.pageType));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setFromTo(1, 1);
    return true;
}

void CCoverPrintJob::Begin() {
    if (m_imaging == PrintImaging::LongValues)
        RenderLongValues();
    if (m_imaging != PrintImaging::Server)
        return;
    QString serverText;
    Outcome outcome;
    {
        // The inner block ends the wait cursor before a message box can open.
        CWaitCursor wait(m_ui);
        outcome = RequestImage(serverText);
    }
    // Cleaning up before the message means the temporary folder is already gone while the user
    // reads it, and a later PrintPage finds no server image.
    if (outcome != Outcome::Image)
        End();
    switch (outcome) {
    case Outcome::Image:
        break;
    case Outcome::NoServer:
        m_ui.MessageBox(Str(Ids::PreviewNoServer), MsgButtons::Ok, MsgIcon::Warning);
        break;
    case Outcome::NoImage:
        m_ui.ServerMessage(Str(Ids::PreviewNoImage), StrF(Ids::PlainFormat, {serverText}));
        break;
    case Outcome::Failed:
        m_ui.MessageBox(Str(Ids::PreviewImageFailed), MsgButtons::Ok, MsgIcon::Warning);
        break;
    }
}

CCoverPrintJob::Outcome CCoverPrintJob::RequestImage(QString& serverText) {
    // The login's own result is not looked at; the second IsOpen test decides whether there is a
    // server to ask.
    if (!m_session.IsOpen())
        m_session.LogIn(false);
    if (!m_session.IsOpen())
        return Outcome::NoServer;

    m_imageDir = std::make_unique<QTemporaryDir>(
        QDir(m_folders.Temporary()).filePath(QStringLiteral("preview-XXXXXX")));
    if (!m_imageDir->isValid())
        return Outcome::Failed;
    const QString& name = m_page.name;
    const obj_ptr envelope(coverNewPreviewEnvelope(name.isEmpty() ? Str(Ids::Untitled) : name));
    CCoverReport report;
    const obj_ptr record = m_model.BuildPreviewRecord(report);
    // Shown before the null test, so the user sees the report even when no record could be built.
    ShowCoverReport(m_ui, report);
    if (!envelope || !record)
        return Outcome::Failed;
    obj_t* conn = m_session.Connection();
    obj_ptr answer;
    {
        // The scope covers just the request, so the session's own work directory is back before
        // the answer is examined.
        const CWorkDirectoryScope received(conn, m_imageDir->path());
        answer.reset(req_image(conn, envelope.get(), record.get()));
    }
    if (!answer) {
        serverText = codePageText(obj_error_text(conn));
        return Outcome::NoImage;
    }
    return TakeImage(answer.get()) ? Outcome::Image : Outcome::Failed;
}

// The file name and the viewport's image are set after the last test, so a refused answer leaves
// neither of them behind.
bool CCoverPrintJob::TakeImage(const obj_t* answer) {
    const char* pathname = req_file_path(answer);
    if (pathname == nullptr || *pathname == '\0')
        return false;
    const CMonoBitmap image = ReadServerImage(QFile::decodeName(pathname), m_imageDir->path(),
                                              m_viewport.printablePageBounds().size());
    if (image.isNull())
        return false;
    m_imageFile = QFileInfo(QFile::decodeName(pathname)).absoluteFilePath();
    m_viewport.setServerImage(image);
    return true;
}

// The bitmap takes the same place in the viewport as a server image, so HasServerImage is true
// afterwards although ImageFile stays empty. A null record or a null page leaves the viewport as
// it was, and the page prints as drawn.
void CCoverPrintJob::RenderLongValues() {
    CWaitCursor wait(m_ui);
    CCoverReport report;
    const obj_ptr record = m_model.BuildPreviewRecord(report);
    ShowCoverReport(m_ui, report);
    if (!record)
        return;
    CCoverRenderer renderer;
    renderer.SetValues(coverWorstCaseValues());
    renderer.SetOutlineOverflows(true);
    const CMonoBitmap page = renderer.Render(record.get());
    if (!page.isNull())
        m_viewport.setServerImage(page);
}

CMonoBitmap CCoverPrintJob::ReadServerImage(const QString& file, const QString& folder,
                                            QSize pageSize) {
    // Only a file received into the job's folder is read, and later removed: an answer
    // naming any other file of this computer is refused.
    const QFileInfo info(file);
    // Canonical paths are compared so that two spellings of the same folder match. The file has to
    // lie directly in the folder: with folder /tmp/p, the file /tmp/p/a.tif passes and
    // /tmp/p/sub/a.tif does not.
    if (!info.isFile() || info.canonicalPath() != QDir(folder).canonicalPath())
        return {};
    SECTiff tiff;
    if (!tiff.load(info.absoluteFilePath()))
        return {};
    CMonoBitmap image = CMonoBitmap::fromImage(tiff.image());
    if (image.isNull() || !plausibleSize(image.size(), pageSize))
        return {};
    return image;
}

bool CCoverPrintJob::PrintPage(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    m_viewport.printPage(painter, printer);
    return painter.end();
}

void CCoverPrintJob::End() {
    m_viewport.clearServerImage();
    m_imageFile.clear();
    m_imageDir.reset(); // removes the folder with whatever was received into it
}
