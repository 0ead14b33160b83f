// tarn-faxd's command reader over arbitrary bytes: parse, convert, answer and write the
// answer, against a scratch data directory with one account.
#include "client/obj_ptr.h"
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

// Built once, on the first input, and shared by all later ones. It is held by a plain pointer and
// never deleted, so no destructor runs at exit.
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
        // 1 MiB in place of the 64 MiB default, so that single inputs stay cheap.
        xml_set_size_cap(1 << 20);
        return made;
    }();
    return *instance;
}

// Reports success, so that xml_write goes through the whole tree.
int discard(void*, const char*, std::size_t, char*) {
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FaxdState& shared = state();
    std::string scratch = shared.config.dataDir + "/tmp/fuzz";
    // Made again for each input, because the end of the run removes it.
    std::filesystem::create_directories(scratch);
    char msg[XML_MSG_SIZE];
    const xml_ptr tree(
        xml_parse_buffer(reinterpret_cast<const char*>(data), size, scratch.c_str(), msg));
    const obj_ptr command(tree ? xml_to_obj(tree.get(), msg) : nullptr);
    if (command && obj_is_type(command.get(), "obj-cmdrsp")) {
        CommandOutcome outcome;
        const obj_ptr answer(CommandHandler(shared).answer(command.get(), scratch, outcome));
        // Files are included, so file nodes in the answer are opened and encoded too. This must
        // come before scratch is removed.
        if (const xml_ptr out{xml_from_obj(answer.get(), msg)})
            xml_write(nullptr, discard, out.get(), true, msg);
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return 0;
}
