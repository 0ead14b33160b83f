// The UI seam of the running program: QMessageBox, the designer's dialogs and the
// application's override cursor. Dialogs are parented to the main window once it exists;
// while one is open the arrow cursor shows even inside a wait.
#pragma once

#include "app/UiSeam.h"

#include <QPointer>
#include <QWidget>

class CWidgetUiSeam : public CUiSeam {
public:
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
    void SetMainWindow(QWidget* window) override { m_mainWindow = window; }
    void BeginWait() override;
    void EndWait() override;

private:
    QPointer<QWidget> m_mainWindow;
    int m_waits = 0;
};
