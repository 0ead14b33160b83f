// CUpDown: the small pair of arrow buttons that steps a number shown in an edit beside
// it (its buddy). It keeps a position within a range; each step emits Stepped with the
// new position and leaves the edit to the dialog, which decides how the number is shown
// and read back. Up and Down typed in the buddy step as the buttons do.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class CUpDown : public QWidget {
    Q_OBJECT
public:
    explicit CUpDown(QWidget* parent = nullptr);

    void SetRange(int lowest, int highest);
    int Lowest() const { return m_lowest; }
    int Highest() const { return m_highest; }
    // Clamped to the range; emits nothing.
    void SetPosition(int position);
    int Position() const { return m_position; }
    void SetBuddy(QLineEdit* buddy);

    QToolButton* UpButton() const { return m_up; }

signals:
    void Stepped(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int delta);

    QToolButton* m_up;
    QToolButton* m_down;
    QLineEdit* m_buddy = nullptr;
    int m_lowest = 0;
    int m_highest = 100;
    int m_position = 0;
};
