// The one QApplication of canvas_tests.
#include "support/QtTestEnvironment.h"

#include <QApplication>

QUILLARD_QT_TEST_ENVIRONMENT(QApplication, "canvas_tests")
