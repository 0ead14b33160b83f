/*
 * Connects the sheet's four buttons to hooks that a derived sheet supplies. OK and Apply each ask
 * their hook whether the values were taken and act only on true, while Cancel goes through
 * reject(). Whether Apply is enabled is the sheet's own mark of changes not yet applied.
 */
#include "app/dialogs/PropertySheet.h"

#include "app/Strings.h"
#include "app/frame/HelpViewer.h"
#include "ui_PropertySheet.h"

#include <QPushButton>

CPropertySheet::CPropertySheet(const QString& title, int helpTopic, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CPropertySheet>()) {
    m_ui->setupUi(this);
    setWindowTitle(title);
    OkButton()->setText(Str(Ids::ButtonOk));
    OkButton()->setDefault(true);
    CancelButton()->setText(Str(Ids::ButtonCancel));
    ApplyButton()->setText(Str(Ids::ButtonApply));
    ApplyButton()->setEnabled(false);
    HelpButton()->setText(Str(Ids::ButtonHelp));
    connect(OkButton(), &QPushButton::clicked, this, [this] {
        if (OnOk())
            accept();
    });
    connect(CancelButton(), &QPushButton::clicked, this, &CPropertySheet::reject);
    connect(ApplyButton(), &QPushButton::clicked, this, [this] {
        if (OnApply())
            ApplyButton()->setEnabled(false);
    });
    // helpTopic is captured by value because the click comes after the constructor's parameter is
    // gone.
    connect(HelpButton(), &QPushButton::clicked, this,
            [this, helpTopic] { OpenHelpTopic(helpTopic, this); });
}

CPropertySheet::~CPropertySheet() = default;

QTabWidget* CPropertySheet::Pages() const {
    return m_ui->pages;
}

QPushButton* CPropertySheet::OkButton() const {
    // button() gives null for a standard button the box does not have, and the constructor uses
    // all four unchecked, so the form must define each of them.
    return m_ui->buttons->button(QDialogButtonBox::Ok);
}

QPushButton* CPropertySheet::CancelButton() const {
    return m_ui->buttons->button(QDialogButtonBox::Cancel);
}

QPushButton* CPropertySheet::ApplyButton() const {
    return m_ui->buttons->button(QDialogButtonBox::Apply);
}

QPushButton* CPropertySheet::HelpButton() const {
    return m_ui->buttons->button(QDialogButtonBox::Help);
}

void CPropertySheet::AddPage(QWidget* page) {
    // The tab's label is read once, here, so a page needs its window title before it is added.
    m_ui->pages->addTab(page, page->windowTitle());
}

void CPropertySheet::SetModified() {
    ApplyButton()->setEnabled(true);
}

void CPropertySheet::reject() {
    // Runs before the dialog hides, so a derived sheet can relax its pages' checks first.
    OnCancel();
    QDialog::reject();
}
