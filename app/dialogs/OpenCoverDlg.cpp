/*
 * Lists cover pages from a local folder or from the server and reads the highlighted one to get
 * the name handed to the caller. Switching the source runs ShowLocal or ShowServer, which empty
 * the choice and refill the list; a selected row runs TakeRow, which reads the record by way of
 * TakeLocalRow or TakeServerRow according to m_location. m_name carries the result: it stays empty
 * until a record has been read, and accept() asks first when it is empty. The session may be
 * opened, or closed after a failed request, on the way.
 */
#include "app/dialogs/OpenCoverDlg.h"

#include "app/DesignerFolders.h"
#include "app/Strings.h"
#include "app/frame/HelpViewer.h"
#include "app/session/ServerSession.h"
#include "client/enums.h"
#include "client/lineform.h"
#include "client/req.h"
#include "client/req_objects.h"
#include "client/result_obj.h"
#include "model/render/CodePage.h"
#include "model/render/CoverFiles.h"
#include "model/render/CoverRecord.h"
#include "ui_OpenCoverDlg.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPainter>

namespace {

// 128 pixels at one bit each: 128 / 8 = 16 bytes.
constexpr int kThumbnailRowBytes = 16;

} // namespace

COpenCoverDlg::COpenCoverDlg(CServerSession& session, const CDesignerFolders& folders, CUiSeam& ui,
                             QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::COpenCoverDlg>()), m_session(session),
      m_folders(folders), m_seam(ui) {
    m_ui->setupUi(this);
    QTreeWidget* list = m_ui->id1007;
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    list->setColumnWidth(1, list->fontMetrics().horizontalAdvance(QStringLiteral("Type11")));

    connect(m_ui->id1005, &QRadioButton::clicked, this, &COpenCoverDlg::ShowLocal);
    connect(m_ui->id1006, &QRadioButton::clicked, this, &COpenCoverDlg::ShowServer);
    // The choice follows the highlighted row however it was reached: a click, the arrows,
    // Home and End, or typing the start of a name. Tabbing into the list makes its first
    // row current without selecting it, and a key that cannot move (End on the only row)
    // leaves it so: the current row is selected, so that it is the one chosen.
    connect(list, &QTreeWidget::itemSelectionChanged, this, &COpenCoverDlg::TakeRow);
    connect(list, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* current) {
        if (current && !current->isSelected())
            current->setSelected(true);
    });
    connect(list, &QTreeWidget::itemDoubleClicked, this, &COpenCoverDlg::accept);
    connect(m_ui->id57670, &QPushButton::clicked, this, [this] { OpenHelpTopic(HelpTopic, this); });

    // setChecked does not emit clicked, so the first list is filled by the direct call below.
    m_ui->id1005->setChecked(true);
    m_ui->id1005->setFocus();
    ShowLocal();
}

COpenCoverDlg::~COpenCoverDlg() = default;

void COpenCoverDlg::ClearChoice() {
    m_ui->id1008->clear();
    m_name.clear();
    m_description.clear();
    m_ui->id1007->clear();
}

void COpenCoverDlg::ShowLocal() {
    m_location = CoverLocation::Local;
    ClearChoice();
    const QString directory = m_folders.CoverPages();
    if (!directory.isEmpty()) {
        const QStringList names =
            QDir(directory).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString& name : names)
            new QTreeWidgetItem(m_ui->id1007, {name, tr("Usr")});
    }
    // Local rows bring no picture, so TakeLocalRow leaves this one in place.
    ShowThumbnail(PlaceholderImage());
}

