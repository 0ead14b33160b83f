// The main() of app_tests: the tests with the one QApplication of the program, or, with
// RecoveryChild::kVariable set, the child mode it names on a QApplication of its own.
#include "RecoveryChild.h"
#include "support/QtTestEnvironment.h"

#include <QApplication>

QUILLARD_QT_TEST_ENVIRONMENT(QApplication, "app_tests")

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(RecoveryChild::kVariable)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return RecoveryChild::run(qEnvironmentVariable(RecoveryChild::kVariable));
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
