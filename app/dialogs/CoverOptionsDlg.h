// The Cover Page Options dialog (object name IDD_251) of the first start: open the template, open
// an existing page or create a new one, and whether to show the dialog again. It opens
// on "&Create a new cover page" with the box cleared.
#pragma once

#include "app/UiSeam.h"

#include <QDialog>
#include <memory>

namespace Ui {
class CCoverOptionsDlg;
}

class CCoverOptionsDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { DialogId = 251 };

    explicit CCoverOptionsDlg(QWidget* parent = nullptr);
    ~CCoverOptionsDlg() override;

    CCoverOptions Values() const;

private:
    std::unique_ptr<Ui::CCoverOptionsDlg> m_ui;
};
