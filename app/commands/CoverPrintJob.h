// CCoverPrintJob: one print or preview of the cover page, from its preparation to its end.
// With local imaging the page prints as it is drawn on the canvas, fields showing their
// names. With server imaging the job first has the fax server render the page with the
// preview's sample values: a silent login when no session is open, the image request
// with the sample envelope and the page's preview record, and the returned image put in
// place of the page's own drawing. Every failure tells the user why and leaves the job
// printing locally. With long values the job renders the page itself, every field filled
// with its longest usual value and outlined where that value overflows its box.
//
// The job draws through a print viewport of its own on the shared model; the model and
// the editing view are never changed. The server's image is received into a private
// folder of its own below the temporary directory, made with an unpredictable name, and
// removed when the job ends, whichever way it ends. The page in hand, session, folders
// and UI seam it is given outlive it.
#pragma once

#include "canvas/CoverPrintViewport.h"
#include "kit/imaging/MonoBitmap.h"

#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class CDesignerFolders;
class CServerSession;
class CUiSeam;
struct CPageInHand;
class CTarnCoverModel;
struct obj_t;
class QPainter;
class QPrinter;

// How the page of a job is imaged: as drawn on the canvas, by the fax server with the
// sample values (the application's preview printing flag), or here with the longest
// value each field usually takes.
enum class PrintImaging { Local, Server, LongValues };

class CCoverPrintJob {
public:
    CCoverPrintJob(const CPageInHand& page, CServerSession& session,
                   const CDesignerFolders& folders, CUiSeam& ui, CTarnCoverModel& model,
                   PrintImaging imaging);
    ~CCoverPrintJob();
    CCoverPrintJob(const CCoverPrintJob&) = delete;
    CCoverPrintJob& operator=(const CCoverPrintJob&) = delete;

    // The printer set for the page: its paper, portrait, one page, the whole paper as
    // the page. False when the model has no page to print.
    bool Prepare(QPrinter& printer);
    // Server imaging: gets the server's image, or tells why the page prints locally. Long
    // values: renders the page with them.
    void Begin();
    // Draws the one page onto a printer (or the preview's printer); false when the
    // printer cannot be painted on (a PDF file that cannot be written, say).
    bool PrintPage(QPrinter& printer);
    // Puts everything of the server image away: the image and its file.
    void End();

    bool HasServerImage() const { return m_viewport.serverPage() != nullptr; }
    // The received image file while the job holds one (for tests); else empty.
    QString ImageFile() const { return m_imageFile; }
    CCoverPrintViewport& Viewport() { return m_viewport; }

    // The server's image of a page of pageSize units, from a file received into folder;
    // null when the file lies elsewhere, cannot be read as TIFF or is no plausible
    // rendering of the page (each side within a factor of four of the page's).
    static CMonoBitmap ReadServerImage(const QString& file, const QString& folder, QSize pageSize);

private:
    enum class Outcome { Image, NoServer, NoImage, Failed };
    Outcome RequestImage(QString& serverText);
    bool TakeImage(const obj_t* answer);
    void RenderLongValues();

    const CPageInHand& m_page;
    CServerSession& m_session;
    const CDesignerFolders& m_folders;
    CUiSeam& m_ui;
    CTarnCoverModel& m_model;
    PrintImaging m_imaging;
    CCoverPrintViewport m_viewport;
    std::unique_ptr<QTemporaryDir> m_imageDir;
    QString m_imageFile;
};
