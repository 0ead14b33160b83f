/*
 * Previews a picture in black and white while the user picks the conversion. The controls are the
 * single source of the choice: preparation() reads them, and showPreparation converts the
 * untouched source anew with the result, so conversions never build on each other. Signals from
 * the controls lead back to showPreparation, which skips the work if nothing changed.
 */
#include "canvas/PicturePreparationDlg.h"

#include "model/render/CoverPaper.h"
#include "ui_PicturePreparationDlg.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>

namespace {

// In hundredths of an inch, as the cover page keeps the picture's size.
QString sizeInUnit(QSize units, LengthUnit unit) {
    const QString w = coverLengthText(coverHundredths(units.width()), 100, unit);
    const QString h = coverLengthText(coverHundredths(units.height()), 100, unit);
    return CPicturePreparationDlg::tr("On the page: %1 × %2 %3")
        .arg(w, h, coverLengthUnitSuffix(unit));
}

} // namespace

// An empty page size falls back to the picture's own pixel size, and a scale that is zero or
// negative to 1.0, so the later scaling has usable numbers.
CPicturePreparationDlg::CPicturePreparationDlg(const QImage& source, QSize pageUnits, double scale,
                                               LengthUnit unit, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CPicturePreparationDlg>()), m_source(source),
      m_pageUnits(pageUnits.isEmpty() ? source.size() : pageUnits),
      m_scale(scale > 0 ? scale : 1.0) {
    m_ui->setupUi(this);
    m_ui->size->setText(sizeInUnit(m_pageUnits, unit));
    // Listening to one radio button is enough while the form keeps the two exclusive, as toggled
    // fires on checking and on unchecking.
    connect(m_ui->threshold, &QRadioButton::toggled, this,
            &CPicturePreparationDlg::showPreparation);
    connect(m_ui->invert, &QCheckBox::toggled, this, &CPicturePreparationDlg::showPreparation);
    connect(m_ui->thresholdSlider, &QSlider::valueChanged, this, [this](int value) {
        m_ui->thresholdValue->setText(QString::number(value));
        showPreparation();
    });
    // Signals report changes only, so the first picture has to be asked for here.
    showPreparation();
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
CPicturePreparationDlg::~CPicturePreparationDlg() = default;

CoverPreparation CPicturePreparationDlg::preparation() const {
    CoverPreparation preparation;
    preparation.conversion =
        m_ui->dither->isChecked() ? CoverConversion::Dither : CoverConversion::Threshold;
    preparation.threshold = m_ui->thresholdSlider->value();
    preparation.invert = m_ui->invert->isChecked();
    return preparation;
}

QString CPicturePreparationDlg::sizeText() const {
    return m_ui->size->text();
}

void CPicturePreparationDlg::showPreparation() {
    const CoverPreparation wanted = preparation();
    // The null test makes the first call convert even if the controls match a default-constructed
    // preparation.
    if (!m_shown.isNull() && wanted == m_shownPreparation)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_shown = coverPreparePicture(m_source, wanted, m_pageUnits);
    m_shownPreparation = wanted;
    // At least one pixel each way: 3 units at a scale of 0.1 would round to 0 and leave nothing to
    // show.
    const QSize shownSize(qMax(1, qRound(m_shown.width() * m_scale)),
                          qMax(1, qRound(m_shown.height() * m_scale)));
    // Smooth scaling shows the dots' density at a reduced zoom as the grey they make.
    m_ui->picture->setPixmap(QPixmap::fromImage(
        m_shown.toImage().scaled(shownSize, Qt::IgnoreAspectRatio,
                                 m_scale < 1 ? Qt::SmoothTransformation : Qt::FastTransformation)));
    QGuiApplication::restoreOverrideCursor();
}
