#include "app/dialogs/GridDlg.h"

#include "app/Strings.h"
#include "ui_GridDlg.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLocale>
#include <QTimer>
#include <cmath>

namespace {

constexpr int kLowestSpacing = 1; // tenths of an inch
constexpr int kHighestSpacing = 60;

} // namespace

CGridDlg::CGridDlg(const CGridValues& values, CUiSeam& ui, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CGridDlg>()), m_seam(ui), m_values(values) {
    m_ui->setupUi(this);
    m_ui->id1018->setChecked(values.visible);
    m_ui->id1019->setChecked(values.snap);
    connect(m_ui->id1018, &QCheckBox::toggled, this, [this](bool on) { m_values.visible = on; });
    connect(m_ui->id1019, &QCheckBox::toggled, this, [this](bool on) { m_values.snap = on; });
    for (QLineEdit* edit : {m_ui->id1020, m_ui->id1021}) {
        CUpDown* spin = SpinOf(edit);
        spin->SetBuddy(edit);
        spin->SetRange(kLowestSpacing, kHighestSpacing);
        spin->SetPosition(SpacingOf(edit));
        edit->setText(TextOfSpacing(SpacingOf(edit)));
        edit->installEventFilter(this);
        connect(spin, &CUpDown::Stepped, this, [this, edit](int tenths) {
            SpacingOf(edit) = tenths;
            edit->setText(TextOfSpacing(tenths));
        });
    }
}

CGridDlg::~CGridDlg() = default;

CUpDown* CGridDlg::SpinOf(QLineEdit* edit) const {
    return edit == m_ui->id1020 ? m_ui->id1022 : m_ui->id1023;
}

int& CGridDlg::SpacingOf(QLineEdit* edit) {
    return edit == m_ui->id1020 ? m_values.horizontal : m_values.vertical;
}

QString CGridDlg::TextOfSpacing(int tenths) {
    return QString::asprintf("%.1f", tenths / 10.0);
}

int CGridDlg::SpacingFromText(const QString& text) {
    bool ok = false;
    double inches = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        inches = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        return 0;
    // Ten times 2.3 is 22.999…96 in binary; the tenth the user typed is meant.
    const double tenths = inches * 10.0;
    if (!(tenths >= kLowestSpacing - 1e-9 && tenths <= kHighestSpacing + 1e-9))
        return 0;
    return static_cast<int>(std::floor(tenths + 1e-9));
}

bool CGridDlg::TakeSpacing(QLineEdit* edit) {
    const int tenths = SpacingFromText(edit->text());
    if (tenths == 0) {
        m_seam.MessageBox(Str(Ids::GridSpacingRange), MsgButtons::Ok, MsgIcon::Warning);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    SpacingOf(edit) = tenths;
    SpinOf(edit)->SetPosition(tenths);
    return true;
}

bool CGridDlg::eventFilter(QObject* watched, QEvent* event) {
    // The focus leaving for a message box or another window is no leaving of the edit.
    if (event->type() == QEvent::FocusOut && (watched == m_ui->id1020 || watched == m_ui->id1021) &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // The message would interrupt the click that moved the focus; check once it has
        // settled.
        m_leftEdit = static_cast<QLineEdit*>(watched);
        QTimer::singleShot(0, this, [this] {
            QLineEdit* edit = m_leftEdit;
            m_leftEdit = nullptr;
            if (edit != nullptr && isVisible() && QApplication::focusWidget() != m_ui->id2)
                TakeSpacing(edit);
        });
    }
    return QDialog::eventFilter(watched, event);
}

void CGridDlg::accept() {
    m_leftEdit = nullptr;
    if (!TakeSpacing(m_ui->id1020) || !TakeSpacing(m_ui->id1021))
        return;
    QDialog::accept();
}

void CGridDlg::reject() {
    m_leftEdit = nullptr;
    QDialog::reject();
}
