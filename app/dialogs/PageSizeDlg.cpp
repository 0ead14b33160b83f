/*
 * Maps a page type to a checked radio on the way in and the checked radio back to a page type on
 * the way out.
 */
#include "app/dialogs/PageSizeDlg.h"

#include "app/frame/HelpViewer.h"
#include "model/render/CoverPaper.h"
#include "ui_PageSizeDlg.h"

CPageSizeDlg::CPageSizeDlg(CoverPageType pageType, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CPageSizeDlg>()), m_preset(pageType) {
    m_ui->setupUi(this);
    m_ui->id1000->setChecked(pageType == CoverPageType::Letter);
    m_ui->id1001->setChecked(pageType == CoverPageType::Legal);
    m_ui->id1002->setChecked(pageType == CoverPageType::A4);
    // The lambda is tied to the dialog as its context object, so the connection ends with the
    // dialog.
    connect(m_ui->id57670, &QPushButton::clicked, this, [this] { OpenHelpTopic(HelpTopic, this); });
}

CPageSizeDlg::~CPageSizeDlg() = default;

CoverPageType CPageSizeDlg::PageType() const {
    if (m_ui->id1000->isChecked())
        return CoverPageType::Letter;
    if (m_ui->id1001->isChecked())
        return CoverPageType::Legal;
    if (m_ui->id1002->isChecked())
        return CoverPageType::A4;
    // Reached when no radio is checked, so a preset that matches none of the three comes back
    // unchanged.
    return m_preset;
}
