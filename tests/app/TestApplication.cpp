// The one QApplication of app_tests.
#include "support/QtTestEnvironment.h"

#include <QApplication>

QUILLARD_QT_TEST_ENVIRONMENT(QApplication, "app_tests")
