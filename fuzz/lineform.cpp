// Fuzzes the line form reader: arbitrary bytes read as an object file whose type comes
// from the input; whatever reads is copied, written back and freed.
#include "client/linewriter.h"
#include "client/obj_ptr.h"

#include <cstddef>
#include <cstdint>

namespace {

int checkOnly(void*, int event, const char* name, const char* value) {
    if (event == OBJ_EV_DOCBEG || event == OBJ_EV_DOCEND) {
        return 0;
    }
    return line_check_pair(name, value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    obj_ptr obj(obj_read_text(nullptr, reinterpret_cast<const char*>(data), size, nullptr));
    if (!obj.get()) {
        return 0;
    }
    obj_write(obj.get(), checkOnly, nullptr, true);
    obj_ptr copy(obj_copy(obj.get()));
    return 0;
}
