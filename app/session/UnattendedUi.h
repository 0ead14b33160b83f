// The UI seam of work done where no one can answer: on a thread of its own, while the user
// works in the window. Nothing is shown; every question is answered as Cancel would answer
// it, and the seam remembers that the work wanted the user, so that its caller can do the
// work again where the user is asked.
#pragma once

#include "app/UiSeam.h"

#include <atomic>

class CUnattendedUi : public CUiSeam {
public:
    // Whether anything was to be shown or asked (a message, a dialog).
    bool WantedTheUser() const { return m_wanted; }

    MsgAnswer MessageBox(const QString& text, MsgButtons buttons, MsgIcon icon) override;
    void ServerMessage(const QString& message, const QString& details) override;
    std::optional<CConnectValues> ConnectDialog(const QString& user, const QString& host) override;
    std::optional<CoverPageType> PageSizeDialog(CoverPageType pageType) override;
    std::optional<CCoverOptions> CoverOptionsDialog() override;
    std::optional<int> NewFromTemplateDialog(const std::vector<CCoverGalleryPage>& pages) override;
    std::optional<CZoomValues> ZoomDialog(const CZoomRequest& request) override;
    std::optional<CGridValues> GridDialog(const CGridValues& values) override;
    void AboutDialog() override;
    bool PrintDialog(QPrinter& printer) override;
    std::optional<CCoverNameValues> SaveCoverDialog() override;
    std::optional<COpenCoverValues> OpenCoverDialog(CServerSession& session,
                                                    const CDesignerFolders& folders) override;
    void SetMainWindow(QWidget*) override {}
    void BeginWait() override {}
    void EndWait() override {}

private:
    std::atomic<bool> m_wanted{false};
};
