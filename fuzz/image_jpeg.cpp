// Fuzzes the JPEG reader.
#include "fuzz/image_reader_fuzz.h"
#include "kit/imaging/SECJpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzImageReader<SECJpeg>(data, size);
}
