// What the user types goes to the server or into a record as code page bytes
// (model/render/CodePage.h): inputs refuse characters without one and say why in a tip.
#pragma once

#include <QPlainTextEdit>
#include <QString>

class QLineEdit;
class QWidget;

// Refuses such characters as they are typed or pasted into edit.
void RefuseOutsideCodePage(QLineEdit* edit);

// True when text fits the code page; else shows the reason at widget and gives false.
bool CodePageAccepts(QWidget* widget, const QString& text);

// Shows a reason in a tip just below widget.
void ShowInputProblem(QWidget* widget, const QString& problem);

// A plain text edit of several lines that refuses such characters as they are typed,
// composed by an input method, pasted or dropped: it beeps, shows the reason and keeps
// its text.
class CCodePageTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CCodePageTextEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool Accepts(const QString& text);
};
