// CComponentPosSizePage ("Position, Size and Text"): where the one selected
// component lies, in inches (read only), and its text: a label's text to edit, or for any
// other component its type text (a field's tag type), shown disabled.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class CODComponent;

namespace Ui {
class CComponentPosSizePage;
}

class CComponentPosSizePage : public QWidget {
    Q_OBJECT
public:
    // editable: whether the model allows changes.
    CComponentPosSizePage(const CODComponent& component, bool editable, QWidget* parent = nullptr);
    ~CComponentPosSizePage() override;

    // The new text when the user edited a label's text.
    std::optional<QString> EditedText() const;

signals:
    void Modified();

private:
    std::unique_ptr<Ui::CComponentPosSizePage> m_ui;
    bool m_isText = false;
    bool m_edited = false;
};
