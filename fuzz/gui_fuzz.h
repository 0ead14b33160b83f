// What the fuzz targets that draw text share: the one QGuiApplication on the offscreen
// platform, and leak suppressions for fontconfig, which keeps what it caches (a pattern
// for every family a run names) until the process ends and never frees it at exit, and
// for poppler, whose global font and encoding tables live as long.
#pragma once

#include <QFont>
#include <QGuiApplication>
#include <QPainterPath>
#include <cstdlib>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libpoppler\n";
}

// Text needs fonts, and fonts need an application; call from LLVMFuzzerInitialize, then
// fill the font caches there, before the first input, so they are not one input's leak.
inline void startGuiApplication(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
}

// The application, with the default family's glyphs cached.
inline void startGuiApplicationWithFonts(int* argc, char*** argv) {
    startGuiApplication(argc, argv);
    QPainterPath warmUp;
    warmUp.addText(0, 0, QFont(QStringLiteral("Sans")), QStringLiteral("Aa"));
}
