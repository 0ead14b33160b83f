// Fuzzes the EMF player: loading checks the record chain, playing draws whatever the
// records say into a small image; neither may crash or read outside the data.
#include "kit/EmfPlayer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Qt keeps a fontconfig pattern for every font family it is asked for, for the rest of
// the process; metafiles name arbitrary families, so those caches are not leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Text needs fonts, and fonts need an application on the offscreen platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    // Font lookup fills caches that live until exit; fill them now, not inside a run
    // where they would count as a leak.
    QPainterPath warmUp;
    warmUp.addText(0, 0, QFont(QStringLiteral("Sans")), QStringLiteral("Aa"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CEmfPlayer player;
    if (!player.load(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    player.play(painter, QRectF(0, 0, 64, 64));
    return 0;
}
