// tarn-faxd throughput on loopback: commands per second for cmd-noop and for cmd-getcvr of
// a page with five 50 KiB images, with one client and with 16, next to a plain TCP
// exchange of the same byte counts (connect, send, receive, close) against an echo-free
// peer of our own, and next to the getcvr answer's write and parse alone. Then many
// clients at once (32 and 512) sending a command's raw bytes and reading the answer to
// its end, against the server and against the plain peer answering the same byte counts,
// with the 99th percentile of one exchange's time.
#include "client/enums.h"
#include "client/obj_ptr.h"
#include "client/pw.h"
#include "client/req.h"
#include "client/result.h"
#include "client/xml_obj.h"
#include "client/xml_parse.h"
#include "client/xml_write.h"
#include "kit/imaging/MonoBitmap.h"
#include "kit/imaging/SECTiff.h"
#include "support/FaxdProcess.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kImages = 5;
constexpr std::size_t kImageBytes = 50 * 1024;

struct Fixture {
    FaxdProcess server;
    std::string images;

    Fixture() {
        server.start({"--workers", "32"});
        images = server.scratchRoot() + "/images";
        std::filesystem::create_directories(images);
        const Session seed = connect("seed");
        const obj_ptr cover(obj_create("obj-cvrinfo"));
        obj_set_str(cover.get(), "cvrname", "Bench");
        obj_t* bitmaps = nullptr;
        std::mt19937 random(7);
        for (int i = 0; i < kImages; ++i) {
            // Noise: a bilevel TIFF of some 50 KiB, as the server takes only those.
            CMonoBitmap bitmap(640, 640);
            for (int y = 0; y < 640; ++y)
                for (int x = 0; x < 640; ++x)
                    bitmap.setBlack(x, y, random() & 1);
            std::string path = images + "/Image" + std::to_string(i + 1) + ".tif";
            if (!SECTiff().saveBilevel(bitmap, QString::fromStdString(path)))
                fail("cannot write " + path);
            obj_t* entry = obj_create("obj-bitmap");
            obj_set_str(entry, "pathname", path.c_str());
            bitmaps = lst_append(bitmaps, lst_node(entry));
        }
        obj_set_ref(cover.get(), "bitmaps", bitmaps);
        if (req_putcvr(seed.conn.get(), cover.get()) != 0)
            fail(std::string("put: ") + obj_get_str(seed.conn.get(), "errmsg"));
    }

    [[noreturn]] static void fail(const std::string& why) {
        std::fprintf(stderr, "server bench: %s\n", why.c_str());
        std::abort();
    }

    // A logged-in connection that logs out when it goes.
    struct Session {
        conn_ptr conn;
        // The destructor body runs before the members are destroyed, so the connection still
        // exists while logging out.
        ~Session() { req_logout(conn.get()); }
    };

    // Every name gets its own work directory, so clients running at the same time do not share
    // one. A name may come back in a later run: create_directories accepts a directory that
    // already exists.
    Session connect(const std::string& name) const {
        std::string work = server.scratchRoot() + "/work-" + name;
        std::filesystem::create_directories(work);
        conn_ptr conn(conn_create(nullptr, nullptr, work.c_str(), "127.0.0.1", 0));
        obj_set_word(conn.get(), "loginport", server.port());
        conn_open(conn.get());
        char hash[PW_CRYPT_SIZE];
        req_login(conn.get(), "demo", pw_crypt("demo", pw_salt(), hash), nullptr, "Quillard", 0, 6,
                  3);
        // Session declares a destructor and so has no implicit move constructor. The braces build
        // it directly in the caller's variable, and the logout runs once per session.
        return {std::move(conn)};
    }
};

// The benchmark's threads may arrive here together; initialisation of a local static lets one of
// them build the fixture while the others wait.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void BM_FaxdNoop(benchmark::State& state) {
    const Fixture::Session session =
        fixture().connect("noop" + std::to_string(state.thread_index()));
    for (auto _ : state)
        benchmark::DoNotOptimize(req_noop(session.conn.get()));
    // The counts of all threads are added up, so with 16 clients the rate is that of the server as
    // a whole, not of one client.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FaxdNoop)->Threads(1)->Threads(16)->UseRealTime();

