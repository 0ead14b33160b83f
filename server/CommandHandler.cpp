/*
 * Checks who sends a command, runs it against the shared stores and wraps the outcome into an
 * answer object. answer() picks a private method by command type; each returns a Reply with a
 * result code, a text, an optional object and files held in memory, and answer() alone turns that
 * into what goes back. Login opens the session that later commands are checked against through
 * sessionUser(). Object ownership passes from the method to the Reply and from there to the
 * answer, so an early return frees what was built.
 */
#include "server/CommandHandler.h"

#include "client/enums.h"
#include "client/obj_ptr.h"
#include "client/objpaths.h"
#include "client/req_objects.h"
#include "client/result.h"
#include "model/render/CoverRecord.h"
#include "server/CredentialHash.h"
#include "server/PreviewImaging.h"

#include <filesystem>
#include <strings.h>

namespace {

std::string textOf(const char* text) {
    return text ? text : "";
}

// Builds a list front to back; remembering the last node keeps each append one step.
class ListBuilder {
public:
    // Takes over element. One that gets no node is freed and left out, so the list comes out
    // shorter and the command still succeeds.
    void append(obj_t* element) {
        obj_t* node = lst_node(element);
        if (!node) {
            obj_free(element);
            return;
        }
        if (m_last)
            lst_append(m_last, node);
        else
            m_head = node;
        m_last = node;
    }
    // Null when nothing was appended. The builder frees nothing itself, so the chain has to be
    // handed on, here to req_set_list().
    obj_t* head() const { return m_head; }

private:
    obj_t* m_head = nullptr;
    obj_t* m_last = nullptr;
};

} // namespace

// The stores take their paths from config, not cfg, which has been moved from by then. This relies
// on config being declared before users and covers in FaxdState, since members are initialised in
// declaration order.
FaxdState::FaxdState(FaxdConfig cfg)
    : config(std::move(cfg)), users(config.dataDir + "/users"), covers(config.dataDir + "/covers") {
    sessions.setIdleLimit(std::chrono::seconds(config.sessionIdleSeconds));
    covers.setImageLimits(config.pageImages);
    covers.setUserLimits(config.userLimits);
}

std::optional<FaxdUser> FaxdState::sessionUser(int32_t sessionId, const std::string& clientId,
                                               const std::string& credential) {
    // Yields the password hash that login() stored with the session, or nothing when the session
    // does not match.
    std::optional<std::string> hashAtLogin = sessions.check(sessionId, clientId, credential);
    if (!hashAtLogin)
        return std::nullopt;
    std::optional<FaxdUser> user = users.find(clientId);
    // Comparing the two stored hashes notices a changed password without hashing the credential
    // again for each command.
    if (user && user->hash == *hashAtLogin)
        return user;
    sessions.close(sessionId);
    return std::nullopt;
}

// The outcome of one command before it is wrapped into the answer command.
struct CommandHandler::Reply {
    int result = RESULT_OK;
    std::string text;
    obj_ptr object; // goes into the answer's objptr
    std::vector<AnswerFile> memoryFiles;

    // Takes ownership of object; the default null makes a plain success without an answer object.
    static Reply ok(obj_t* object = nullptr) { return {RESULT_OK, {}, obj_ptr(object), {}}; }
    static Reply error(int result, std::string text) {
        return {result, std::move(text), nullptr, {}};
    }
};

// Also the base of successful answers: answer() calls it with RESULT_OK and an empty text.
obj_t* CommandHandler::errorAnswer(int result, const std::string& text) {
    return req_new_answer(result, text);
}

