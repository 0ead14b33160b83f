/*
 * Tests typed, composed and pasted text against the code page before it stays in an input. Line
 * edits get a CCheckedEdit, while the multi-line edit filters its own events; both end in
 * CodePageAccepts, which shows the reason.
 */
#include "app/dialogs/CodePageInput.h"

#include "app/dialogs/CheckedEdit.h"
#include "model/render/CodePage.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QToolTip>

void RefuseOutsideCodePage(QLineEdit* edit) {
    // The line edit is the checker's parent and deletes it.
    new CCheckedEdit(edit, [edit](const QString& text) { return CodePageAccepts(edit, text); });
}

bool CodePageAccepts(QWidget* widget, const QString& text) {
    const QString problem = codePageProblem(text);
    if (!problem.isEmpty())
        ShowInputProblem(widget, problem);
    return problem.isEmpty();
}

void ShowInputProblem(QWidget* widget, const QString& problem) {
    QToolTip::showText(widget->mapToGlobal(QPoint(0, widget->height())), problem, widget);
}

bool CCodePageTextEdit::Accepts(const QString& text) {
    if (CodePageAccepts(this, text))
        return true;
    QApplication::beep();
    return false;
}

void CCodePageTextEdit::keyPressEvent(QKeyEvent* event) {
    // Keys without text, such as the arrows, pass unchecked. A refused key is marked handled so
    // that it does not go on to the parent widget.
    if (event->text().isEmpty() || Accepts(event->text()))
        QPlainTextEdit::keyPressEvent(event);
    else
        event->accept();
}

void CCodePageTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty() || Accepts(event->commitString())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The composition shown goes on; only the refused commit is dropped.
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&withoutCommit);
}

// Paste and drop both arrive here, and one unfit character refuses the whole text.
void CCodePageTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText() || Accepts(source->text()))
        QPlainTextEdit::insertFromMimeData(source);
}
