/*
 * Watches key presses for the whole application and turns a plain F1 inside a dialog into a click
 * on that dialog's help button. Anything it does not handle returns false and goes on to its usual
 * receiver.
 */
#include "app/dialogs/HelpKeyFilter.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

QAbstractButton* HelpButtonOf(QDialog* dialog) {
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QDialogButtonBox::HelpRole)
                return button;
        }
    }
    return dialog->findChild<QAbstractButton*>(QStringLiteral("id57670"));
}

} // namespace

void CHelpKeyFilter::Install() {
    static CHelpKeyFilter* installed = nullptr;
    if (installed || !qApp)
        return;
    // qApp as parent owns the filter and deletes it.
    installed = new CHelpKeyFilter(qApp);
    qApp->installEventFilter(installed);
}

bool CHelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    auto* dialog = qobject_cast<QDialog*>(static_cast<QWidget*>(watched)->window());
    if (!dialog)
        return false;
    QAbstractButton* help = HelpButtonOf(dialog);
    // A hidden or disabled button leaves F1 to the widget that had it.
    if (!help || !help->isEnabled() || !help->isVisible())
        return false;
    help->click();
    // The key is used up, so the widget does not see it.
    return true;
}
