// Answers one command of the designer's protocol: takes the obj-cmdrsp read from a
// connection and makes the obj-cmdrsp to send back (cmdtype cmd-rsp, iscmd false, the
// result code, the error text and the answer object). Every command but login, noop and
// getuser must name a live session opened with the same client id and credential.
#pragma once

#include "server/CoverStore.h"
#include "server/FaxdConfig.h"
#include "server/ServerLists.h"
#include "server/SessionTable.h"
#include "server/UserStore.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct obj_t;

// Everything the commands of one server share.
struct FaxdState {
    FaxdConfig config;
    UserStore users;
    SessionTable sessions;
    CoverStore covers;
    ServerLists lists;
    // What the parses of all incomplete commands hold, in bytes.
    std::atomic<std::size_t> pendingBytes{0};

    explicit FaxdState(FaxdConfig cfg);

    // The user a command speaks for: its session is live and was opened by clientId with
    // credential, and the user is still there with the password of the login. A session
    // whose user was removed or given another password since is closed.
    std::optional<FaxdUser> sessionUser(int32_t sessionId, const std::string& clientId,
                                        const std::string& credential);
};

// What the log line of a command says.
struct CommandOutcome {
    std::string clientId;
    std::string command;
    int result = 0;
};

// A file an answer names whose content is held in memory, not on disk: the path the
// answer gives it, and its bytes.
struct AnswerFile {
    std::string path;
    std::string bytes;
};

class CommandHandler {
public:
    explicit CommandHandler(FaxdState& state) : m_state(state) {}

    // The answer to command (which stays the caller's). scratchDir holds the files that
    // came with the command and receives the files the answer carries; those the answer
    // holds in memory are added to memoryFiles.
    obj_t* answer(obj_t* command, const std::string& scratchDir, CommandOutcome& outcome,
                  std::vector<AnswerFile>& memoryFiles);

    // An answer carrying only a result and text, for commands that could not be read.
    static obj_t* errorAnswer(int result, const std::string& text);

private:
    struct Reply;
    Reply login(obj_t* request);
    Reply getUser(obj_t* request);
    Reply resourceList(obj_t* request, const std::string& clientId);
    Reply coverTags();
    Reply putCover(obj_t* request, const std::string& clientId, bool admin,
                   const std::string& scratchDir);
    Reply getCover(obj_t* request, const std::string& clientId, bool withImages,
                   const std::string& scratchDir);
    Reply deleteCover(obj_t* request, const std::string& clientId, bool admin);
    Reply image(obj_t* request, const std::string& scratchDir);

    FaxdState& m_state;
};
