// The body shared by the image reader fuzz targets: any bytes must decode or fail with a
// reason, never crash or read outside the data.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

template <class Reader> int fuzzImageReader(const uint8_t* data, size_t size) {
    Reader reader;
    const bool loaded =
        reader.loadFromData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (loaded == reader.image().isNull() || (!loaded && reader.errorText().isEmpty()))
        __builtin_trap();
    return 0;
}
