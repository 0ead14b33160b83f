// The server message dialog (object name IDD_279): a message, and below a divider the text the
// server or the client library gave, hidden until "&Details >>" is pressed. Controls
// cut off by the collapsed dialog are disabled.
#pragma once

#include <QDialog>
#include <QRect>

class QLabel;
class QFrame;
class QPlainTextEdit;
class QPushButton;

class CServerMessageDlg : public QDialog {
    Q_OBJECT
public:
    enum : int {
        DialogId = 279,
        MessageControl = 1049,
        DividerControl = 1050,
        DetailsButtonControl = 1051,
        DetailsControl = 1052,
    };

    CServerMessageDlg(const QString& message, const QString& details, QWidget* parent = nullptr);

    bool IsExpanded() const { return m_expanded; }
    void ToggleDetails();

    QPushButton* DetailsButton() const { return m_detailsButton; }
    QPlainTextEdit* DetailsArea() const { return m_details; }
    QLabel* MessageArea() const { return m_message; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyLayout();

    QLabel* m_message;
    QPushButton* m_detailsButton;
    QFrame* m_divider;
    QLabel* m_detailsLabel;
    QPlainTextEdit* m_details;
    bool m_expanded = false;
    bool m_measured = false;
    QSize m_fullSize;
    int m_collapsedHeight = 0;
};
