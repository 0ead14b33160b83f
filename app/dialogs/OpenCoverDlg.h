// The Open Cover Page dialog (object name IDD_157): the user's local cover pages or the server's,
// the chosen page's description and, for a server page, its 128 × 136 thumbnail. The row
// highlighted, by the mouse or the keyboard, is read for the page's own record, whose name
// is the one chosen (a local folder may hold a page of another name). The Server list logs in when
// there is no session.
#pragma once

#include "app/UiSeam.h"
#include "client/obj_ptr.h"

#include <QDialog>
#include <QImage>
#include <memory>

class CDesignerFolders;
class CServerSession;

namespace Ui {
class COpenCoverDlg;
}

class COpenCoverDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { DialogId = 157, HelpTopic = 4, ThumbnailWidth = 128, ThumbnailHeight = 136 };

    COpenCoverDlg(CServerSession& session, const CDesignerFolders& folders, CUiSeam& ui,
                  QWidget* parent = nullptr);
    ~COpenCoverDlg() override;

    COpenCoverValues Values() const { return {m_name, m_description, m_location}; }
    const QImage& Thumbnail() const { return m_thumbnail; }

    // A server thumbnail: 136 rows of 16 bytes, one bit per pixel, every byte inverted.
    static QImage ThumbnailFromBits(const unsigned char* bits);
    static QImage PlaceholderImage();

    void accept() override;

private:
    void ShowLocal();
    void ShowServer();
    void ClearChoice();
    // Reads the highlighted row's page: its name, description and thumbnail.
    void TakeRow();
    void TakeLocalRow(const QString& text);
    void TakeServerRow(const QString& text);
    void ShowThumbnail(const QImage& image);

    std::unique_ptr<Ui::COpenCoverDlg> m_ui;
    CServerSession& m_session;
    const CDesignerFolders& m_folders;
    CUiSeam& m_seam;
    QString m_name;
    QString m_description;
    CoverLocation m_location = CoverLocation::Local;
    obj_ptr m_serverList; // the last server list, kept while the dialog lives
    QImage m_thumbnail;
};
