// tarn-faxd's command reader over arbitrary bytes: parse, convert, answer and write the
// answer, against a scratch data directory with one account.
#include "client/obj.h"
#include "client/xml_obj.h"
#include "client/xml_parse.h"
#include "client/xml_write.h"
#include "server/CommandHandler.h"
#include "server/DataDir.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

FaxdState& state() {
    static FaxdState* instance = [] {
        FaxdConfig config;
        char pattern[] = "/tmp/faxd-fuzz-XXXXXX";
        config.dataDir = ::mkdtemp(pattern);
        std::string error;
        prepareDataDir(config.dataDir, error);
        auto* made = new FaxdState(config);
        made->users.put({"demo", "", false}, error);
        made->lists.load(config.dataDir, error);
        xml_set_size_cap(1 << 20);
        return made;
    }();
    return *instance;
}

int discard(void*, const char*, std::size_t, char*) {
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FaxdState& shared = state();
    std::string scratch = shared.config.dataDir + "/tmp/fuzz";
    std::filesystem::create_directories(scratch);
    char msg[XML_MSG_SIZE];
    if (xml_node* tree =
            xml_parse_buffer(reinterpret_cast<const char*>(data), size, scratch.c_str(), msg)) {
        if (obj_t* command = xml_to_obj(tree, msg)) {
            if (obj_is_type(command, "obj-cmdrsp")) {
                CommandOutcome outcome;
                obj_t* answer = CommandHandler(shared).answer(command, scratch, outcome);
                if (xml_node* out = xml_from_obj(answer, msg)) {
                    xml_write(nullptr, discard, out, true, msg);
                    xml_free(out);
                }
                obj_free(answer);
            }
            obj_free(command);
        }
        xml_free(tree);
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return 0;
}
