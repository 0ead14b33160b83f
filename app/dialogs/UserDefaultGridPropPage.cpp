/*
 * Keeps a working copy of the grid settings and marks what the user changes. Each spacing is held
 * as a whole number of tenths of an inch; the edit shows it in the chosen unit and the arrows step
 * it. Typed text and arrow steps both reach it through Take(), and FillRecord() later writes the
 * copy back.
 */
#include "app/dialogs/UserDefaultGridPropPage.h"

#include "app/dialogs/CheckedEdit.h"
#include "model/LengthUnit.h"
#include "ui_UserDefaultGridPropPage.h"

#include <QEvent>

CUserDefaultGridPropPage::CUserDefaultGridPropPage(const CGridRecord& record, LengthUnit unit,
                                                   QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CUserDefaultGridPropPage>()), m_unit(unit),
      m_visible(record.visible != 0), m_snap(record.snap != 0) {
    m_ui->setupUi(this);
    for (QLabel* suffix : {m_ui->horizontalUnit, m_ui->verticalUnit})
        suffix->setText(coverLengthUnitSuffix(unit));
    // The boxes are set before their signals are connected, so loading the record neither marks a
    // change nor emits Modified.
    m_ui->id1018->setChecked(m_visible);
    m_ui->id1019->setChecked(m_snap);
    connect(m_ui->id1018, &QCheckBox::toggled, this, [this](bool on) {
        // Once set, the flag stays set: unchecking the box and checking it again still counts as a
        // change.
        m_visibleChanged = m_visibleChanged || on != m_visible;
        m_visible = on;
        emit Modified();
    });
    connect(m_ui->id1019, &QCheckBox::toggled, this, [this](bool on) {
        m_snapChanged = m_snapChanged || on != m_snap;
        m_snap = on;
        emit Modified();
    });
    // SetUpSpacing() uses both pointers at once, so they have to be filled in first.
    m_horizontal.edit = m_ui->id1020;
    m_horizontal.spin = m_ui->id1022;
    m_vertical.edit = m_ui->id1021;
    m_vertical.spin = m_ui->id1023;
    SetUpSpacing(m_horizontal, record.horizontal);
    SetUpSpacing(m_vertical, record.vertical);
}

CUserDefaultGridPropPage::~CUserDefaultGridPropPage() = default;

// The lambdas below keep a reference to spacing after this call returns, so it must be one of the
// page's own members and not a local.
void CUserDefaultGridPropPage::SetUpSpacing(Spacing& spacing, int tenths) {
    // A record with a spacing of 0 or less is shown as 1, that is 0.1 inch.
    spacing.tenths = qMax(kSmallestSpacing, tenths);
    spacing.spin->SetRange(kSmallestSpacing, kLargestSpacing);
    spacing.spin->SetPosition(spacing.tenths);
    spacing.spin->SetBuddy(spacing.edit);
    // While the user types, an empty text or zeros ("0", "0.") are let stand without
    // taking a value, so that 0.5 can be typed from the start; so is, in centimetres and
    // millimetres, a length below the smallest spacing, which its next digit may bring in
    // ("1" on the way to "12.7" mm). Leaving the edit with one shows the spacing in force
    // again.
    spacing.checked = new CCheckedEdit(spacing.edit, [this](const QString& text) {
        if (m_cancelling || coverIsZeroPrefix(text))
            return true;
        const std::optional<int> typed = coverLengthCount(text, 10, m_unit);
        // Too large a length is refused at once, since more digits cannot bring it down: 7 inches
        // is 70 tenths, over the limit of 60.
        if (!typed || *typed > kLargestSpacing)
            return false;
        return *typed >= kSmallestSpacing || m_unit != LengthUnit::Inch;
    });
    spacing.checked->SetText(coverLengthText(spacing.tenths, 10, m_unit));
    connect(spacing.checked, &CCheckedEdit::Accepted, this, [this, &spacing](const QString& text) {
        const std::optional<int> typed = coverLengthCount(text, 10, m_unit);
        // The check above also passes texts that are only on the way to a value, so the range is
        // tested again before one is taken. In millimetres "1" is about 0.4 tenths, below the
        // smallest spacing, and leaves the stored value alone.
        if (typed && *typed >= kSmallestSpacing && *typed <= kLargestSpacing)
            Take(spacing, *typed);
    });
    connect(spacing.spin, &CUpDown::Stepped, this, [this, &spacing](int stepped) {
        Take(spacing, stepped);
        spacing.checked->SetText(coverLengthText(stepped, 10, m_unit));
    });
    connect(spacing.edit, &QLineEdit::editingFinished, this, [this, &spacing] {
        const std::optional<int> typed = coverLengthCount(spacing.edit->text(), 10, m_unit);
        if (!typed || *typed < kSmallestSpacing)
            spacing.checked->SetText(coverLengthText(spacing.tenths, 10, m_unit));
    });
}

void CUserDefaultGridPropPage::Take(Spacing& spacing, int tenths) {
    spacing.tenths = tenths;
    // Brings the arrows to a typed value, so the next step starts from it. SetPosition() emits
    // nothing, so this does not come back as another step.
    spacing.spin->SetPosition(tenths);
    spacing.changed = true;
    emit Modified();
}

void CUserDefaultGridPropPage::FillRecord(CGridRecord& record) const {
    // It is all or nothing: one change writes all four values as the page holds them. If only
    // snapping was changed, a vertical spacing that arrived as 0 goes back as 1.
    if (!m_visibleChanged && !m_snapChanged && !m_horizontal.changed && !m_vertical.changed)
        return;
    record.visible = m_visible ? 1 : 0;
    record.snap = m_snap ? 1 : 0;
    record.horizontal = m_horizontal.tenths;
    record.vertical = m_vertical.tenths;
}
