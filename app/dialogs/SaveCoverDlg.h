// The Save Cover Page dialog (object name IDD_153): a cover page's name (at most 31 characters)
// and an optional description. Both start empty, refuse characters outside the code page
// as they are typed and come back as typed; the commands that open it check the name.
#pragma once

#include "app/UiSeam.h"

#include <QDialog>
#include <memory>

namespace Ui {
class CSaveCoverDlg;
}

class CSaveCoverDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { DialogId = 153, HelpTopic = 2 };

    explicit CSaveCoverDlg(QWidget* parent = nullptr);
    ~CSaveCoverDlg() override;

    CCoverNameValues Values() const;

private:
    std::unique_ptr<Ui::CSaveCoverDlg> m_ui;
};
