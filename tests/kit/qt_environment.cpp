// The one QGuiApplication of kit_tests: fonts, the clipboard and painting need it.
#include "support/QtTestEnvironment.h"

#include <QGuiApplication>

QUILLARD_QT_TEST_ENVIRONMENT(QGuiApplication, "kit_tests")
