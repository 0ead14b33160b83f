// The stand-alone Grid Properties dialog (object name IDD_249): grid shown, snap to grid, and the
// horizontal and vertical spacing in tenths of an inch, each shown in the designer's unit
// in an edit with arrows that step it by a tenth of an inch. An edit left holding a
// spacing outside 0.1 to 6.0 inches is refused with a message and gets the focus back.
#pragma once

#include "app/UiSeam.h"

#include <QDialog>
#include <memory>

class CUpDown;
class QLineEdit;

namespace Ui {
class CGridDlg;
}

class CGridDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { DialogId = 249 };

    CGridDlg(const CGridValues& values, CUiSeam& ui, QWidget* parent = nullptr);
    ~CGridDlg() override;

    CGridValues Values() const { return m_values; }

    void accept() override;
    void reject() override;

    // Tenths of an inch from an edit's text in unit; 0 when it is not a spacing from 0.1
    // to 6.0 inches.
    static int SpacingFromText(const QString& text, LengthUnit unit = LengthUnit::Inch);
    static QString TextOfSpacing(int tenths, LengthUnit unit = LengthUnit::Inch);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "Grid spacing must be between 0.1 and 6.0 inches", in the dialog's unit.
    QString RangeMessage() const;
    // Takes the edit's spacing, or shows the message and gives the edit the focus back.
    bool TakeSpacing(QLineEdit* edit);
    CUpDown* SpinOf(QLineEdit* edit) const;
    int& SpacingOf(QLineEdit* edit);

    std::unique_ptr<Ui::CGridDlg> m_ui;
    CUiSeam& m_seam;
    CGridValues m_values;
    // The edit just left, checked once the focus has settled; the check is dropped when
    // the focus went to Cancel or OK checked the edit first.
    QLineEdit* m_leftEdit = nullptr;
};
