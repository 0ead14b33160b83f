/*
 * Loads the preferences into radios, an edit and its arrows, and reads the answers back from those
 * controls when asked. It writes nothing to the preferences itself. The largest length follows the
 * chosen paper and is shared by the typing check and the arrows' range, so a change of paper has
 * to update both and then the text.
 */
#include "app/dialogs/UserDefaultPropPage.h"

#include "app/Preferences.h"
#include "app/dialogs/CheckedEdit.h"
#include "model/render/CoverPaper.h"
#include "ui_UserDefaultPropPage.h"

CUserDefaultPropPage::CUserDefaultPropPage(const CPreferences& preferences, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CUserDefaultPropPage>()),
      m_unit(preferences.Units()) {
    m_ui->setupUi(this);
    m_ui->inchesLabel->setText(coverLengthUnitSuffix(m_unit));
    switch (coverPageTypeFromNumber(preferences.pageType)) {
    case CoverPageType::Legal:
        m_ui->id1029->setChecked(true);
        break;
    case CoverPageType::A4:
        m_ui->id1030->setChecked(true);
        break;
    // Letter also stands in for a number that is neither Legal nor A4, so one paper radio is
    // checked from the start.
    default:
        m_ui->id1028->setChecked(true);
        break;
    }
    (preferences.tagPlacement == 1 ? m_ui->id1026 : m_ui->id1025)->setChecked(true);
    m_largest = coverPageTypeFromNumber(preferences.pageType) == CoverPageType::A4 ? kLargestA4
                                                                                   : kLargestLetter;
    // The range goes first because SetPosition() clamps to the range in force.
    m_ui->id1024->SetRange(1, m_largest);
    m_ui->id1024->SetPosition(int(preferences.textWidth));
    m_ui->id1024->SetBuddy(m_ui->id1032);

    m_length = new CCheckedEdit(m_ui->id1032, [this](const QString& text) {
        if (m_cancelling)
            return true;
        const std::optional<int> tenths = coverLengthCount(text, 10, m_unit);
        // Only the upper limit is tested for typed text; the lower limit of one tenth belongs to
        // the arrows. With A4 chosen, 82 tenths is refused and 81 passes.
        return tenths && *tenths <= m_largest;
    });
    m_length->SetText(coverLengthText(int(preferences.textWidth), 10, m_unit));
    connect(m_length, &CCheckedEdit::Accepted, this, [this] {
        // The arrows go on from the typed length.
        m_ui->id1024->SetPosition(TextWidth());
        emit Modified();
    });
    connect(m_ui->id1024, &CUpDown::Stepped, this, [this](int position) {
        m_length->SetText(coverLengthText(position, 10, m_unit));
        emit Modified();
    });

    // clicked is used because setChecked() does not emit it, and because only the radio pressed
    // reports, not the one that loses its mark.
    connect(m_ui->id1028, &QRadioButton::clicked, this, [this] { PaperChosen(kLargestLetter); });
    connect(m_ui->id1029, &QRadioButton::clicked, this, [this] { PaperChosen(kLargestLetter); });
    connect(m_ui->id1030, &QRadioButton::clicked, this, [this] { PaperChosen(kLargestA4); });
    for (QRadioButton* radio : {m_ui->id1025, m_ui->id1026})
        connect(radio, &QRadioButton::clicked, this, [this] { emit Modified(); });
}

CUserDefaultPropPage::~CUserDefaultPropPage() = default;

void CUserDefaultPropPage::PaperChosen(int largest) {
    m_largest = largest;
    m_ui->id1024->SetRange(1, largest);
    // A length the new paper cannot hold comes down to its largest.
    if (TextWidth() > largest) {
        m_ui->id1024->SetPosition(largest);
        m_length->SetText(coverLengthText(largest, 10, m_unit));
    }
    emit Modified();
}

CoverPageType CUserDefaultPropPage::PageType() const {
    if (m_ui->id1029->isChecked())
        return CoverPageType::Legal;
    if (m_ui->id1030->isChecked())
        return CoverPageType::A4;
    return CoverPageType::Letter;
}

int CUserDefaultPropPage::TagPlacement() const {
    // The constructor checks id1025 for any placement other than 1, so such a value reads back as
    // 0.
    return m_ui->id1026->isChecked() ? 1 : 0;
}

int CUserDefaultPropPage::TextWidth() const {
    // A text that gives no count reads as 0, so a caller cannot tell it from a typed zero.
    return coverLengthCount(m_ui->id1032->text(), 10, m_unit).value_or(0);
}
