// The one QGuiApplication of model_tests: text components measure with Qt's fonts.
#include "support/QtTestEnvironment.h"

#include <QGuiApplication>

QUILLARD_QT_TEST_ENVIRONMENT(QGuiApplication, "model_tests")
