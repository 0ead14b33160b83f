// Fuzzes the Targa reader.
#include "fuzz/image_reader_fuzz.h"
#include "kit/imaging/SECTarga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzImageReader<SECTarga>(data, size);
}
