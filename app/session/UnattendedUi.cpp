/*
 * Stands in for the user without ever blocking: each message or dialog sets m_wanted and returns
 * at once with a refusal, or a plain Ok where nothing else can be chosen. Nothing here resets the
 * flag, so it tells about all the work done through one object, and a fresh try needs a new one.
 */
#include "app/session/UnattendedUi.h"

MsgAnswer CUnattendedUi::MessageBox(const QString&, MsgButtons buttons, MsgIcon) {
    m_wanted = true;
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgAnswer::Ok;
    case MsgButtons::YesNo:
        // A Yes/No box has no Cancel, so No stands for it.
        return MsgAnswer::No;
    case MsgButtons::SaveDontSaveCancel:
        break;
    }
    return MsgAnswer::Cancel;
}

void CUnattendedUi::ServerMessage(const QString&, const QString&) {
    // No answer is due, but the message went unseen, so it counts too.
    m_wanted = true;
}

std::optional<CConnectValues> CUnattendedUi::ConnectDialog(const QString&, const QString&) {
    m_wanted = true;
    return std::nullopt;
}

std::optional<CoverPageType> CUnattendedUi::PageSizeDialog(CoverPageType) {
    m_wanted = true;
    return std::nullopt;
}

std::optional<CCoverOptions> CUnattendedUi::CoverOptionsDialog() {
    m_wanted = true;
    return std::nullopt;
}

std::optional<int> CUnattendedUi::NewFromTemplateDialog(const std::vector<CCoverGalleryPage>&) {
    m_wanted = true;
    return std::nullopt;
}

std::optional<CZoomValues> CUnattendedUi::ZoomDialog(const CZoomRequest&) {
    m_wanted = true;
    return std::nullopt;
}

std::optional<CGridValues> CUnattendedUi::GridDialog(const CGridValues&) {
    m_wanted = true;
    return std::nullopt;
}

void CUnattendedUi::AboutDialog() {
    m_wanted = true;
}

bool CUnattendedUi::PrintDialog(QPrinter&) {
    m_wanted = true;
    return false;
}

std::optional<CCoverNameValues> CUnattendedUi::SaveCoverDialog() {
    m_wanted = true;
    return std::nullopt;
}

std::optional<COpenCoverValues> CUnattendedUi::OpenCoverDialog(CServerSession&,
                                                               const CDesignerFolders&) {
    // The session is left alone: asking it anything could wait for the background login.
    m_wanted = true;
    return std::nullopt;
}
