// Fuzzes the choice of a reader by a file's first bytes and the reader chosen, as Insert
// Image reads a file: any bytes are either refused as no picture or decode or fail with a
// reason.
#include "kit/imaging/SECContent.h"
#include "kit/imaging/SECImage.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArrayView head =
        QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), SECContent::kHeadSize));
    const SECContent content = SECContent::identify(head, QStringLiteral("tga"));
    if (content.description().isEmpty())
        __builtin_trap();
    const std::unique_ptr<SECImage> reader = SECImage::forContent(head, QStringLiteral("tga"));
    if (content.isRaster() != (reader != nullptr))
        __builtin_trap();
    if (reader) {
        const bool loaded = reader->loadFromData(bytes);
        if (loaded == reader->image().isNull() || (!loaded && reader->errorText().isEmpty()) ||
            (loaded && reader->image().hasAlphaChannel()))
            __builtin_trap();
    }
    return 0;
}
