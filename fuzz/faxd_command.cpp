// tarn-faxd's handling of one command over arbitrary bytes, as a connection brings them:
// read and parsed as they arrive (received files refused unless the session is live),
// converted, answered and the answer written, against a scratch data directory.
//
// The data directory holds the user "demo" and that user's page "Memo", put back as it
// was after every input so that each input finds the same server. The seed corpus holds
// the commands the tests send, with "<sessionid>1000</sessionid>" where they name their
// session: that text is replaced by a live session of demo's, opened for each input, so
// that the commands get past the session check to their handlers.
#include "client/obj_ptr.h"
#include "client/xml_obj.h"
#include "client/xml_write.h"
#include "gui_fuzz.h"
#include "server/CommandHandler.h"
#include "server/CredentialHash.h"
#include "server/DataDir.h"
#include "server/IncomingCommand.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kClientId = "demo";
const char* const kCredential = "FNaDLPc3DG6"; // what the seeds send as passwd
const std::string kSessionPlaceholder = "<sessionid>1000</sessionid>";
constexpr std::size_t kReadPiece = 4096; // small, so that tokens arrive split
constexpr int kPiecesPerRead = 4;

// The server of the run, in a data directory removed at exit.
struct Harness {
    std::string dataDir;
    std::unique_ptr<FaxdState> state;
    std::string userHash; // demo's entry in the users file
    std::string scratch;  // the worker's scratch folder
    std::string userDir;  // demo's pages
    std::string pristine; // a copy of demo's pages as every input finds them

    Harness() {
        FaxdConfig config;
        dataDir = (fs::temp_directory_path() / "faxd-fuzz-XXXXXX").string();
        if (!::mkdtemp(dataDir.data()))
            std::abort();
        config.dataDir = dataDir;
        config.sizeCap = 1 << 20; // keeps the fuzzer off huge allocations
        xml_set_size_cap(config.sizeCap);
        std::string error;
        if (!prepareDataDir(dataDir, error))
            std::abort();
        state = std::make_unique<FaxdState>(config);
        userHash = hashCredential(kCredential);
        if (!state->users.put({kClientId, userHash, false}, error) ||
            !state->lists.load(dataDir, error))
            std::abort();
        scratch = dataDir + "/tmp/worker";
        userDir = dataDir + "/covers/users/" + kClientId;
        pristine = dataDir + "/pristine";
        fs::create_directories(scratch);
        const obj_ptr page(obj_create("obj-cvrinfo"));
        obj_set_str(page.get(), "cvrname", "Memo");
        obj_set_str(page.get(), "cvrdesc", "A page to get and delete");
        int result = 0;
        if (!state->covers.put(kClientId, page.get(), scratch, false, error, result))
            std::abort();
        fs::copy(userDir, pristine, fs::copy_options::recursive);
    }
    ~Harness() {
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
    }
};

Harness& harness() {
    static Harness made;
    return made;
}

// Reports success, so that xml_write goes through the whole tree.
int discard(void*, const char*, std::size_t, char*) {
    return 0;
}

// The input with its session placeholders naming the live session.
std::string withSession(const uint8_t* data, size_t size, int32_t session) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string live = "<sessionid>" + std::to_string(session) + "</sessionid>";
    for (std::size_t at = bytes.find(kSessionPlaceholder); at != std::string::npos;
         at = bytes.find(kSessionPlaceholder, at + live.size()))
        bytes.replace(at, kSessionPlaceholder.size(), live);
    return bytes;
}

// Sends bytes through a socket pair to a connection reading them as the server does.
IncomingCommand::State receive(IncomingCommand& incoming, int peer, const std::string& bytes) {
    char buffer[kReadPiece];
    std::size_t sent = 0;
    bool closed = false;
    IncomingCommand::State state = IncomingCommand::State::Reading;
    while (state == IncomingCommand::State::Reading) {
        if (sent < bytes.size()) {
            ssize_t n = ::send(peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n > 0)
                sent += std::size_t(n);
        }
        if (sent == bytes.size() && !closed) {
            ::shutdown(peer, SHUT_WR);
            closed = true;
        }
        state = incoming.readAvailable(buffer, sizeof buffer, kPiecesPerRead);
    }
    return state;
}

void answerAndWrite(Harness& h, IncomingCommand& incoming, IncomingCommand::State state) {
    char msg[XML_MSG_SIZE];
    obj_ptr answer;
    if (state == IncomingCommand::State::Complete) {
        const xml_ptr tree(incoming.takeTree());
        const obj_ptr command(tree ? xml_to_obj(tree.get(), msg) : nullptr);
        if (!command || !obj_is_type(command.get(), "obj-cmdrsp"))
            return;
        std::string received = incoming.takeScratch();
        CommandOutcome outcome;
        std::vector<AnswerFile> memoryFiles;
        answer.reset(CommandHandler(*h.state).answer(
            command.get(), received.empty() ? h.scratch : received, outcome, memoryFiles));
        std::error_code ignored;
        if (!received.empty())
            fs::remove_all(received, ignored);
    } else if (incoming.failureResult() != 0) {
        answer.reset(CommandHandler::errorAnswer(incoming.failureResult(), incoming.failureText()));
    }
    if (answer)
        if (const xml_ptr out{xml_from_obj(answer.get(), msg)})
            xml_write(nullptr, discard, out.get(), true, msg);
}

} // namespace

// Preview images and thumbnails draw text, as in the server, on the offscreen platform.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startGuiApplication(argc, argv);
    harness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Harness& h = harness();
    const int32_t session = h.state->sessions.open(kClientId, kCredential, h.userHash);
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends) != 0)
        std::abort();
    {
        IncomingCommand incoming(*h.state, ends[0], "fuzz");
        answerAndWrite(h, incoming, receive(incoming, ends[1], withSession(data, size, session)));
    }
    ::close(ends[1]);
    h.state->sessions.close(session);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(h.scratch, ec))
        fs::remove_all(entry.path(), ec);
    fs::remove_all(h.userDir, ec);
    fs::copy(h.pristine, h.userDir, fs::copy_options::recursive, ec);
    return 0;
}
