#include "app/dialogs/PageSizeDlg.h"

#include "app/frame/HelpViewer.h"
#include "model/render/CoverPaper.h"
#include "ui_PageSizeDlg.h"

CPageSizeDlg::CPageSizeDlg(int pageType, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CPageSizeDlg>()), m_preset(pageType) {
    m_ui->setupUi(this);
    m_ui->id1000->setChecked(pageType == kPageLetter);
    m_ui->id1001->setChecked(pageType == kPageLegal);
    m_ui->id1002->setChecked(pageType == kPageA4);
    connect(m_ui->id57670, &QPushButton::clicked, this, [this] { OpenHelpTopic(HelpTopic, this); });
}

CPageSizeDlg::~CPageSizeDlg() = default;

int CPageSizeDlg::PageType() const {
    if (m_ui->id1000->isChecked())
        return kPageLetter;
    if (m_ui->id1001->isChecked())
        return kPageLegal;
    if (m_ui->id1002->isChecked())
        return kPageA4;
    return m_preset;
}