void COpenCoverDlg::ShowServer() {
    m_location = CoverLocation::Server;
    ClearChoice();
    if (!m_session.IsOpen() && !m_session.LogIn(true))
        return;
    obj_ptr list;
    {
        // The inner block ends the wait cursor before a message box can open.
        CWaitCursor wait(m_seam);
        list.reset(req_reslist(m_session.Connection(), LST_COVERS, nullptr, nullptr));
    }
    if (!list) {
        // A failed list alone does not close the session; it is closed only when req_noop fails as
        // well.
        if (req_noop(m_session.Connection()) != 0)
            m_session.Close();
        m_seam.MessageBox(Str(Ids::ServerListFailed), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // A reply that yields no resources leaves the list empty. Type 0 is shown as Sys, type 1 as
    // Svr.
    for (const req_resource& resource :
         req_resources(list.get()).value_or(std::vector<req_resource>()))
        new QTreeWidgetItem(
            m_ui->id1007, {codePageText(resource.name), resource.type < 1 ? tr("Sys") : tr("Svr")});
    m_serverList = std::move(list);
}

void COpenCoverDlg::TakeRow() {
    const QList<QTreeWidgetItem*> selected = m_ui->id1007->selectedItems();
    // Emptying the list also changes the selection; there is no row to read then.
    if (selected.isEmpty())
        return;
    // A row that cannot be read leaves nothing chosen, so OK never opens another row
    // than the highlighted one.
    m_name.clear();
    m_description.clear();
    m_ui->id1008->clear();
    if (m_location == CoverLocation::Local)
        TakeLocalRow(selected.first()->text(0));
    else
        TakeServerRow(selected.first()->text(0));
}

void COpenCoverDlg::TakeLocalRow(const QString& rowText) {
    // A folder whose name could not be a cover page's is not read.
    const QString path = coverNameProblem(rowText).isEmpty()
                             ? coverObjectFile(m_folders.CoverPages(), rowText)
                             : QString();
    // An empty path gives a null record, so a refused folder name ends in the same message as a
    // file that cannot be read.
    obj_ptr record(path.isEmpty()
                       ? nullptr
                       : obj_read_file("obj-cvrinfo", QFile::encodeName(path).constData()));
    if (!record) {
        m_seam.ServerMessage(Str(Ids::OpenCoverError), QString::fromUtf8(obj_io_error(nullptr)));
        return;
    }
    m_name = coverRecordName(record.get());
    m_description = coverRecordDescription(record.get());
    m_ui->id1008->setPlainText(m_description);
}

void COpenCoverDlg::TakeServerRow(const QString& rowText) {
    if (!m_session.IsOpen() && !m_session.LogIn(true))
        return;
    obj_ptr info;
    {
        CWaitCursor wait(m_seam);
        // The row's text goes back to the code page it was decoded from in ShowServer; the
        // temporary string lives until the call returns.
        info.reset(req_cvrinfo(m_session.Connection(), codePageString(rowText).c_str()));
    }
    if (!info) {
        // The server gave nothing for the row: nothing is chosen and the reason shown.
        const QString details = codePageText(obj_error_text(m_session.Connection()));
        // The error text was taken first because these calls use the same connection and could
        // replace it.
        if (req_noop(m_session.Connection()) != 0)
            m_session.Close();
        ShowThumbnail(PlaceholderImage());
        m_seam.ServerMessage(Str(Ids::OpenCoverError), details);
        return;
    }
    m_name = coverRecordName(info.get());
    m_description = coverRecordDescription(info.get());
    m_ui->id1008->setPlainText(m_description);
    const unsigned char* bits = coverRecordThumbnail(info.get());
    ShowThumbnail(bits != nullptr ? ThumbnailFromBits(bits) : PlaceholderImage());
}

// bits must hold 136 × 16 = 2176 bytes. The pixels are copied, so the image outlives the record
// they come from. A stored byte 0x0F becomes 0xF0: its left four pixels are white, its right four
// black.
QImage COpenCoverDlg::ThumbnailFromBits(const unsigned char* bits) {
    QImage image(ThumbnailWidth, ThumbnailHeight, QImage::Format_Mono);
    // As a one-bit bitmap drawn on a colour page: 0 black, 1 white.
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < ThumbnailHeight; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < kThumbnailRowBytes; ++x)
            row[x] = static_cast<uchar>(~bits[y * kThumbnailRowBytes + x]);
    }
    return image;
}

QImage COpenCoverDlg::PlaceholderImage() {
    // A blank sheet with its corner folded: no picture of the page to show.
    QImage image(ThumbnailWidth, ThumbnailHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::gray, 1));
    const int fold = 24;
    // On the 128 × 136 image the corners are (24,12), (80,12), (104,36), (104,124) and (24,124): a
    // sheet 80 wide and 112 high with its top right corner cut off.
    const QPoint sheet[] = {{24, 12},
                            {ThumbnailWidth - 24 - fold, 12},
                            {ThumbnailWidth - 24, 12 + fold},
                            {ThumbnailWidth - 24, ThumbnailHeight - 12},
                            {24, ThumbnailHeight - 12}};
    painter.drawPolygon(sheet, 5);
    painter.drawPolyline(QPolygon({{ThumbnailWidth - 24 - fold, 12},
                                   {ThumbnailWidth - 24 - fold, 12 + fold},
                                   {ThumbnailWidth - 24, 12 + fold}}));
    return image;
}

void COpenCoverDlg::ShowThumbnail(const QImage& image) {
    m_thumbnail = image;
    m_ui->thumbnail->setPixmap(QPixmap::fromImage(image));
}

void COpenCoverDlg::accept() {
    // A Yes closes the dialog with an empty name, so the caller must expect one in Values().
    if (m_name.isEmpty() && m_seam.MessageBox(Str(Ids::OpenNoSelection), MsgButtons::YesNo,
                                              MsgIcon::Question) != MsgAnswer::Yes)
        return;
    QDialog::accept();
}
