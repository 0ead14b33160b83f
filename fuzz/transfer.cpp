// Fuzzes the "Objective Views" transfer reader, the path components take when another
// program drops them on the canvas: damaged data must be refused, and whatever is read
// must copy, write and draw without a crash.
#include "gui_fuzz.h"
#include "kit/ODComponent.h"
#include "kit/ODFontProperties.h"
#include "kit/ODTextComponent.h"
#include "kit/ODTransfer.h"

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startGuiApplication(argc, argv);
    CODTextComponent warm;
    warm.create(QPoint(0, 0));
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    warm.draw(painter);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QPoint origin;
    std::vector<std::unique_ptr<CODComponent>> components;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (CODTransfer::read(bytes, &origin, &components) != 0)
        return 0;
    std::vector<const CODComponent*> view;
    for (const auto& c : components)
        view.push_back(c.get());
    CODTransfer::write(origin, view);
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(0.05, 0.05);
    // Every new font would grow fontconfig's caches, which the leak check would blame on
    // the input; one font keeps the run honest.
    const CODFontProperties face;
    for (const auto& c : components) {
        c->setPropertyOnChildren(face, OD_MASK_ALL);
        c->clone()->draw(painter);
        // A drop at the window's corner puts the origin there.
        c->moveBy(-origin.x(), -origin.y());
    }
    return 0;
}
