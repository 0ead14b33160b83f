#include "server/CommandHandler.h"

#include "client/enums.h"
#include "client/obj_ptr.h"
#include "client/objpaths.h"
#include "client/result.h"
#include "server/CredentialHash.h"
#include "server/PreviewImaging.h"

#include <filesystem>
#include <strings.h>

namespace {

const char* textOf(const obj_t* obj, const char* field) {
    const char* text = obj ? obj_get_str(obj, field) : nullptr;
    return text ? text : "";
}

// The cover page name a request object names (obj-resource rname).
std::string requestedName(obj_t* request) {
    return obj_is_type(request, "obj-resource") ? textOf(request, "rname") : "";
}

// Builds a list front to back; remembering the last node keeps each append one step.
class ListBuilder {
public:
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
    obj_t* head() const { return m_head; }

private:
    obj_t* m_head = nullptr;
    obj_t* m_last = nullptr;
};

} // namespace

FaxdState::FaxdState(FaxdConfig cfg)
    : config(std::move(cfg)), users(config.dataDir + "/users"), covers(config.dataDir + "/covers") {
    sessions.setIdleLimit(std::chrono::seconds(config.sessionIdleSeconds));
    covers.setImageLimits(config.pageImages);
    covers.setUserLimits(config.userLimits);
}

std::optional<FaxdUser> FaxdState::sessionUser(int32_t sessionId, const std::string& clientId,
                                               const std::string& credential) {
    std::optional<std::string> hashAtLogin = sessions.check(sessionId, clientId, credential);
    if (!hashAtLogin)
        return std::nullopt;
    std::optional<FaxdUser> user = users.find(clientId);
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

    static Reply ok(obj_t* object = nullptr) { return {RESULT_OK, {}, obj_ptr(object)}; }
    static Reply error(int result, std::string text) { return {result, std::move(text), nullptr}; }
};

obj_t* CommandHandler::errorAnswer(int result, const std::string& text) {
    obj_t* answer = obj_create("obj-cmdrsp");
    if (!answer)
        return nullptr;
    obj_set_enum(answer, "cmdtype", CMD_RSP);
    obj_set_bool(answer, "iscmd", 0);
    obj_set_word(answer, "result", result);
    std::string cut = text.substr(0, OBJ_TEXT_MAX);
    obj_set_str(answer, "errmsg", cut.c_str());
    return answer;
}