void BM_FaxdGetCover(benchmark::State& state) {
    const Fixture::Session session =
        fixture().connect("get" + std::to_string(state.thread_index()));
    for (auto _ : state) {
        const obj_ptr cover(req_getcvr(session.conn.get(), "Bench"));
        benchmark::DoNotOptimize(cover.get());
    }
    state.SetItemsProcessed(state.iterations());
    // Counts the images' own bytes, 5 × 51,200 = 256,000 per cover, without the base64 growth on
    // the wire.
    state.SetBytesProcessed(state.iterations() * kImages * kImageBytes);
}
BENCHMARK(BM_FaxdGetCover)->Threads(1)->Threads(16)->UseRealTime();

// The two ends of a getcvr answer measured alone, on one thread: the server's write of
// the answer (the object made XML, its images read from their files and encoded) and the
// client's reading of the same bytes (parsed, its images stored, made an object).
struct GetCoverAnswer {
    obj_ptr answer;    // the answer as the server makes it (its images in the client's files)
    std::string bytes; // and as it goes on the wire

    GetCoverAnswer() {
        const Fixture::Session session = fixture().connect("answer");
        obj_t* cover = req_getcvr(session.conn.get(), "Bench");
        if (!cover)
            Fixture::fail(std::string("getcvr: ") + obj_get_str(session.conn.get(), "errmsg"));
        answer.reset(obj_create("obj-cmdrsp"));
        obj_set_enum(answer.get(), "cmdtype", CMD_RSP);
        obj_set_bool(answer.get(), "iscmd", 0);
        obj_set_word(answer.get(), "result", RESULT_OK);
        obj_set_long(answer.get(), "sessionid", 1);
        obj_set_word(answer.get(), "reference", 3);
        obj_set_ref(answer.get(), "objptr", cover);
        bytes = write();
    }

    std::string write() const {
        std::string out;
        char msg[XML_MSG_SIZE];
        xml_ptr tree(xml_from_obj(answer.get(), msg));
        if (!tree || xml_write(&out, appendBytes, tree.get(), true, msg) != 0)
            Fixture::fail(std::string("answer: ") + msg);
        return out;
    }

    static int appendBytes(void* sink, const char* bytes, std::size_t len, char*) {
        static_cast<std::string*>(sink)->append(bytes, len);
        return 0;
    }
};

const GetCoverAnswer& getCoverAnswer() {
    static const GetCoverAnswer instance;
    return instance;
}

void BM_GetCoverAnswerWrite(benchmark::State& state) {
    const GetCoverAnswer& answer = getCoverAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(answer.write());
    state.SetBytesProcessed(state.iterations() * kImages * kImageBytes);
}
BENCHMARK(BM_GetCoverAnswerWrite);

void BM_GetCoverAnswerParse(benchmark::State& state) {
    const GetCoverAnswer& answer = getCoverAnswer();
    const std::string dir = fixture().server.scratchRoot() + "/parse-answer";
    std::filesystem::create_directories(dir);
    for (auto _ : state) {
        char msg[XML_MSG_SIZE];
        xml_ptr tree(xml_parse_buffer(answer.bytes.data(), answer.bytes.size(), dir.c_str(), msg));
        const obj_ptr object(tree ? xml_to_obj(tree.get(), msg) : nullptr);
        if (!object) {
            state.SkipWithError(msg);
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kImages * kImageBytes);
}
BENCHMARK(BM_GetCoverAnswerParse);

// A floor that cannot be set up would time nothing: stop the benchmark program instead.
void requireSocketCall(int result, const char* what) {
    if (result < 0) {
        std::perror(what);
        std::abort();
    }
}

// The baseline: a peer that reads `request` bytes and answers `answer` bytes per
// connection, the same shape as one command. Like the server, it is a process of its own
// (16 of them, each taking one connection at a time), so that both sides of the exchange
// switch between processes as they do with tarn-faxd.
class PlainPeer {
public:
    PlainPeer(std::size_t request, std::size_t answer) : m_request(request), m_answer(answer) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        requireSocketCall(::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address),
                          "bind");
        requireSocketCall(::listen(m_fd, SOMAXCONN), "listen");
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        std::vector<char> buffer(std::max(m_request, m_answer));
        for (int i = 0; i < 16; ++i) {
            pid_t child = ::fork();
            if (child == 0) {
                serve(buffer.data());
                ::_exit(0);
            }
            m_children.push_back(child);
        }
    }
    ~PlainPeer() {
        for (pid_t child : m_children)
            ::kill(child, SIGTERM);
        for (pid_t child : m_children)
            ::waitpid(child, nullptr, 0);
        ::close(m_fd);
    }
    int port() const { return m_port; }

