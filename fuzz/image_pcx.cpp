// Fuzzes the PCX reader.
#include "fuzz/image_reader_fuzz.h"
#include "kit/imaging/SECPcx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzImageReader<SECPcx>(data, size);
}
