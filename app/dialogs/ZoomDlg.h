// The Zoom dialog (object name IDD_252): 200 %, 100 %, 75 %, zoom to height, zoom to width or a
// custom percentage typed (digits only) or stepped with the arrows beside it. The
// percent edit is enabled only while "Custom %" is checked.
#pragma once

#include "app/UiSeam.h"

#include <QDialog>
#include <memory>

class QRadioButton;

namespace Ui {
class CZoomDlg;
}

class CZoomDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { DialogId = 252, HelpTopic = 7 };

    // The messages of a refused percent go through ui.
    CZoomDlg(const CZoomRequest& request, CUiSeam& ui, QWidget* parent = nullptr);
    ~CZoomDlg() override;

    // The answer after OK.
    CZoomValues Values() const { return m_values; }

    void accept() override;

private:
    void UpdatePercentEnabled();
    QRadioButton* RadioOf(ZoomChoice choice) const;

    std::unique_ptr<Ui::CZoomDlg> m_ui;
    CUiSeam& m_seam;
    CZoomValues m_values;
};
