// Text is measured with Qt's fonts, which need a GUI application; cvrtool needs no
// display, so it runs one on the offscreen platform unless another is named.
#pragma once

#include <QGuiApplication>
#include <memory>

// A new application when none exists yet (keep it while fonts are in use), else null.
std::unique_ptr<QGuiApplication> toolEnsureGuiApplication();
