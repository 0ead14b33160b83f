// CPicturePreparationDlg: shows a picture about to be inserted as it will land on the page,
// in black and white at the view's scale, and lets the user choose how it is made black
// and white: the designer's threshold (checked first, at 128) or error diffusion, the
// lightness from which a pixel is white, and inversion for a negative. Every change is
// shown at once; what the dialog shows is what the chosen preparation stamps. The size
// the picture takes on the page is given in the user's unit.
#pragma once

#include "canvas/CoverRuler.h"
#include "model/render/PicturePreparation.h"

#include <QDialog>
#include <memory>

namespace Ui {
class CPicturePreparationDlg;
}

class CPicturePreparationDlg : public QDialog {
    Q_OBJECT
public:
    // pageUnits: the picture's size on the page in canvas units; scale: window pixels per
    // page unit (the view's zoom on this screen).
    CPicturePreparationDlg(const QImage& source, QSize pageUnits, double scale, LengthUnit unit,
                           QWidget* parent = nullptr);
    ~CPicturePreparationDlg() override;

    CoverPreparation preparation() const;
    // The black-and-white picture shown now, at the page's units.
    const CMonoBitmap& shownBitmap() const { return m_shown; }
    // The text giving the size on the page.
    QString sizeText() const;

private:
    void showPreparation();

    std::unique_ptr<Ui::CPicturePreparationDlg> m_ui;
    QImage m_source;
    QSize m_pageUnits;
    double m_scale;
    CMonoBitmap m_shown;
    CoverPreparation m_shownPreparation;
};
