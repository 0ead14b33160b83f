// Finding a dialog's controls by their object names in the widget tests.
#pragma once

#include <QDialog>
#include <gtest/gtest.h>

template <class T = QWidget> T* Control(QDialog& dialog, const char* name) {
    T* control = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}
