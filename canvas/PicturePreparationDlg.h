// CPicturePreparationDlg: shows a picture about to be inserted as it will land on the page,
// in black and white at the view's scale, and lets the user choose how it is made black
// and white: the designer's threshold (checked first) or error diffusion. What the
// dialog shows is what the chosen conversion stamps.
#pragma once

#include "model/PicturePreparation.h"

#include <QDialog>
#include <memory>

namespace Ui {
class CPicturePreparationDlg;
}

class CPicturePreparationDlg : public QDialog {
    Q_OBJECT
public:
    // scale: window pixels per page unit (the view's zoom on this screen).
    CPicturePreparationDlg(const QImage& source, double scale, QWidget* parent = nullptr);
    ~CPicturePreparationDlg() override;

    CoverConversion conversion() const;
    // The black-and-white picture shown now, at the page's units.
    const CMonoBitmap& shownBitmap() const { return m_shown; }

private:
    void showConversion();

    std::unique_ptr<Ui::CPicturePreparationDlg> m_ui;
    QImage m_source;
    double m_scale;
    CMonoBitmap m_shown;
};
