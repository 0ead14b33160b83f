// Fuzzes the BMP reader.
#include "fuzz/image_reader_fuzz.h"
#include "kit/imaging/SECDib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzImageReader<SECDib>(data, size);
}
