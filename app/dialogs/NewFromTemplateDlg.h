// File ▸ New From Template…: the shipped cover pages as pictures, the template first, each
// under its name and paper. OK (or a double click, or Enter on a page) gives back the page
// chosen; the first is chosen when the dialog opens.
#pragma once

#include "model/CoverGallery.h"

#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class CNewFromTemplateDlg;
}

class CNewFromTemplateDlg : public QDialog {
    Q_OBJECT
public:
    CNewFromTemplateDlg(const std::vector<CCoverGalleryPage>& pages, QWidget* parent = nullptr);
    ~CNewFromTemplateDlg() override;

    // The index in pages of the one chosen, or none while nothing is.
    std::optional<int> Chosen() const;

private:
    std::unique_ptr<Ui::CNewFromTemplateDlg> m_ui;
};
