// Fuzzes the EMF player: loading checks the record chain, playing draws whatever the
// records say into a small image; neither may crash or read outside the data.
#include "gui_fuzz.h"
#include "kit/imaging/EmfPlayer.h"

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startGuiApplicationWithFonts(argc, argv);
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
