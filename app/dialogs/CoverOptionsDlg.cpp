/*
 * Shows a form with three choices and a box, and reads them back as a CCoverOptions when asked.
 */
#include "app/dialogs/CoverOptionsDlg.h"

#include "ui_CoverOptionsDlg.h"

CCoverOptionsDlg::CCoverOptionsDlg(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CCoverOptionsDlg>()) {
    m_ui->setupUi(this);
    m_ui->id1034->setChecked(true);
    m_ui->id1036->setChecked(false);
}

CCoverOptionsDlg::~CCoverOptionsDlg() = default;

CCoverOptions CCoverOptionsDlg::Values() const {
    CCoverOptions values;
    // Creating is the fallback: with neither id1037 nor id1033 checked the answer is CreateNew, so
    // id1034 is not read.
    values.choice = m_ui->id1037->isChecked()   ? CoverOption::OpenTemplate
                    : m_ui->id1033->isChecked() ? CoverOption::OpenExisting
                                                : CoverOption::CreateNew;
    values.dontShowAgain = m_ui->id1036->isChecked();
    return values;
}
