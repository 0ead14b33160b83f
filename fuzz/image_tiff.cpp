// Fuzzes the TIFF reader.
#include "fuzz/image_reader_fuzz.h"
#include "kit/imaging/SECTiff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzImageReader<SECTiff>(data, size);
}
