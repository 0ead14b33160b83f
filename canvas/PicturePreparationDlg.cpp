/*
 * Reduces a source picture to black and white by the chosen method, keeps the result in m_shown
 * and displays a scaled copy of it; the constructor and the threshold button's signal both go
 * through showConversion, so the bitmap and the preview change together.
 */
#include "canvas/PicturePreparationDlg.h"

#include "model/CoverPaper.h"
#include "ui_PicturePreparationDlg.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QRadioButton>

CPicturePreparationDlg::CPicturePreparationDlg(const QImage& source, double scale,
                                               QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CPicturePreparationDlg>()), m_source(source),
      m_scale(scale > 0 ? scale : 1.0) {
    m_ui->setupUi(this);
    // One source pixel counts as one page unit, so an image kCoverUnitsPerInch pixels wide reads
    // 1.00 inches.
    m_ui->size->setText(tr("On the page: %1 × %2 inches")
                            .arg(double(source.width()) / kCoverUnitsPerInch, 0, 'f', 2)
                            .arg(double(source.height()) / kCoverUnitsPerInch, 0, 'f', 2));
    // toggled fires on checking and on unchecking, so this one connection covers a switch in
    // either direction.
    connect(m_ui->threshold, &QRadioButton::toggled, this, [this] { showConversion(); });
    showConversion();
}

CPicturePreparationDlg::~CPicturePreparationDlg() = default;

CoverConversion CPicturePreparationDlg::conversion() const {
    return m_ui->dither->isChecked() ? CoverConversion::Dither : CoverConversion::Threshold;
}

void CPicturePreparationDlg::showConversion() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_shown = coverConvertPicture(m_source, conversion());
    // At least one pixel per side: 3 units at scale 0.1 round to 0 and become 1.
    const QSize shownSize(qMax(1, qRound(m_shown.width() * m_scale)),
                          qMax(1, qRound(m_shown.height() * m_scale)));
    // Smooth scaling shows the dots' density at a reduced zoom as the grey they make.
    m_ui->picture->setPixmap(QPixmap::fromImage(m_shown.toImage().scaled(
        shownSize, Qt::IgnoreAspectRatio,
        m_scale < 1 ? Qt::SmoothTransformation : Qt::FastTransformation)));
    QGuiApplication::restoreOverrideCursor();
}
