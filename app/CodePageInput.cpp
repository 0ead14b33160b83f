/*
 * Connects the code page check to a line edit through CCheckedEdit, and shows the reason for a
 * refusal as a tooltip.
 */
#include "app/CodePageInput.h"

#include "app/CheckedEdit.h"
#include "model/CodePage.h"

#include <QLineEdit>
#include <QToolTip>

void RefuseOutsideCodePage(QLineEdit* edit) {
    // Nothing keeps this pointer: the checker makes itself a child of edit, which deletes it.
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
