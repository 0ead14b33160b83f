#include "app/dialogs/ComponentPosSizePage.h"

#include "app/Strings.h"
#include "kit/ODTextComponent.h"
#include "model/render/CoverPaper.h"
#include "ui_ComponentPosSizePage.h"

namespace {

QString inches(int units) {
    return QString::number(double(units) / kCoverUnitsPerInch, 'f', 2);
}

} // namespace

CComponentPosSizePage::CComponentPosSizePage(const CODComponent& component, bool editable,
                                             QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CComponentPosSizePage>()) {
    m_ui->setupUi(this);
    const QRect& bounds = component.bounds();
    m_ui->id1144->setText(inches(bounds.x()));
    m_ui->id1145->setText(inches(bounds.y()));
    m_ui->id1146->setText(inches(bounds.width()));
    m_ui->id1147->setText(inches(bounds.height()));
    for (QLabel* unit : {m_ui->id1138, m_ui->id1139, m_ui->id1148, m_ui->id1149})
        unit->setText(Str(Ids::UnitInches));

    const auto* text = dynamic_cast<const CODTextComponent*>(&component);
    m_isText = text != nullptr;
    m_ui->id1001->setPlainText(m_isText ? text->text() : component.typeText());
    m_ui->id1001->setEnabled(m_isText && editable);
    connect(m_ui->id1001, &QPlainTextEdit::textChanged, this, [this] {
        m_edited = true;
        emit Modified();
    });
}

CComponentPosSizePage::~CComponentPosSizePage() = default;

std::optional<QString> CComponentPosSizePage::EditedText() const {
    if (!m_isText || !m_edited)
        return std::nullopt;
    return m_ui->id1001->toPlainText();
}
