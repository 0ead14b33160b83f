// What the tarn-faxd tests use to talk to their server: a client library connection, raw
// bytes over a socket, and a logged-in client's command as raw XML.
#pragma once

#include "client/conn.h"
#include "client/obj_ptr.h"
#include "client/pwcrypt.h"
#include "client/req.h"
#include "client/result_obj.h"
#include "support/FaxdProcess.h"

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace faxdtest {

namespace fs = std::filesystem;

inline std::string hashOf(const std::string& password) {
    if (password.empty())
        return {};
    char hash[PW_CRYPT_SIZE];
    return pw_crypt(password.c_str(), pw_salt(), hash);
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One client connection to the test's server, with its own work directory.
class Client {
public:
    Client(const FaxdProcess& server, const std::string& workDir) : m_workDir(workDir) {
        fs::create_directories(workDir);
        m_conn.reset(conn_create(nullptr, nullptr, workDir.c_str(), "127.0.0.1", 0));
        obj_set_word(conn(), "loginport", server.port());
        obj_set_word(conn(), "timeout", 5);
        m_opened = conn_open(conn()) == 0;
    }
    obj_t* conn() const { return m_conn.get(); }
    bool opened() const { return m_opened; }
    int login(const std::string& id, const std::string& password) {
        return req_login(conn(), id.c_str(), hashOf(password).c_str(), nullptr, "Quillard", 0,
                         lib_version_major(), lib_version_minor());
    }
    int result() const { return obj_get_word(conn(), "result"); }
    std::string error() const {
        const char* text = obj_error_text(conn());
        return text ? text : "";
    }
    const std::string& workDir() const { return m_workDir; }

private:
    std::string m_workDir;
    conn_ptr m_conn;
    bool m_opened = false;
};

// A connected socket to the server, or -1.
inline int connectTo(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends raw bytes as one command and returns everything the server answers.
inline std::string exchangeRaw(int port, const std::string& bytes) {
    int fd = connectTo(port);
    if (fd < 0)
        return {};
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, std::size_t(n));
    ::close(fd);
    return answer;
}

// A command of the logged-in client, as raw XML: what a hostile client can send whatever
// the client library would write.
inline std::string rawCommand(const Client& client, const char* type, const std::string& object) {
    return "<obj-cmdrsp><clientid>" + std::string(obj_get_str(client.conn(), "clientid")) +
           "</clientid><passwd>" + obj_get_str(client.conn(), "passwd") + "</passwd><sessionid>" +
           std::to_string(obj_get_long(client.conn(), "sessionid")) + "</sessionid><cmdtype>" +
           type + "</cmdtype><iscmd>true</iscmd><objptr>" + object + "</objptr></obj-cmdrsp>";
}

} // namespace faxdtest
