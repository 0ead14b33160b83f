#include "client/cmd_wire.h"

#include "client/cmd.h"
#include "client/cmd_save.h"
#include "client/conn.h"
#include "client/obj_ptr.h"
#include "client/out.h"
#include "client/path.h"
#include "client/result.h"
#include "client/result_obj.h"
#include "client/sys.h"
#include "client/tcp.h"
#include "client/xml_obj.h"
#include "client/xml_parse.h"
#include "client/xml_write.h"
#include "platform/DirectoryEntries.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kAnyAddress = "0.0.0.0";

TcpPort* port(obj_t* conn) {
    return static_cast<TcpPort*>(obj_get_data(conn, "portdata"));
}

int socketWriter(void* sink, const char* bytes, std::size_t len, char* msg) {
    return out_write(static_cast<OutConn*>(sink), bytes, len, msg);
}

std::atomic<int> answerLimit{CMD_ANSWER_LIMIT};

// The answer's socket, remembering whether the server closed it before the end, and when
// the whole answer must have arrived.
struct AnswerSource {
    int sock;
    bool ended;
    std::chrono::steady_clock::time_point deadline;
};

int socketReader(void* source, char* buf, std::size_t size, char* msg) {
    auto* src = static_cast<AnswerSource*>(source);
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(
                          src->deadline - std::chrono::steady_clock::now())
                          .count();
    // Each read waits on its own; near the deadline only as long as the answer has left.
    if (left < tcp_recv_wait()) {
        const int ready = left > 0 ? tcp_ready(src->sock, int(left), msg) : 0;
        if (ready == 0)
            std::snprintf(msg, TCP_MSG_SIZE, "Answer not complete within %d seconds",
                          answerLimit.load());
        if (ready <= 0)
            return -1;
    }
    const int n = tcp_recv(src->sock, buf, size, msg);
    if (n == 0)
        src->ended = true;
    return n;
}

void closeAnswerSocket(TcpPort* p) {
    char ignored[TCP_MSG_SIZE];
    if (p->sock >= 0)
        tcp_close_read(p->sock, ignored);
    p->sock = -1;
}

// Received files are first stored in a private directory beside the work directory's
// files and moved in only once the whole answer has been read and converted, so a broken
// answer leaves nothing behind. Most answers carry no file: the directory is made only
// when the parser meets the first one. Without a work directory no file is received: the
// current directory would take the server's names over the user's own files.
class Staging {
public:
    explicit Staging(const char* workdir) : m_workdir(workdir ? workdir : "") {}
    ~Staging() { discard(); }

    // Makes sure the work directory exists; a message when it cannot be had.
    bool prepare(char* msg) {
        if (m_workdir.empty())
            return true; // refused at the first file, so that answers without one still work
        // It is usually there already: one stat instead of a mkdir for each component.
        struct stat st;
        if (stat(m_workdir.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return true;
        if (path_make_dirs(m_workdir.c_str()) != 0) {
            std::snprintf(msg, TCP_MSG_SIZE, "Cannot create directory %s: %s", m_workdir.c_str(),
                          sys_error_text());
            return false;
        }
        return true;
    }

    // The parser's directory maker (xml_dir_maker) over a Staging.
    static const char* make(void* staging, char* msg) {
        return static_cast<Staging*>(staging)->create(msg);
    }

    // Why the staging directory could not be made, once that happened, or null.
    const char* failure() const { return m_failure[0] ? m_failure : nullptr; }

    // Moves every received file of the tree into the work directory and points its node
    // there.
    bool commit(xml_node* tree, char* msg) {
        for (xml_node* node = tree; node; node = node->next) {
            if (node->kind == XML_FILE && !moveIn(node, msg))
                return false;
            if (!commit(node->child, msg))
                return false;
        }
        return true;
    }

    // Removes the files already moved in, for an answer that failed after all.
    void rollback() {
        for (const std::string& path : m_moved)
            unlink(path.c_str());
        m_moved.clear();
    }

private:
    bool moveIn(xml_node* node, char* msg) {
        const char* base = path_base(node->text);
        std::string target = m_workdir + "/" + base;
        if (target.size() > XML_TEXT_MAX) {
            std::snprintf(msg, TCP_MSG_SIZE, "Path too long for received file %s", base);
            return false;
        }
        // An older copy goes first: renaming over it would have the file system write
        // the new file out at once (as it does to keep replaced files whole), one disk
        // write per image of every answer.
        unlink(target.c_str());
        if (rename(node->text, target.c_str()) != 0) {
            std::snprintf(msg, TCP_MSG_SIZE, "Cannot store received file %s: %s", target.c_str(),
                          sys_error_text());
            return false;
        }
        m_moved.push_back(target);
        xml_set_text(node, target.c_str());
        return true;
    }

    const char* create(char* msg) {
        if (m_workdir.empty()) {
            std::snprintf(m_failure, sizeof m_failure, "No work directory to receive files in");
            std::snprintf(msg, XML_MSG_SIZE, "%s", m_failure);
            return nullptr;
        }
        std::string pattern = m_workdir + "/.tarn-rcv-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) {
            std::snprintf(m_failure, sizeof m_failure, "Cannot create directory in %s: %s",
                          m_workdir.c_str(), sys_error_text());
            std::snprintf(msg, XML_MSG_SIZE, "%s", m_failure);
            return nullptr;
        }
        m_dir = name.data();
        return m_dir.c_str();
    }

    void discard() {
        if (m_dir.empty())
            return;
        // Best effort: what cannot be removed stays behind.
        platform::forEachDirectoryEntry(
            m_dir.c_str(),
            [&](const char* name) {
                unlink((m_dir + "/" + name).c_str());
                return 0;
            },
            [](platform::DirectoryStep, int) { return 0; });
        rmdir(m_dir.c_str());
        m_dir.clear();
    }

    std::string m_workdir;
    std::string m_dir;
    std::vector<std::string> m_moved;
    char m_failure[TCP_MSG_SIZE] = "";
};

// Parses and converts the answer waiting on the socket; null with msg set.
obj_t* parseAnswer(obj_t* conn, int sock, xml_node** tree, char* msg) {
    Staging staging(obj_get_str(conn, "workdir"));
    if (!staging.prepare(msg))
        return nullptr;
    AnswerSource source{
        sock, false, std::chrono::steady_clock::now() + std::chrono::seconds(answerLimit.load())};
    char parseMsg[XML_MSG_SIZE];
    *tree = xml_parse_lazy_dir(&source, socketReader, Staging::make, &staging, parseMsg);
    if (!*tree) {
        if (staging.failure())
            std::snprintf(msg, TCP_MSG_SIZE, "%s", staging.failure());
        else if (source.ended)
            std::snprintf(msg, TCP_MSG_SIZE,
                          "Server closed the connection before the answer ended (%.180s)",
                          parseMsg);
        else
            std::snprintf(msg, TCP_MSG_SIZE, "%s", parseMsg);
        return nullptr;
    }
    if (!staging.commit(*tree, msg))
        return nullptr;
    obj_t* answer = xml_to_obj(*tree, msg);
    if (answer && !obj_is_type(answer, "obj-cmdrsp")) {
        std::snprintf(msg, TCP_MSG_SIZE, "Answer of type %s is no obj-cmdrsp",
                      obj_type_name(answer));
        obj_free(answer);
        answer = nullptr;
    }
    if (!answer)
        staging.rollback();
    return answer;
}

} // namespace

