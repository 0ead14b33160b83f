/*
 * Creates a Qt GUI application if none exists, offscreen unless QT_QPA_PLATFORM is set; the caller
 * owns it.
 */
#include "tools/ToolGuiApplication.h"

std::unique_ptr<QGuiApplication> toolEnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr)
        return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps referring to argc and argv while it lives.
    static int argc = 1;
    static char name[] = "cvrtool";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}
