#include "server/IncomingCommand.h"

#include "client/obj.h"
#include "client/obj_ptr.h"
#include "client/result.h"
#include "server/CommandHandler.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A noop as the designer sends it is some 270 bytes; anything much larger is no plain
// noop and its conversion is left to a worker.
constexpr std::size_t smallNoopBytes = 2048;

// The text of the root's field of that name, as an element or an attribute; "" if absent.
const char* rootField(const xml_node* root, const char* name) {
    // Child elements are searched first, so an element wins over an attribute of the same name.
    for (const xml_node* child = root->child; child; child = child->next)
        if (obj_name_plain(child->name, name))
            return child->text;
    const char* value = xml_attr_value(root, name);
    return value ? value : "";
}

} // namespace

IncomingCommand::IncomingCommand(FaxdState& state, int fd, std::string address)
    : m_state(state), m_fd(fd), m_address(std::move(address)), m_accepted(Clock::now()),
      m_lastActivity(m_accepted) {
    char msg[XML_MSG_SIZE];
    // The parser keeps this pointer for its callback, so the object must stay at its address. If
    // creation fails, the reason is stored and readAvailable() reports Failed at its first call.
    m_push = xml_push_new(makeScratch, this, msg);
    if (!m_push)
        fail(RESULT_SERVER_ERROR, msg);
}

IncomingCommand::~IncomingCommand() {
    m_state.pendingBytes -= m_charged;
    xml_push_free(m_push);
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_scratch, ignored);
    }
}

IncomingCommand::State IncomingCommand::fail(int result, std::string text) {
    m_failureResult = result;
    m_failureText = std::move(text);
    return State::Failed;
}

IncomingCommand::State IncomingCommand::readAvailable(char* buffer, std::size_t size, int pieces) {
    if (!m_push)
        return State::Failed;
    for (int piece = 0; piece < pieces; ++piece) {
        ssize_t got = ::recv(m_fd, buffer, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return State::Reading;
        if (got < 0)
            return fail(0, std::string("receive failed: ") + std::strerror(errno));
        m_lastActivity = Clock::now();
        char msg[XML_MSG_SIZE] = "";
        if (got == 0) {
            if (!m_gotByte)
                return fail(0, "closed without a command");
            if (xml_push_end(m_push, msg) == 0)
                return State::Complete;
            return fail(RESULT_INVALID_DATA, msg);
        }
        m_gotByte = true;
        if (std::size_t(got) > m_state.config.sizeCap - m_received)
            return fail(RESULT_SIZE_LIMIT_EXCEEDED, "command is larger than the server accepts");
        m_received += std::size_t(got);
        int parsed = xml_push_feed(m_push, buffer, std::size_t(got), msg);
        if (parsed < 0)
            return m_refusedFile ? fail(RESULT_PERMISSION_DENIED, "Not logged in")
                                 : fail(RESULT_INVALID_DATA, msg);
        if (charge() == State::Failed)
            return State::Failed;
        if (parsed == 0)
            return State::Complete;
    }
    return State::Reading;
}

IncomingCommand::State IncomingCommand::charge() {
    const std::size_t held = xml_push_held(m_push);
    m_state.pendingBytes += held - m_charged; // the parse only ever grows
    m_charged = held;
    // A small command is always taken, so that no client holding much keeps the rest out.
    if (held <= unauthenticatedBytes)
        return State::Reading;
    if (!m_authenticated && !authenticated()) {
        // A command naming a session that is not (or no longer) live is refused as its
        // worker would refuse it; any other is no login, noop or user lookup.
        const xml_node* root = xml_push_root(m_push);
        if (root && *rootField(root, "sessionid"))
            return fail(RESULT_PERMISSION_DENIED, "Not logged in");
        return fail(RESULT_SIZE_LIMIT_EXCEEDED,
                    "command holds more than " + std::to_string(unauthenticatedBytes) +
                        " bytes of elements before its sender has logged in");
    }
    m_authenticated = true;
    if (m_state.pendingBytes > m_state.config.pendingMemoryCap)
        return fail(RESULT_SERVER_BUSY,
                    "Server is busy: the commands being received hold all the memory it "
                    "gives them");
    return State::Reading;
}

// Both limits count from acceptance, not from the last byte, so a trickle of data buys no extra
// time. With a 30 s time-out, a silent client is overdue after 10 s, one that has sent something
// after 30 s.
bool IncomingCommand::overdue(Clock::time_point now) const {
    if (!m_gotByte && now - m_accepted > std::chrono::seconds(firstByteSeconds))
        return true;
    return now - m_accepted > std::chrono::seconds(m_state.config.readTimeoutSeconds);
}

bool IncomingCommand::isSmallNoop() const {
    const xml_node* root = xml_push_root(m_push);
    if (!root || m_received > smallNoopBytes || !m_scratch.empty())
        return false;
    // One cmdtype, as an element or an attribute, that names the noop.
    int types = xml_attr_value(root, "cmdtype") ? 1 : 0;
    for (const xml_node* child = root->child; child; child = child->next)
        types += obj_name_plain(child->name, "cmdtype");
    return types == 1 && obj_name_plain(rootField(root, "cmdtype"), "cmd-noop");
}

xml_node* IncomingCommand::takeTree() {
    return xml_push_take(m_push);
}

std::string IncomingCommand::takeScratch() {
    return std::exchange(m_scratch, std::string());
}

int IncomingCommand::takeFd() {
    // The -1 left behind keeps the destructor from closing a socket that now belongs to the
    // caller.
    return std::exchange(m_fd, -1);
}

// Only a command of a live session may bring files, and its credentials come before its
// request object: what has arrived when the first file starts says who sends it.
bool IncomingCommand::authenticated() const {
    const xml_node* root = xml_push_root(m_push);
    if (!root)
        return false;
    obj_ptr fields(obj_create("obj-cmdrsp"));
    if (!fields || obj_set_text(fields.get(), "sessionid", rootField(root, "sessionid")) != 0)
        return false;
    return m_state
        .sessionUser(obj_get_long(fields.get(), "sessionid"), rootField(root, "clientid"),
                     rootField(root, "passwd"))
        .has_value();
}

const char* IncomingCommand::makeScratch(void* data, char* msg) {
    auto& self = *static_cast<IncomingCommand*>(data);
    if (!self.authenticated()) {
        self.m_refusedFile = true;
        std::snprintf(msg, XML_MSG_SIZE, "Not logged in");
        return nullptr;
    }
    static std::atomic<unsigned> serial{0};
    // Process id and counter make the name unique among running connections, as in "r4321-7".
    std::string path = self.m_state.config.dataDir + "/tmp/r" + std::to_string(::getpid()) + "-" +
                       std::to_string(++serial);
    if (::mkdir(path.c_str(), 0700) != 0) {
        std::snprintf(msg, XML_MSG_SIZE, "cannot make a folder for received files: %s",
                      std::strerror(errno));
        return nullptr;
    }
    // Set only once mkdir has succeeded, so the destructor never deletes a folder this object
    // didn't make. The returned pointer refers to m_scratch's own text and is valid only while
    // that stays unchanged.
    self.m_scratch = path;
    return self.m_scratch.c_str();
}