obj_t* CommandHandler::answer(obj_t* command, const std::string& scratchDir,
                              CommandOutcome& outcome, std::vector<AnswerFile>& memoryFiles) {
    const req_command header = req_read_command(command);
    const int32_t type = header.type;
    // Filled in before anything can be refused, so that the log names the command and client of a
    // failed one too.
    outcome.command = enum_name(type);
    outcome.clientId = textOf(header.clientid);
    obj_t* request = header.request;

    Reply reply;
    // The first three branches need no session. The user lookup sits in the condition of the
    // fourth, so it runs only for the other types, and its result stays in scope for the final
    // else.
    if (type == CMD_LOGIN) {
        reply = login(request);
        // The log then shows the client id that is trying to log in, from the request, in place of
        // the one in the command header.
        if (request)
            outcome.clientId = textOf(req_client_id(request));
    } else if (type == CMD_NOOP) {
        reply = Reply::ok();
    } else if (type == CMD_GETUSER) {
        reply = getUser(request);
    } else if (std::optional<FaxdUser> user =
                   m_state.sessionUser(header.sessionid, outcome.clientId, textOf(header.passwd));
               !user) {
        reply = Reply::error(RESULT_PERMISSION_DENIED, "Not logged in");
    } else {
        // Either the user's own flag or the configured account name, compared without regard to
        // case, makes an administrator. login() applies the same rule to the grant, so a change
        // here belongs there too.
        bool admin = user->admin ||
                     strcasecmp(user->clientId.c_str(), m_state.config.adminAccount.c_str()) == 0;
        // Stores are addressed by the id from the user record, not by the text the command
        // carried.
        const std::string& owner = user->clientId;
        switch (type) {
        case CMD_LOGOUT:
            m_state.sessions.close(header.sessionid);
            reply = Reply::ok();
            break;
        case CMD_RESLIST:
            reply = resourceList(request, owner);
            break;
        case CMD_CVRTAGS:
            reply = coverTags();
            break;
        case CMD_PUTCVR:
            reply = putCover(request, owner, admin, scratchDir);
            break;
        // Both read the same page; the flag selects whether its images travel with it.
        case CMD_GETCVR:
        case CMD_CVRINFO:
            reply = getCover(request, owner, type == CMD_GETCVR, scratchDir);
            break;
        case CMD_DELCVR:
            reply = deleteCover(request, owner, admin);
            break;
        case CMD_IMAGE:
            reply = image(request, scratchDir);
            break;
        default:
            reply = Reply::error(RESULT_INVALID_COMMAND, "Invalid command " + outcome.command);
            break;
        }
    }

    // If this fails, reply still owns its object and frees it on return, and neither
    // outcome.result nor memoryFiles is touched.
    obj_t* answer = errorAnswer(reply.result, reply.text);
    if (!answer)
        return nullptr;
    // release() hands the object to the answer; keeping it in reply as well would free it twice.
    req_address_answer(answer, command, reply.object.release());
    outcome.result = reply.result;
    for (AnswerFile& file : reply.memoryFiles)
        memoryFiles.push_back(std::move(file));
    return answer;
}

// Checks the object type, the user and the password in that order, each with its own result code,
// and opens a session only after all three have passed.
CommandHandler::Reply CommandHandler::login(obj_t* request) {
    if (!obj_is_type(request, "obj-reqcd"))
        return Reply::error(RESULT_INVALID_OBJECT, "Invalid object");
    std::optional<FaxdUser> user = m_state.users.find(textOf(req_client_id(request)));
    if (!user)
        return Reply::error(RESULT_INVALID_USER, "Invalid user");
    const std::string credential = textOf(req_credential(request));
    if (!credentialMatches(user->hash, credential))
        return Reply::error(RESULT_INVALID_PASSWORD, "Invalid password");

    const FaxdConfig& config = m_state.config;
    req_login_grant grant;
    grant.clientid = user->clientId;
    grant.majver = config.majorVersion;
    grant.minver = config.minorVersion;
    grant.relver = config.releaseVersion;
    grant.prodcode = 1;
    grant.admin =
        user->admin || strcasecmp(user->clientId.c_str(), config.adminAccount.c_str()) == 0;
    grant.maxfiles = 100;
    grant.maxdests = 100;
    grant.servport = config.listenPort;
    // The session keeps the hash as it is now, which sessionUser() later compares with the user's
    // current one.
    grant.sessionid = m_state.sessions.open(user->clientId, credential, user->hash);
    obj_t* answer = req_new_login_grant(grant);
    if (!answer) {
        // The client will never learn this session id, so the session is closed at once and does
        // not linger until the idle limit.
        m_state.sessions.close(grant.sessionid);
        return Reply::error(RESULT_NO_MEMORY, "No memory");
    }
    return Reply::ok(answer);
}

CommandHandler::Reply CommandHandler::getUser(obj_t* request) {
    std::optional<FaxdUser> user = m_state.users.find(textOf(req_client_id(request)));
    if (!user)
        return Reply::error(RESULT_INVALID_USER, "Invalid user");
    // The second argument says only whether a hash is stored; the hash itself stays here.
    obj_t* record = req_new_user(user->clientId, !user->hash.empty());
    if (!record)
        return Reply::error(RESULT_NO_MEMORY, "No memory");
    return Reply::ok(record);
}

// A list type other than covers and PCL fonts is no error: the answer is RESULT_OK with an empty
// list.
CommandHandler::Reply CommandHandler::resourceList(obj_t* request, const std::string& clientId) {
    if (!obj_is_type(request, "obj-reqlst"))
        return Reply::error(RESULT_INVALID_OBJECT, "Invalid object");
    const int32_t listType = req_list_type(request);
    obj_t* answer = req_new_list(listType);
    if (!answer)
        return Reply::error(RESULT_NO_MEMORY, "No memory");
    ListBuilder list;
    if (listType == LST_COVERS) {
        // System pages come first, then the user's own, each group sorted by name. A name present
        // in both is listed twice, told apart by the last value: 0 for system, 1 for own.
        for (const CoverListing& page : m_state.covers.list(clientId))
            list.append(req_new_resource(page.name, page.description, page.system ? 0 : 1));
    } else if (listType == LST_PCLFONTS) {
        for (const ServerFont& font : m_state.lists.fonts)
            list.append(req_new_resource(font.name, font.description, OBJ_UNSET));
    }
    req_set_list(answer, list.head());
    return Reply::ok(answer);
}

