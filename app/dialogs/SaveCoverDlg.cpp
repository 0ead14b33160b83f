#include "app/dialogs/SaveCoverDlg.h"

#include "app/dialogs/CodePageInput.h"
#include "app/frame/HelpViewer.h"
#include "client/obj.h"
#include "ui_SaveCoverDlg.h"

CSaveCoverDlg::CSaveCoverDlg(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CSaveCoverDlg>()) {
    m_ui->setupUi(this);
    m_ui->id1003->setFocus();
    // As long a name as the record holds, so that what the field takes is saved.
    m_ui->id1003->setMaxLength(int(OBJ_NAME_MAX));
    RefuseOutsideCodePage(m_ui->id1003);
    connect(m_ui->id57670, &QPushButton::clicked, this, [this] { OpenHelpTopic(HelpTopic, this); });
}

CSaveCoverDlg::~CSaveCoverDlg() = default;

CCoverNameValues CSaveCoverDlg::Values() const {
    return {m_ui->id1003->text(), m_ui->id1004->toPlainText()};
}
