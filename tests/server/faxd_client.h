// What the tarn-faxd tests use to talk to their server: a client library connection, raw
// bytes over a socket, a logged-in client's command as raw XML, and what the server
// process costs.
#pragma once

#include "client/conn.h"
#include "client/lib_version.h"
#include "client/lst.h"
#include "client/obj_ptr.h"
#include "client/pw.h"
#include "client/req.h"
#include "client/result_obj.h"
#include "support/FaxdProcess.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <tiffio.h>
#include <unistd.h>
#include <vector>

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

// Sends raw bytes as one command on a connection and returns everything the server
// answers; closes the connection.
inline std::string exchangeOn(int fd, const std::string& bytes) {
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, std::size_t(n));
    ::close(fd);
    return answer;
}

// The same on a new connection.
inline std::string exchangeRaw(int port, const std::string& bytes) {
    const int fd = connectTo(port);
    return fd < 0 ? std::string() : exchangeOn(fd, bytes);
}

// Keeps count connections open that sent a beginning and stall, replacing the ones the
// server closes, each pause, until done.
inline void stallConnections(int port, int count, const std::string& beginning,
                             const std::atomic<bool>& done,
                             std::chrono::milliseconds pause = std::chrono::milliseconds(200)) {
    std::vector<int> fds(std::size_t(count), -1);
    while (!done) {
        for (int& fd : fds) {
            char byte;
            if (fd >= 0 && ::recv(fd, &byte, 1, MSG_DONTWAIT) != 0)
                continue; // still open (no byte, or an answer never comes)
            if (fd >= 0)
                ::close(fd);
            fd = connectTo(port);
            if (fd >= 0)
                ::send(fd, beginning.data(), beginning.size(), MSG_NOSIGNAL);
        }
        std::this_thread::sleep_for(pause);
    }
    for (int fd : fds)
        if (fd >= 0)
            ::close(fd);
}

// A command of the logged-in client, as raw XML: what a hostile client can send whatever
// the client library would write.
inline std::string rawCommand(const Client& client, const char* type, const std::string& object) {
    return "<obj-cmdrsp><clientid>" + std::string(obj_get_str(client.conn(), "clientid")) +
           "</clientid><passwd>" + obj_get_str(client.conn(), "passwd") + "</passwd><sessionid>" +
           std::to_string(obj_get_long(client.conn(), "sessionid")) + "</sessionid><cmdtype>" +
           type + "</cmdtype><iscmd>true</iscmd><objptr>" + object + "</objptr></obj-cmdrsp>";
}

// A size of /proc/PID/status in KiB ("VmRSS", "VmHWM"), or -1.
inline long statusKiB(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

inline long residentKiB(pid_t pid) {
    return statusKiB(pid, "VmRSS");
}

// The most the process has held resident since it started.
inline long peakResidentKiB(pid_t pid) {
    return statusKiB(pid, "VmHWM");
}

// User and system CPU time of the process, in clock ticks.
inline long cpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            ticks += std::stol(field);
    return ticks;
}

// Guesses demo's password until done, as a guesser that does not wait out the delays
// would: each guess waits a moment for its answer, then the next one goes.
inline void guessLogins(int port, const std::atomic<bool>& done) {
    const std::string guess = "<obj-cmdrsp><cmdtype>cmd-login</cmdtype><iscmd>true</iscmd>"
                              "<objptr><obj-reqcd><clientid>demo</clientid><passwd>" +
                              hashOf("guess") + "</passwd></obj-reqcd></objptr></obj-cmdrsp>";
    while (!done) {
        const int fd = connectTo(port);
        const timeval patience{0, 100 * 1000};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        ::send(fd, guess.data(), guess.size(), MSG_NOSIGNAL);
        char answer[512];
        ::recv(fd, answer, sizeof answer, 0);
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A letter page whose bitmaps name the files given, in order, each 1 inch square.
inline obj_t* pageNaming(const std::string& name, const std::vector<std::string>& files) {
    obj_t* cover = obj_create("obj-cvrinfo");
    obj_set_str(cover, "cvrname", name.c_str());
    obj_set_str(cover, "pglength", "letter");
    obj_t* bitmaps = nullptr;
    for (const std::string& file : files) {
        obj_t* bitmap = obj_create("obj-bitmap");
        obj_set_str(bitmap, "pathname", file.c_str());
        obj_set_word(bitmap, "width", 100);
        obj_set_word(bitmap, "height", 100);
        bitmaps = lst_append(bitmaps, lst_node(bitmap));
    }
    obj_set_ref(cover, "bitmaps", bitmaps);
    return cover;
}

// Writes an 8000 × 8000 white bilevel TIFF in 512-pixel CCITT Group 4 tiles: 64 million
// pixels to decode in a few KB. False when it cannot be written.
inline bool writeHugeTiledImage(const std::string& path) {
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 8000);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 8000);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 512);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, 512);
    std::vector<uint8_t> tile(512 * 512 / 8);
    for (uint32_t number = 0; number < TIFFNumberOfTiles(tiff); ++number)
        TIFFWriteEncodedTile(tiff, number, tile.data(), tile.size());
    TIFFClose(tiff);
    return true;
}

} // namespace faxdtest