CommandHandler::Reply CommandHandler::coverTags() {
    // No list type applies to tags, so it is left unset.
    obj_t* answer = req_new_list(OBJ_UNSET);
    if (!answer)
        return Reply::error(RESULT_NO_MEMORY, "No memory");
    ListBuilder list;
    for (const ServerTag& tag : m_state.lists.tags)
        list.append(req_new_tag(tag.name, tag.data, tag.type));
    req_set_list(answer, list.head());
    return Reply::ok(answer);
}

// Storing moves the received files out of scratchDir and rewrites the paths inside request, so
// neither can be used again as it was.
CommandHandler::Reply CommandHandler::putCover(obj_t* request, const std::string& clientId,
                                               bool admin, const std::string& scratchDir) {
    if (!obj_is_type(request, "obj-cvrinfo"))
        return Reply::error(RESULT_INVALID_OBJECT, "Invalid object");
    std::string name = textOf(coverRecordRawName(request));
    // The administrator's pages of a system page's name replace that system page.
    bool system = admin && m_state.covers.hasSystemPage(name);
    std::string error;
    // put() sets result itself on failure: RESULT_SIZE_LIMIT_EXCEEDED when the user's page or byte
    // limit is passed, RESULT_COMMAND_FAILED otherwise.
    if (int result = RESULT_OK;
        !m_state.covers.put(clientId, request, scratchDir, system, error, result))
        return Reply::error(result, error);
    return Reply::ok();
}

CommandHandler::Reply CommandHandler::getCover(obj_t* request, const std::string& clientId,
                                               bool withImages, const std::string& scratchDir) {
    std::string error;
    std::string name = textOf(req_resource_name(request));
    // get() links the images into scratchDir and points the page at those links. info() drops the
    // bitmaps and adds a thumbnail.
    obj_t* cover = withImages ? m_state.covers.get(clientId, name, scratchDir, error)
                              : m_state.covers.info(clientId, name, scratchDir, error);
    if (!cover)
        return Reply::error(RESULT_COMMAND_FAILED, error);
    // From here on the refusal for size frees the page as well.
    obj_ptr owned(cover);
    // The answer carries every file in base64: bounded before it is built, to what a put
    // may bring.
    const std::size_t most = m_state.config.sizeCap / 4 * 3;
    // Base64 turns 3 bytes into 4 characters, hence the three quarters: a sizeCap of 4000 allows
    // 3000 bytes of files. Dividing first keeps the product from overflowing.
    std::size_t bytes = 0;
    objpaths_walk(cover, [&](obj_t*, const char*, const std::string& path, const std::string&) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        // A file whose size cannot be read counts as 0, and the walk goes on to the next.
        bytes += ec ? 0 : std::size_t(size);
        return true;
    });
    if (bytes > most)
        return Reply::error(RESULT_SIZE_LIMIT_EXCEEDED,
                            "Cover page " + name + " is too large to send: its images hold " +
                                std::to_string(bytes) + " bytes, more than the " +
                                std::to_string(most) + " bytes an answer may carry");
    return Reply::ok(owned.release());
}

// A user's own page is looked for first, so deleting a name that exists in both places removes the
// own page and leaves the system page to show through again.
CommandHandler::Reply CommandHandler::deleteCover(obj_t* request, const std::string& clientId,
                                                  bool admin) {
    std::string name = textOf(req_resource_name(request));
    std::string error;
    switch (m_state.covers.remove(clientId, name, admin, error)) {
    case CoverStore::RemoveResult::Removed:
        return Reply::ok();
    case CoverStore::RemoveResult::NotFound:
        return Reply::error(RESULT_COMMAND_FAILED, "Cover page " + name + " does not exist");
    case CoverStore::RemoveResult::SystemPage:
        return Reply::error(RESULT_PERMISSION_DENIED,
                            "System cover page " + name +
                                " can only be deleted by the administrator");
    // Leaves the switch for the return below, the one case where the text comes from the store.
    case CoverStore::RemoveResult::Failed:
        break;
    }
    return Reply::error(RESULT_COMMAND_FAILED, error);
}

CommandHandler::Reply CommandHandler::image(obj_t* request, const std::string& scratchDir) {
    std::string error;
    // The path only names the preview inside the answer; its bytes are rendered into memory and
    // not written to scratchDir here.
    AnswerFile preview{scratchDir + "/preview.tif", {}};
    if (!renderPreviewImage(request, scratchDir, m_state.config.pageImages, preview.bytes, error))
        return Reply::error(RESULT_COMMAND_FAILED, error);
    // The object and the AnswerFile must carry the same path, as that is what ties the bytes to
    // the name. The path is read here, before preview is moved into the reply.
    obj_t* file = req_new_file(preview.path, "tif");
    if (!file)
        return Reply::error(RESULT_NO_MEMORY, "No memory");
    Reply reply = Reply::ok(file);
    reply.memoryFiles.push_back(std::move(preview));
    return reply;
}