obj_t* CommandHandler::answer(obj_t* command, const std::string& scratchDir,
                              CommandOutcome& outcome) {
    int32_t type = obj_get_enum(command, "cmdtype");
    outcome.command = enum_name(type);
    outcome.clientId = textOf(command, "clientid");
    obj_t* request = obj_get_ref(command, "objptr");

    Reply reply;
    if (type == CMD_LOGIN) {
        reply = login(request);
        if (request)
            outcome.clientId = textOf(request, "clientid");
    } else if (type == CMD_NOOP) {
        reply = Reply::ok();
    } else if (type == CMD_GETUSER) {
        reply = getUser(request);
    } else if (std::optional<FaxdUser> user = m_state.sessionUser(
                   obj_get_long(command, "sessionid"), outcome.clientId, textOf(command, "passwd"));
               !user) {
        reply = Reply::error(RESULT_PERMISSION_DENIED, "Not logged in");
    } else {
        bool admin = user->admin ||
                     strcasecmp(user->clientId.c_str(), m_state.config.adminAccount.c_str()) == 0;
        const std::string& owner = user->clientId;
        switch (type) {
        case CMD_LOGOUT:
            m_state.sessions.close(obj_get_long(command, "sessionid"));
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

    obj_t* answer = errorAnswer(reply.result, reply.text);
    if (!answer)
        return nullptr;
    obj_set_long(answer, "sessionid", obj_get_long(command, "sessionid"));
    obj_set_word(answer, "reference", obj_get_word(command, "reference"));
    obj_set_ref(answer, "objptr", reply.object.release());
    outcome.result = reply.result;
    return answer;
}

CommandHandler::Reply CommandHandler::login(obj_t* request) {
    if (!obj_is_type(request, "obj-reqcd"))
        return Reply::error(RESULT_INVALID_OBJECT, "Invalid object");
    std::optional<FaxdUser> user = m_state.users.find(textOf(request, "clientid"));
    if (!user)
        return Reply::error(RESULT_INVALID_USER, "Invalid user");
    const std::string credential = textOf(request, "passwd");
    if (!credentialMatches(user->hash, credential))
        return Reply::error(RESULT_INVALID_PASSWORD, "Invalid password");

    obj_t* answer = obj_create("obj-reqcd");
    if (!answer)
        return Reply::error(RESULT_NO_MEMORY, "No memory");
    const FaxdConfig& config = m_state.config;
    obj_set_str(answer, "clientid", user->clientId.c_str());
    obj_set_long(answer, "sessionid",
                 m_state.sessions.open(user->clientId, credential, user->hash));
    obj_set_word(answer, "majver", config.majorVersion);
    obj_set_word(answer, "minver", config.minorVersion);
    obj_set_str(answer, "relver", config.releaseVersion.c_str());
    obj_set_word(answer, "prodcode", 1);
    bool admin =
        user->admin || strcasecmp(user->clientId.c_str(), config.adminAccount.c_str()) == 0;
    obj_set_enum(answer, "usrmode", admin ? USR_ADMIN : USR_REG);
    obj_set_word(answer, "maxfiles", 100);
    obj_set_word(answer, "maxdests", 100);
    obj_set_word(answer, "servport", config.listenPort);
    return Reply::ok(answer);
}

CommandHandler::Reply CommandHandler::getUser(obj_t* request) {
    std::optional<FaxdUser> user = m_state.users.find(textOf(request, "clientid"));
    if (!user)
        return Reply::error(RESULT_INVALID_USER, "Invalid user");
    obj_t* record = obj_create("obj-user");
    if (!record)
        return Reply::error(RESULT_NO_MEMORY, "No memory");
    obj_set_str(record, "clientid", user->clientId.c_str());
    // The client only asks whether there is a password; the hash itself never leaves.
    obj_set_str(record, "passwd", user->hash.empty() ? "" : "*");
    return Reply::ok(record);
}

CommandHandler::Reply CommandHandler::resourceList(obj_t* request, const std::string& clientId) {
    if (!obj_is_type(request, "obj-reqlst"))
        return Reply::error(RESULT_INVALID_OBJECT, "Invalid object");
    obj_t* answer = obj_create("obj-reqlst");
    if (!answer)
        return Reply::error(RESULT_NO_MEMORY, "No memory");
    int32_t listType = obj_get_enum(request, "listtype");
    obj_set_enum(answer, "listtype", listType);
    ListBuilder list;
    auto addResource = [&](const std::string& name, const std::string& desc, int type) {
        obj_t* resource = obj_create("obj-resource");
        obj_set_str(resource, "rname", name.substr(0, OBJ_NAME_MAX).c_str());
        obj_set_str(resource, "rdesc", desc.substr(0, OBJ_TEXT_MAX).c_str());
        if (type >= 0)
            obj_set_word(resource, "rtype", type);
        list.append(resource);
    };
    if (listType == LST_COVERS) {
        for (const CoverListing& page : m_state.covers.list(clientId))
            addResource(page.name, page.description, page.system ? 0 : 1);
    } else if (listType == LST_PCLFONTS) {
        for (const ServerFont& font : m_state.lists.fonts)
            addResource(font.name, font.description, -1);
    }
    obj_set_ref(answer, "listptr", list.head());
    return Reply::ok(answer);
}

CommandHandler::Reply CommandHandler::coverTags() {
    obj_t* answer = obj_create("obj-reqlst");
    if (!answer)
        return Reply::error(RESULT_NO_MEMORY, "No memory");
    ListBuilder list;
    for (const ServerTag& tag : m_state.lists.tags) {
        obj_t* entry = obj_create("obj-ctag");
        obj_set_str(entry, "tagname", tag.name.substr(0, OBJ_NAME_MAX).c_str());
        obj_set_str(entry, "tagdata", tag.data.substr(0, OBJ_TEXT_MAX).c_str());
        obj_set_enum(entry, "tagtype", tag.type);
        list.append(entry);
    }
    obj_set_ref(answer, "listptr", list.head());
    return Reply::ok(answer);
}

CommandHandler::Reply CommandHandler::putCover(obj_t* request, const std::string& clientId,
                                               bool admin, const std::string& scratchDir) {
    if (!obj_is_type(request, "obj-cvrinfo"))
        return Reply::error(RESULT_INVALID_OBJECT, "Invalid object");
    std::string name = textOf(request, "cvrname");
    // The administrator's pages of a system page's name replace that system page.
    bool system = admin && m_state.covers.hasSystemPage(name);
    std::string error;
    if (int result = RESULT_OK;
        !m_state.covers.put(clientId, request, scratchDir, system, error, result))
        return Reply::error(result, error);
    return Reply::ok();
}

CommandHandler::Reply CommandHandler::getCover(obj_t* request, const std::string& clientId,
                                               bool withImages, const std::string& scratchDir) {
    std::string error;
    std::string name = requestedName(request);
    obj_t* cover = withImages ? m_state.covers.get(clientId, name, scratchDir, error)
                              : m_state.covers.info(clientId, name, scratchDir, error);
    if (!cover)
        return Reply::error(RESULT_COMMAND_FAILED, error);
    obj_ptr owned(cover);
    // The answer carries every file in base64: bounded before it is built, to what a put
    // may bring.
    const std::size_t most = m_state.config.sizeCap / 4 * 3;
    std::size_t bytes = 0;
    objpaths_walk(cover, [&](obj_t*, const char*, const std::string& path, const std::string&) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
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

CommandHandler::Reply CommandHandler::deleteCover(obj_t* request, const std::string& clientId,
                                                  bool admin) {
    std::string name = requestedName(request);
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
    case CoverStore::RemoveResult::Failed:
        break;
    }
    return Reply::error(RESULT_COMMAND_FAILED, error);
}

CommandHandler::Reply CommandHandler::image(obj_t* request, const std::string& scratchDir) {
    std::string error;
    std::string path = renderPreviewImage(request, scratchDir, m_state.config.pageImages, error);
    if (path.empty())
        return Reply::error(RESULT_COMMAND_FAILED, error);
    obj_t* file = obj_create("obj-file");
    if (!file)
        return Reply::error(RESULT_NO_MEMORY, "No memory");
    obj_set_str(file, "pathname", path.c_str());
    obj_set_str(file, "filetype", "tif");
    return Reply::ok(file);
}
