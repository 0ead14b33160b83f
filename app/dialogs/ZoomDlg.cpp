/*
 * Fills the zoom dialog from a request and turns its state into a choice and a percent on OK. The
 * constructor sets the opening state before it connects the signals, so it enables or disables the
 * percent controls once by hand. From then on the edit and the arrows keep each other in step, and
 * accept() reads buttons and edit into m_values.
 */
#include "app/dialogs/ZoomDlg.h"

#include "app/Strings.h"
#include "app/frame/HelpViewer.h"
#include "ui_ZoomDlg.h"

#include <QRegularExpressionValidator>

namespace {

// A choice the dialog does not know acts as 100 %.
ZoomChoice knownChoice(int choice) {
    // Relies on ToHeight and ToWidth being the lowest and highest enumerators; a choice added
    // outside them would open as 100 %.
    return choice >= static_cast<int>(ZoomChoice::ToHeight) &&
                   choice <= static_cast<int>(ZoomChoice::ToWidth)
               ? static_cast<ZoomChoice>(choice)
               : ZoomChoice::Percent100;
}

// Zoom to height and zoom to width have no percent of their own and show 100; current counts for
// Custom alone.
int shownPercent(ZoomChoice choice, int current) {
    switch (choice) {
    case ZoomChoice::Percent75:
        return 75;
    case ZoomChoice::Percent200:
        return 200;
    case ZoomChoice::Custom:
        return current;
    default:
        return 100;
    }
}

} // namespace

CZoomDlg::CZoomDlg(const CZoomRequest& request, CUiSeam& ui, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CZoomDlg>()), m_seam(ui) {
    m_ui->setupUi(this);
    // The pattern also matches empty text, so accept() still has to test what the edit holds.
    m_ui->id1042->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), m_ui->id1042));
    m_ui->id1043->SetBuddy(m_ui->id1042);
    m_ui->id1043->SetRange(request.lowest, request.highest);

    const ZoomChoice choice = knownChoice(request.choice);
    const int percent = shownPercent(choice, request.currentPercent);
    RadioOf(choice)->setChecked(true);
    m_ui->id1043->SetPosition(percent);
    m_ui->id1042->setText(QString::number(percent));
    m_values = {choice, percent};
    UpdatePercentEnabled();

    for (ZoomChoice each : {ZoomChoice::ToHeight, ZoomChoice::Percent75, ZoomChoice::Percent100,
                            ZoomChoice::Percent200, ZoomChoice::Custom, ZoomChoice::ToWidth})
        connect(RadioOf(each), &QRadioButton::toggled, this, &CZoomDlg::UpdatePercentEnabled);
    // setText does not raise textEdited, so a step written to the edit does not come back as a
    // typed percent.
    connect(m_ui->id1043, &CUpDown::Stepped, this,
            [this](int position) { m_ui->id1042->setText(QString::number(position)); });
    // A typed percent is where the arrows step from.
    connect(m_ui->id1042, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_ui->id1043->SetPosition(text.toInt()); });
    connect(m_ui->id57670, &QPushButton::clicked, this, [this] { OpenHelpTopic(HelpTopic, this); });
}

CZoomDlg::~CZoomDlg() = default;

QRadioButton* CZoomDlg::RadioOf(ZoomChoice choice) const {
    switch (choice) {
    case ZoomChoice::ToHeight:
        return m_ui->id1041;
    case ZoomChoice::Percent75:
        return m_ui->id1040;
    case ZoomChoice::Percent200:
        return m_ui->id1038;
    case ZoomChoice::Custom:
        return m_ui->id1044;
    case ZoomChoice::ToWidth:
        return m_ui->id1045;
    case ZoomChoice::Percent100:
        break;
    }
    return m_ui->id1039;
}

void CZoomDlg::UpdatePercentEnabled() {
    const bool custom = m_ui->id1044->isChecked();
    m_ui->id1042->setEnabled(custom);
    m_ui->id1043->setEnabled(custom);
}

void CZoomDlg::accept() {
    bool ok = false;
    const uint percent = m_ui->id1042->text().toUInt(&ok);
    // Empty text fails here, as does a number above 4294967295; returning before QDialog::accept()
    // keeps the dialog open.
    if (!ok) {
        m_seam.MessageBox(Str(Ids::EnterPositiveInteger), MsgButtons::Ok, MsgIcon::Warning);
        m_ui->id1042->setFocus();
        m_ui->id1042->selectAll();
        return;
    }
    // The answers in the order the caller tests them.
    ZoomChoice choice = ZoomChoice::Custom;
    for (ZoomChoice each : {ZoomChoice::Percent200, ZoomChoice::Percent100, ZoomChoice::Percent75,
                            ZoomChoice::ToHeight, ZoomChoice::ToWidth}) {
        if (RadioOf(each)->isChecked()) {
            choice = each;
            break;
        }
    }
    // The percent is the edit's text whatever the choice: opened at 75 % and switched to 200 %,
    // the answer is Percent200 with 75.
    m_values = {choice, static_cast<int>(percent)};
    QDialog::accept();
}
