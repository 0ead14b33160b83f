// Fuzzes the pictures read through Qt's image readers (PNG, GIF, WebP, PNM): the declared
// size is checked before decoding, and any bytes must decode or fail with a reason.
#include "fuzz/image_reader_fuzz.h"
#include "kit/imaging/SECQtImage.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The image-format plug-ins are found through the application's library paths.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzImageReader<SECQtImage>(data, size);
}
