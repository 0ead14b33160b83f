// CCheckedEdit: refuses a keystroke in place. Every change the user makes to a line edit
// is offered to a check; a refused change beeps and puts the text (and the cursor) back
// as they were before it. Texts set by the program are not checked and become the new
// "before".
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

class CCheckedEdit : public QObject {
    Q_OBJECT
public:
    using Check = std::function<bool(const QString& text)>;

    CCheckedEdit(QLineEdit* edit, Check check);

    // Shows text without checking it.
    void SetText(const QString& text);
    QLineEdit* Edit() const { return m_edit; }

signals:
    // A change was accepted.
    void Accepted(const QString& text);

private:
    void Edited(const QString& text);

    QLineEdit* m_edit;
    Check m_check;
    QString m_before;
    int m_cursorBefore = 0;
};
