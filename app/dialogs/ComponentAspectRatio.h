// CComponentAspectRatio ("Aspect Ratio"): whether the selected images keep
// their proportions when sized, and "Reset to original size", which gives them their
// bitmap's own size when the sheet's change is made.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class CComponentAspectRatio;
}

class CComponentAspectRatio : public QWidget {
    Q_OBJECT
public:
    CComponentAspectRatio(bool locked, bool editable, QWidget* parent = nullptr);
    ~CComponentAspectRatio() override;

    bool Locked() const;
    bool ResetPressed() const { return m_reset; }

signals:
    void Modified();
    void LockToggled(bool locked);

private:
    std::unique_ptr<Ui::CComponentAspectRatio> m_ui;
    bool m_reset = false;
};
