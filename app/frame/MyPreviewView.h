// CMyPreviewView (object name IDD_10076): the cover page preview window, a
// print preview of the job's one page with the toolbar "&Print...", "Zoom &In",
// "Zoom &Out" and "&Close". Unlike a stock print preview it shows no page number: a
// cover page is always one page.
//
// The window owns the job it shows; closing it ends the job (the server's image and its
// file go). It is modal to the application while open and deletes itself when closed.
#pragma once

#include <QDialog>
#include <memory>

class CCoverPrintJob;
class QPrinter;
class QPrintPreviewWidget;

namespace Ui {
class CMyPreviewView;
}

class CMyPreviewView : public QDialog {
    Q_OBJECT
public:
    enum : int {
        DialogId = 10076,
        ID_PREVIEW_CLOSE = 58112,
        ID_PREVIEW_PRINT = 58116,
        ID_PREVIEW_ZOOMIN = 58117,
        ID_PREVIEW_ZOOMOUT = 58118,
    };

    // printer is set up for the job (CCoverPrintJob::Prepare); pages is the number of
    // pages shown side by side (1 or 2).
    CMyPreviewView(std::unique_ptr<CCoverPrintJob> job, std::unique_ptr<QPrinter> printer,
                   int pages, QWidget* parent = nullptr);
    ~CMyPreviewView() override;

    CCoverPrintJob& Job() const { return *m_job; }
    QPrintPreviewWidget* PreviewWidget() const { return m_preview; }

signals:
    // "&Print...": the job is to be printed; the window closes once it has been.
    void PrintRequested();

private:
    std::unique_ptr<Ui::CMyPreviewView> m_ui;
    std::unique_ptr<CCoverPrintJob> m_job;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview;
};
