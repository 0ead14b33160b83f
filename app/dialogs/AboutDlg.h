// The About dialog (object name IDD_100): the program's name and the version it was built as.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CAboutDlg;
}

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { DialogId = 100 };

    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    // "Quillard Version 1.2.3".
    static QString VersionText();

private:
    std::unique_ptr<Ui::CAboutDlg> m_ui;
};
