// The XML parser and the conversion to objects over arbitrary bytes. Received files go
// into a scratch directory that is emptied after every input.
#include "client/obj_ptr.h"
#include "client/xml_obj.h"
#include "client/xml_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A folder of the temporary directory for the run, removed at exit.
struct ScratchDir {
    std::string path = (std::filesystem::temp_directory_path() / "fuzz-xml-XXXXXX").string();
    ScratchDir() {
        if (!mkdtemp(path.data()))
            std::abort();
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& scratchDir() {
    static const ScratchDir dir;
    return dir.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Small caps keep the fuzzer from spending its time on huge allocations.
    xml_set_size_cap(1 << 20);
    char msg[XML_MSG_SIZE];
    const xml_ptr tree(
        xml_parse_buffer(reinterpret_cast<const char*>(data), size, scratchDir().c_str(), msg));
    const obj_ptr converted(tree ? xml_to_obj(tree.get(), msg) : nullptr); // then dropped
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(scratchDir(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    return 0;
}
