// CPropertySheet: a tabbed sheet of pages with OK, Cancel, Apply and Help, as the
// framework's property sheets were. Apply is enabled once a page reports a change and
// again disabled after it ran. OK runs OnOk() and closes when it succeeds; Cancel (and
// Escape, and the close box) runs OnCancel() and closes.
#pragma once

#include <QDialog>
#include <memory>

class QPushButton;
class QTabWidget;

namespace Ui {
class CPropertySheet;
}

class CPropertySheet : public QDialog {
    Q_OBJECT
public:
    CPropertySheet(const QString& title, int helpTopic, QWidget* parent = nullptr);
    ~CPropertySheet() override;

    QTabWidget* Pages() const;
    QPushButton* OkButton() const;
    QPushButton* CancelButton() const;
    QPushButton* ApplyButton() const;
    QPushButton* HelpButton() const;

    void reject() override;

public slots:
    // A page changed something: Apply becomes available.
    void SetModified();

protected:
    void AddPage(QWidget* page);
    // False keeps the sheet open (a page refused its values).
    virtual bool OnOk() = 0;
    virtual bool OnApply() = 0;
    virtual void OnCancel() {}

private:
    std::unique_ptr<Ui::CPropertySheet> m_ui;
};
