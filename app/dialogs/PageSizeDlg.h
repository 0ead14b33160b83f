// The Page Size dialog (object name IDD_152): Letter, Legal or A4 for a new page or the page in
// hand. It opens with the preset page type's radio checked (none for a type that is not
// 1, 2 or 3) and gives back the chosen type, or the preset when nothing was chosen.
#pragma once

#include "model/render/CoverPaper.h"

#include <QDialog>
#include <memory>

namespace Ui {
class CPageSizeDlg;
}

class CPageSizeDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { DialogId = 152, HelpTopic = 5 };

    explicit CPageSizeDlg(CoverPageType pageType, QWidget* parent = nullptr);
    ~CPageSizeDlg() override;

    // Letter, Legal, A4, tested in this order; the preset when none is checked.
    CoverPageType PageType() const;

private:
    std::unique_ptr<Ui::CPageSizeDlg> m_ui;
    CoverPageType m_preset;
};
