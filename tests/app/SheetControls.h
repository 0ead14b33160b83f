// Finding a sheet's controls the way the forms name them: by the dialog control id in
// their object name ("id1032").
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

template <class T> T* Control(QWidget* root, int id) {
    return root->findChild<T*>(QStringLiteral("id%1").arg(id));
}

// Replaces an edit's text keystroke by keystroke, as a user selecting it all and typing.
inline void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A click near the left edge, where a check box or radio button has its indicator.
inline void ClickOn(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      QPoint(qMin(8, widget->width() / 2), widget->height() / 2));
}

inline void Show(QWidget* window) {
    window->show();
    QApplication::processEvents();
}
