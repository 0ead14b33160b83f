#include "canvas/IconResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not stand inside a namespace.
static void initIcons() {
    Q_INIT_RESOURCE(icons);
}

void canvasInitIconResources() {
    initIcons();
}
