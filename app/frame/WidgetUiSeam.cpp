/*
 * Answers the designer's questions with Qt dialogs, each built on the stack over m_mainWindow and
 * run to its end before the call returns. Dialogs that yield values go through runDialog, which
 * turns Cancel into an empty optional; the others call exec themselves. Around exec an arrow
 * cursor lies over the wait cursor, which BeginWait and EndWait manage with the count in m_waits.
 * The zoom, grid and open dialogs also receive this seam itself.
 */
#include "app/frame/WidgetUiSeam.h"

#include "app/Strings.h"
#include "app/dialogs/AboutDlg.h"
#include "app/dialogs/ConnectDlg.h"
#include "app/dialogs/CoverOptionsDlg.h"
#include "app/dialogs/GridDlg.h"
#include "app/dialogs/NewFromTemplateDlg.h"
#include "app/dialogs/OpenCoverDlg.h"
#include "app/dialogs/PageSizeDlg.h"
#include "app/dialogs/SaveCoverDlg.h"
#include "app/dialogs/ServerMessageDlg.h"
#include "app/dialogs/ZoomDlg.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace {

// The arrow cursor for the life of a modal dialog, over any wait cursor.
class ArrowWhileModal {
public:
    // Qt keeps override cursors on a stack: this one covers a wait cursor already set, and the
    // destructor uncovers it again on every way out of the scope.
    ArrowWhileModal() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowWhileModal() { QApplication::restoreOverrideCursor(); }
};

// Runs a modal dialog; what read gives back after OK, nothing on Cancel.
template <class Dialog, class Read>
auto runDialog(Dialog& dialog, Read read) -> std::optional<decltype(read())> {
    ArrowWhileModal arrow;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog belongs to the caller and is only closed, not destroyed, so its values can still
    // be read here.
    return read();
}

} // namespace

MsgAnswer CWidgetUiSeam::MessageBox(const QString& text, MsgButtons buttons, MsgIcon icon) {
    QMessageBox box(m_mainWindow);
    box.setWindowTitle(Str(Ids::ApplicationTitle));
    box.setText(text);
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::SaveDontSaveCancel:
        // Qt's own name for Discard differs by desktop ("Discard", "Close without Saving");
        // the question's answer reads the same everywhere.
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // button() finds a button only after setStandardButtons has created it, so the texts are
        // set afterwards.
        box.button(QMessageBox::Save)->setText(Str(Ids::ButtonSave));
        box.button(QMessageBox::Discard)->setText(Str(Ids::ButtonDontSave));
        box.setDefaultButton(QMessageBox::Save);
        break;
    }
    ArrowWhileModal arrow;
    // Save counts as Yes and Discard as No, so a caller tests the same answers whichever set of
    // buttons it asked for.
    switch (box.exec()) {
    case QMessageBox::Yes:
    case QMessageBox::Save:
        return MsgAnswer::Yes;
    case QMessageBox::No:
    case QMessageBox::Discard:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    // The OK button has no case of its own and ends here too; as buttons is then Ok, the answer is
    // Ok, also when the box is closed with Escape.
    default:
        // Escape on a Yes/No box closes it like No.
        return buttons == MsgButtons::Ok      ? MsgAnswer::Ok
               : buttons == MsgButtons::YesNo ? MsgAnswer::No
                                              : MsgAnswer::Cancel;
    }
}

void CWidgetUiSeam::ServerMessage(const QString& message, const QString& details) {
    CServerMessageDlg dialog(message, details, m_mainWindow);
    ArrowWhileModal arrow;
    dialog.exec();
}

std::optional<CConnectValues> CWidgetUiSeam::ConnectDialog(const QString& user,
                                                           const QString& host) {
    CConnectDlg dialog(user, host, m_mainWindow);
    return runDialog(dialog, [&dialog] { return dialog.Values(); });
}

std::optional<CoverPageType> CWidgetUiSeam::PageSizeDialog(CoverPageType pageType) {
    CPageSizeDlg dialog(pageType, m_mainWindow);
    return runDialog(dialog, [&dialog] { return dialog.PageType(); });
}

std::optional<int>
CWidgetUiSeam::NewFromTemplateDialog(const std::vector<CCoverGalleryPage>& pages) {
    CNewFromTemplateDlg dialog(pages, m_mainWindow);
    // The outer optional is empty on Cancel, the inner one when the dialog closed with OK but
    // Chosen has nothing. Both come back as nullopt, so the caller cannot tell them apart; a
    // chosen 2 comes back as 2.
    const std::optional<std::optional<int>> chosen =
        runDialog(dialog, [&dialog] { return dialog.Chosen(); });
    return chosen ? *chosen : std::nullopt;
}

std::optional<CCoverOptions> CWidgetUiSeam::CoverOptionsDialog() {
    CCoverOptionsDlg dialog(m_mainWindow);
    return runDialog(dialog, [&dialog] { return dialog.Values(); });
}

std::optional<CZoomValues> CWidgetUiSeam::ZoomDialog(const CZoomRequest& request) {
    CZoomDlg dialog(request, *this, m_mainWindow);
    return runDialog(dialog, [&dialog] { return dialog.Values(); });
}

std::optional<CGridValues> CWidgetUiSeam::GridDialog(const CGridValues& values) {
    CGridDlg dialog(values, *this, m_mainWindow);
    return runDialog(dialog, [&dialog] { return dialog.Values(); });
}

void CWidgetUiSeam::AboutDialog() {
    CAboutDlg dialog(m_mainWindow);
    ArrowWhileModal arrow;
    dialog.exec();
}

// The dialog works on the caller's printer, so the user's choices are found there after a true
// result. A cover is one page, so no page range is offered.
bool CWidgetUiSeam::PrintDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, m_mainWindow);
    dialog.setMinMax(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    ArrowWhileModal arrow;
    return dialog.exec() == QDialog::Accepted;
}

std::optional<CCoverNameValues> CWidgetUiSeam::SaveCoverDialog() {
    CSaveCoverDlg dialog(m_mainWindow);
    return runDialog(dialog, [&dialog] { return dialog.Values(); });
}

std::optional<COpenCoverValues> CWidgetUiSeam::OpenCoverDialog(CServerSession& session,
                                                               const CDesignerFolders& folders) {
    COpenCoverDlg dialog(session, folders, *this, m_mainWindow);
    return runDialog(dialog, [&dialog] { return dialog.Values(); });
}

// Waits may nest, and only the outermost pair touches the cursor: two begins take the count 0, 1,
// 2 and set it once, two ends take it 2, 1, 0 and restore it once.
void CWidgetUiSeam::BeginWait() {
    if (m_waits++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CWidgetUiSeam::EndWait() {
    // An end without a begin is ignored; the count stays at 0 and no cursor set by other code is
    // taken off the stack.
    if (m_waits > 0 && --m_waits == 0)
        QApplication::restoreOverrideCursor();
}
