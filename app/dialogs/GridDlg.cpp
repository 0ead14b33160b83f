/*
 * Edits a copy of the grid values, keeping both spacings as whole tenths of an inch whatever unit
 * the edits show. The check boxes and arrows write into m_values at once; typed text gets there
 * only through TakeSpacing, run when an edit loses the focus and again for both edits on OK.
 * Values() is therefore meant to be read after accept(), when both texts have passed.
 */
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
        edit->setText(TextOfSpacing(SpacingOf(edit), values.unit));
        edit->installEventFilter(this);
        // The unit comes from m_values, as the values reference may no longer be valid when an
        // arrow is used after the constructor.
        connect(spin, &CUpDown::Stepped, this, [this, edit](int tenths) {
            SpacingOf(edit) = tenths;
            edit->setText(TextOfSpacing(tenths, m_values.unit));
        });
    }
    for (QLabel* suffix : {m_ui->horizontalUnit, m_ui->verticalUnit})
        suffix->setText(coverLengthUnitSuffix(values.unit));
}

CGridDlg::~CGridDlg() = default;

CUpDown* CGridDlg::SpinOf(QLineEdit* edit) const {
    return edit == m_ui->id1020 ? m_ui->id1022 : m_ui->id1023;
}

int& CGridDlg::SpacingOf(QLineEdit* edit) {
    return edit == m_ui->id1020 ? m_values.horizontal : m_values.vertical;
}

QString CGridDlg::TextOfSpacing(int tenths, LengthUnit unit) {
    return coverLengthText(tenths, 10, unit);
}

int CGridDlg::SpacingFromText(const QString& text, LengthUnit unit) {
    bool ok = false;
    // A decimal point is tried first, then the user's own locale, so that 2,5 is read too where
    // the comma is the decimal sign.
    double typed = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        typed = QLocale().toDouble(text.trimmed(), &ok);
    // 0 lies below the lowest spacing, so it can stand for text that is no spacing.
    if (!ok || typed < 0)
        return 0;
    if (unit == LengthUnit::Inch) {
        // Ten times 2.3 is 22.999…96 in binary; the tenth the user typed is meant.
        const double tenths = typed * 10.0;
        // The test is negated so that NaN, which fails every comparison here, is refused too.
        // Typed 2.35 gives 23.5 and so 23 tenths; 6.04 gives 60.4 and is refused, not cut to 60.
        if (!(tenths >= kLowestSpacing - 1e-9 && tenths <= kHighestSpacing + 1e-9))
            return 0;
        return static_cast<int>(std::floor(tenths + 1e-9));
    }
    // A metric spacing seldom falls on a tenth of an inch: it takes the nearest, which is
    // what the edit shows again.
    const std::optional<int> tenths = coverLengthCount(QString::number(typed, 'f', 6), 10, unit);
    if (!tenths || *tenths < kLowestSpacing || *tenths > kHighestSpacing)
        return 0;
    return *tenths;
}

QString CGridDlg::RangeMessage() const {
    if (m_values.unit == LengthUnit::Inch)
        return Str(Ids::GridSpacingRange);
    return tr("Grid spacing must be between %1 and %2 %3")
        .arg(TextOfSpacing(kLowestSpacing, m_values.unit),
             TextOfSpacing(kHighestSpacing, m_values.unit), coverLengthUnitSuffix(m_values.unit));
}

bool CGridDlg::TakeSpacing(QLineEdit* edit) {
    const int tenths = SpacingFromText(edit->text(), m_values.unit);
    if (tenths == 0) {
        m_seam.MessageBox(RangeMessage(), MsgButtons::Ok, MsgIcon::Warning);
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
        // The check reads m_leftEdit only when it runs: accept() and reject() set it to null to
        // drop the check, and of two edits left in quick succession only the last is checked.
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
    // The horizontal edit goes first and a refusal stops there, so one message is shown at a time.
    if (!TakeSpacing(m_ui->id1020) || !TakeSpacing(m_ui->id1021))
        return;
    QDialog::accept();
}

void CGridDlg::reject() {
    m_leftEdit = nullptr;
    QDialog::reject();
}
