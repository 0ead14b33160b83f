/*
 * Lets the line edit change first and judges the result afterwards, keeping the last accepted text
 * and cursor to go back to.
 */
#include "app/dialogs/CheckedEdit.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

CCheckedEdit::CCheckedEdit(QLineEdit* edit, Check check)
    : QObject(edit), m_edit(edit), m_check(std::move(check)), m_before(edit->text()) {
    connect(edit, &QLineEdit::textEdited, this, &CCheckedEdit::Edited);
    // Moves count only while the accepted text stands; otherwise a change still unchecked would
    // overwrite the place to return to.
    connect(edit, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        if (m_edit->text() == m_before)
            m_cursorBefore = position;
    });
}

void CCheckedEdit::SetText(const QString& text) {
    m_before = text;
    m_edit->setText(text);
    m_cursorBefore = m_edit->cursorPosition();
}

void CCheckedEdit::Edited(const QString& text) {
    if (!m_check(text)) {
        QApplication::beep();
        // setText does not emit textEdited, so this does not come back here.
        m_edit->setText(m_before);
        m_edit->setCursorPosition(m_cursorBefore);
        return;
    }
    m_before = text;
    m_cursorBefore = m_edit->cursorPosition();
    emit Accepted(text);
}
