/*
 * Holds the lock box and the reset button, and reports their use without touching the images
 * itself.
 */
#include "app/dialogs/ComponentAspectRatio.h"

#include "ui_ComponentAspectRatio.h"

CComponentAspectRatio::CComponentAspectRatio(bool locked, bool editable, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CComponentAspectRatio>()) {
    m_ui->setupUi(this);
    m_ui->id1046->setChecked(locked);
    setEnabled(editable);
    connect(m_ui->id1046, &QCheckBox::toggled, this, [this](bool on) {
        emit LockToggled(on);
        emit Modified();
    });
    connect(m_ui->id1047, &QPushButton::clicked, this, [this] {
        // Nothing clears the flag, so one press counts for every later Apply and for OK as well.
        m_reset = true;
        emit Modified();
    });
}

CComponentAspectRatio::~CComponentAspectRatio() = default;

bool CComponentAspectRatio::Locked() const {
    return m_ui->id1046->isChecked();
}