void cmd_set_answer_limit(int seconds) {
    answerLimit.store(seconds);
}

int cmd_answer_limit() {
    return answerLimit.load();
}

int cmd_transmit(obj_t* conn, obj_t* cmd) {
    tcp_trace_sends(conn_level(conn, "dbgsends"));
    char msg[TCP_MSG_SIZE];
    xml_node* tree = xml_from_obj(cmd, msg);
    if (!tree) {
        obj_free(cmd);
        return conn_fail(conn, RESULT_SERVER_ERROR, msg);
    }
    cmd_save(conn, cmd, tree, "cmd");
    obj_free(cmd);

    TcpPort* p = port(conn);
    if (!p) {
        xml_free(tree);
        return conn_fail(conn, RESULT_NOT_CONNECTED, "Not connected");
    }
    const int32_t maxbuf = obj_get_word(conn, "maxbuf");
    // A fixed local port is bound on every address: the address of the computer's name
    // (127.0.1.1 on a usual Debian /etc/hosts) cannot reach another host.
    OutConn* out = out_open(obj_get_str(conn, "servaddr"), obj_get_word(conn, "loginport"),
                            kAnyAddress, obj_get_word(conn, "outport"),
                            obj_get_word(conn, "outrange"), maxbuf > 0 ? maxbuf : 0, msg);
    if (!out) {
        xml_free(tree);
        return conn_fail(conn, RESULT_SCHEDULER_NOT_RUNNING, msg);
    }
    closeAnswerSocket(p); // an answer nobody read
    p->sock = out->sock;
    p->localport = out->localport;

    int rc = xml_write(out, socketWriter, tree, true, msg);
    if (rc == 0)
        rc = out_flush(out, msg);
    xml_free(tree);
    out_free(out);
    if (rc != 0) {
        char ignored[TCP_MSG_SIZE];
        tcp_close(p->sock, ignored);
        p->sock = -1;
        return conn_fail(conn, RESULT_SERVER_ERROR, msg);
    }
    return 0;
}

obj_t* cmd_read_answer(obj_t* conn) {
    tcp_trace_reads(conn_level(conn, "dbgreads"));
    TcpPort* p = port(conn);
    if (!p || p->sock < 0) {
        conn_fail(conn, RESULT_NOT_CONNECTED, "Not connected");
        return nullptr;
    }
    char msg[TCP_MSG_SIZE];
    int32_t timeout = obj_get_word(conn, "timeout");
    if (timeout == OBJ_UNSET)
        timeout = CMD_DEFAULT_TIMEOUT;
    p->limit = timeout;
    if (timeout != 0) {
        const int ready = tcp_ready(p->sock, timeout, msg);
        if (ready <= 0) {
            closeAnswerSocket(p);
            if (ready < 0)
                conn_fail(conn, RESULT_SERVER_ERROR, msg);
            else
                conn_fail(conn, RESULT_NO_RESPONSE, "No response from server");
            return nullptr;
        }
    }

    xml_node* tree = nullptr;
    obj_t* answer = parseAnswer(conn, p->sock, &tree, msg);
    // The connection already counts the next command: the answer is the one before.
    const int32_t sent = obj_get_word(conn, "reference");
    const int32_t answered = (sent == OBJ_UNSET ? 0 : sent) - 1;
    if (answer)
        obj_set_word(answer, "reference", answered);
    closeAnswerSocket(p);
    if (answer) {
        cmd_save(conn, answer, tree, "rsp");
    } else if (tree) {
        // A tree that did not convert is saved under its own command's number too, so
        // that the next command's copy does not overwrite it.
        const obj_ptr numbers(obj_create("obj-cmdrsp"));
        if (numbers) {
            obj_set_long(numbers.get(), "sessionid", obj_get_long(conn, "sessionid"));
            obj_set_word(numbers.get(), "reference", answered);
            cmd_save(conn, numbers.get(), tree, "rsp");
        }
    }
    xml_free(tree);
    if (!answer)
        conn_fail(conn, RESULT_SERVER_ERROR, msg);
    return answer;
}