private:
    // Only system calls after the fork: the parent may have other threads.
    void serve(char* buffer) const {
        for (;;) {
            int fd = ::accept(m_fd, nullptr, nullptr);
            if (fd < 0)
                return;
            std::size_t got = 0;
            while (got < m_request) {
                ssize_t n = ::recv(fd, buffer, m_request - got, 0);
                if (n <= 0)
                    break;
                got += std::size_t(n);
            }
            ::send(fd, buffer, m_answer, MSG_NOSIGNAL);
            ::close(fd);
        }
    }
    std::size_t m_request, m_answer;
    int m_fd = -1;
    int m_port = 0;
    std::vector<pid_t> m_children;
};

void plainExchange(int port, std::size_t request, std::size_t answer) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    requireSocketCall(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address),
                      "connect");
    std::vector<char> buffer(std::max(request, answer), 'x');
    requireSocketCall(int(::send(fd, buffer.data(), request, MSG_NOSIGNAL)), "send");
    std::size_t got = 0;
    while (got < answer) {
        ssize_t n = ::recv(fd, buffer.data(), answer - got, 0);
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    ::close(fd);
}

// Byte counts of one command and answer as the protocol sends them: a noop is about 400
// bytes each way; a getcvr answer carries the images in base64 (4/3 of their size).
void BM_PlainTcpNoopSized(benchmark::State& state) {
    // Static, so all client threads share one peer and its start-up is not part of the timed loop.
    static PlainPeer peer(400, 400);
    for (auto _ : state)
        plainExchange(peer.port(), 400, 400);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainTcpNoopSized)->Threads(1)->Threads(16)->UseRealTime();

void BM_PlainTcpGetCoverSized(benchmark::State& state) {
    // Multiplies before dividing: 256,000 × 4 / 3 = 341,333, plus 2000 for the rest of the answer,
    // makes 343,333 bytes.
    constexpr std::size_t answer = kImages * kImageBytes * 4 / 3 + 2000;
    static PlainPeer peer(450, answer);
    for (auto _ : state)
        plainExchange(peer.port(), 450, answer);
    state.SetItemsProcessed(state.iterations());
    // The same payload count as in BM_FaxdGetCover, not the larger wire size, so the two byte
    // rates compare like with like.
    state.SetBytesProcessed(state.iterations() * kImages * kImageBytes);
}
BENCHMARK(BM_PlainTcpGetCoverSized)->Threads(1)->Threads(16)->UseRealTime();

// Connects, sends request whole, reads the answer until the server closes; the bytes read.
std::size_t rawExchange(int port, const std::string& request) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::size_t got = 0;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
        char buffer[64 * 1024];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            got += std::size_t(n);
    }
    ::close(fd);
    return got;
}

// The commands of the many-client cases as the designer's library writes them, for a
// logged-in session, and the byte count of the server's answer to each.
struct RawCommands {
    const Fixture::Session session = fixture().connect("raw"); // logged in while they run
    std::string noop, getCover;
    std::size_t noopAnswer = 0, getCoverAnswer = 0;

    RawCommands() {
        noop = command(session, CMD_NOOP, nullptr);
        obj_t* resource = obj_create("obj-resource");
        obj_set_str(resource, "rname", "Bench");
        getCover = command(session, CMD_GETCVR, resource);
        noopAnswer = rawExchange(fixture().server.port(), noop);
        getCoverAnswer = rawExchange(fixture().server.port(), getCover);
        if (noopAnswer == 0 || getCoverAnswer < kImages * kImageBytes)
            Fixture::fail("no answer to the raw commands");
    }

