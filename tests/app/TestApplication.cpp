// The widget tests need one QApplication for the whole program; it is made before any
// test runs, on Qt's offscreen platform unless one is set.
#include <QApplication>
#include <cstdlib>

namespace {

QApplication* MakeApplication() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

[[maybe_unused]] QApplication* const g_application = MakeApplication();

} // namespace
