#include "app/dialogs/NewFromTemplateDlg.h"

#include "ui_NewFromTemplateDlg.h"

#include <QPixmap>
#include <QPushButton>

namespace {

QString paperName(CoverPageType pageType) {
    switch (pageType) {
    case CoverPageType::A4:
        return CNewFromTemplateDlg::tr("A4");
    case CoverPageType::Legal:
        return CNewFromTemplateDlg::tr("Legal");
    case CoverPageType::Letter:
    case CoverPageType::None:
        break;
    }
    return CNewFromTemplateDlg::tr("Letter");
}

} // namespace

CNewFromTemplateDlg::CNewFromTemplateDlg(const std::vector<CCoverGalleryPage>& pages,
                                         QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CNewFromTemplateDlg>()) {
    m_ui->setupUi(this);
    QSize largest;
    for (const CCoverGalleryPage& page : pages) {
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(page.thumbnail)),
                                         tr("%1\n%2").arg(page.title, paperName(page.pageType)),
                                         m_ui->pages);
        item->setToolTip(page.description);
        largest = largest.expandedTo(page.thumbnail.size());
    }
    m_ui->pages->setIconSize(largest);
    // One cell for every page (a taller A4 picture beside Letter ones), so that the pages
    // stand in even rows; two lines of text below each.
    const int text = 2 * m_ui->pages->fontMetrics().lineSpacing();
    m_ui->pages->setGridSize(largest + QSize(24, text + 16));
    if (m_ui->pages->count() > 0)
        m_ui->pages->setCurrentRow(0);
    // A double click or Enter takes the page (a single click, where the desktop opens
    // items so).
    connect(m_ui->pages, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(m_ui->pages, &QListWidget::currentRowChanged, this,
            [this](int row) { m_ui->buttons->button(QDialogButtonBox::Ok)->setEnabled(row >= 0); });
    m_ui->buttons->button(QDialogButtonBox::Ok)->setEnabled(m_ui->pages->currentRow() >= 0);
}

CNewFromTemplateDlg::~CNewFromTemplateDlg() = default;

std::optional<int> CNewFromTemplateDlg::Chosen() const {
    const int row = m_ui->pages->currentRow();
    if (row < 0)
        return std::nullopt;
    return row;
}