    static std::string command(const Fixture::Session& session, int32_t type, obj_t* request) {
        const obj_ptr command(obj_create("obj-cmdrsp"));
        obj_set_str(command.get(), "clientid", obj_get_str(session.conn.get(), "clientid"));
        obj_set_str(command.get(), "passwd", obj_get_str(session.conn.get(), "passwd"));
        obj_set_long(command.get(), "sessionid", obj_get_long(session.conn.get(), "sessionid"));
        obj_set_enum(command.get(), "cmdtype", type);
        obj_set_bool(command.get(), "iscmd", 1);
        if (request)
            obj_set_ref(command.get(), "objptr", request);
        std::string out;
        char msg[XML_MSG_SIZE];
        xml_ptr tree(xml_from_obj(command.get(), msg));
        if (!tree || xml_write(&out, GetCoverAnswer::appendBytes, tree.get(), true, msg) != 0)
            Fixture::fail(std::string("command: ") + msg);
        return out;
    }
};

const RawCommands& rawCommands() {
    static const RawCommands instance;
    return instance;
}

// Every exchange's time of one run, from all its threads; the last thread to finish
// reports the 99th percentile.
struct ExchangeTimes {
    std::mutex mutex;
    std::vector<double> milliseconds;
    std::atomic<int> finished{0};
};
ExchangeTimes g_times;

void startTimes(const benchmark::State&) {
    g_times.milliseconds.clear();
    g_times.finished = 0;
}

void manyClients(benchmark::State& state, int port, const std::string& request,
                 std::size_t answer) {
    std::vector<double> mine;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Numbers and names in an answer vary in length; an error answer is far shorter.
        if (const std::size_t got = rawExchange(port, request); got + answer / 16 < answer) {
            state.SkipWithError(
                ("answer of " + std::to_string(got) + " bytes, not " + std::to_string(answer))
                    .c_str());
            break;
        }
        mine.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    state.SetItemsProcessed(state.iterations());
    std::lock_guard lock(g_times.mutex);
    g_times.milliseconds.insert(g_times.milliseconds.end(), mine.begin(), mine.end());
    if (++g_times.finished == state.threads() && !g_times.milliseconds.empty()) {
        std::vector<double>& all = g_times.milliseconds;
        auto p99 = all.begin() + std::ptrdiff_t(all.size() * 99 / 100);
        std::nth_element(all.begin(), p99, all.end());
        state.counters["p99_ms"] = *p99;
    }
}

void BM_ManyClientsFaxdNoop(benchmark::State& state) {
    const RawCommands& raw = rawCommands();
    manyClients(state, fixture().server.port(), raw.noop, raw.noopAnswer);
}
BENCHMARK(BM_ManyClientsFaxdNoop)->Setup(startTimes)->Threads(32)->Threads(512)->UseRealTime();

void BM_ManyClientsPlainNoop(benchmark::State& state) {
    const RawCommands& raw = rawCommands();
    static PlainPeer peer(raw.noop.size(), raw.noopAnswer);
    manyClients(state, peer.port(), raw.noop, raw.noopAnswer);
}
BENCHMARK(BM_ManyClientsPlainNoop)->Setup(startTimes)->Threads(32)->Threads(512)->UseRealTime();

void BM_ManyClientsFaxdGetCover(benchmark::State& state) {
    const RawCommands& raw = rawCommands();
    manyClients(state, fixture().server.port(), raw.getCover, raw.getCoverAnswer);
}
BENCHMARK(BM_ManyClientsFaxdGetCover)->Setup(startTimes)->Threads(32)->UseRealTime();

void BM_ManyClientsPlainGetCover(benchmark::State& state) {
    const RawCommands& raw = rawCommands();
    static PlainPeer peer(raw.getCover.size(), raw.getCoverAnswer);
    manyClients(state, peer.port(), raw.getCover, raw.getCoverAnswer);
}
BENCHMARK(BM_ManyClientsPlainGetCover)->Setup(startTimes)->Threads(32)->UseRealTime();

} // namespace
