// F1 in any of the designer's dialogs presses its Help button: the button of the Help role
// of a button box, or the button that carries the Help command's number as its name
// ("id57670", as the forms name their controls). In the main window F1 is the frame's own
// command. Installed once on the application.
#pragma once

#include <QObject>

class CHelpKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Installs one filter on the running application, once.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
