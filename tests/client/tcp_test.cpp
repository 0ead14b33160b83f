// The transport against a loopback peer: host lookup, opening with its retries and local
// port range, waiting, receiving, the trace files and their dumps, and the send that
// gives up on a peer that never reads.
#include "client/tcp.h"
#include "client/tcp_trace.h"
#include "protocol_peer.h"
#include "support/ScratchFolder.h"
#include "xml_support.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <regex>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Opens a connection to the loopback peer. A failure is only recorded, since a fatal gtest
// assertion cannot be used in a function that returns a value; the caller then gets the negative
// result. The local port is copied because tcp_open writes the port it used back through the
// pointer.
int connectTo(int port, int localport = 0, const char* local = "", int range = 1) {
    char msg[TCP_MSG_SIZE] = "";
    int lp = localport;
    const int sock = tcp_open("127.0.0.1", port, local, &lp, range, msg);
    EXPECT_GE(sock, 0) << msg;
    return sock;
}

// The path of this process's trace file of one side ("rd%05d.dbg" or "wr%05d.dbg").
std::string traceFile(const ScratchFolder& scratch, const char* pattern) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, int(getpid()));
    return scratch.file(name);
}

// Lingering switched on with a time of zero makes close reset the connection and discard unsent
// data, instead of ending it in the orderly way.
void dropHard(int sock) {
    linger now{1, 0};
    setsockopt(sock, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    close(sock);
}

} // namespace

TEST(TcpGetIP, ResolvesNamesAndPassesDottedAddresses) {
    struct Case {
        const char* host;
        const char* address; // null: failure with message
        const char* message;
    } cases[] = {
        {"10.1.2.3", "10.1.2.3", nullptr},
        // A form only the resolver reads, so that no hosts file or name server is needed.
        {"127.1", "127.0.0.1", nullptr},
        {"", nullptr, "No hostname supplied"},
        {nullptr, nullptr, "No hostname supplied"},
        {"no-such-host.invalid", nullptr, "Cannot get host address for no-such-host.invalid"},
    };
    for (const Case& c : cases) {
        char out[16] = "";
        char msg[TCP_MSG_SIZE] = "";
        const char* got = tcp_getIP(c.host, out, msg);
        if (c.address) {
            ASSERT_NE(got, nullptr) << (c.host ? c.host : "(null)") << ": " << msg;
            EXPECT_STREQ(got, c.address);
        } else {
            EXPECT_EQ(got, nullptr) << (c.host ? c.host : "(null)");
            EXPECT_STREQ(msg, c.message);
        }
    }
}

TEST(TcpOpen, RefusesMissingOrUndottedServerAddress) {
    struct Case {
        const char* address;
        const char* message;
    } cases[] = {
        {"", "No host address supplied"},
        {nullptr, "No host address supplied"},
        {"localhost", "Invalid host IP localhost"},
        {"300.1.1.1", "Invalid host IP 300.1.1.1"},
    };
    for (const Case& c : cases) {
        char msg[TCP_MSG_SIZE] = "";
        int localport = 0;
        EXPECT_EQ(tcp_open(c.address, 2996, "", &localport, 1, msg), -1);
        EXPECT_STREQ(msg, c.message);
    }
}

TEST(TcpOpen, RefusedConnectionIsTriedFourTimesThenReported) {
    const int port = refusingPort();
    char msg[TCP_MSG_SIZE] = "";
    int localport = 0;
    // Only a lower bound is checked on the time, so a slow machine cannot fail the test, and a
    // steady clock is not disturbed when the system time is set.
    const auto start = Clock::now();
    EXPECT_EQ(tcp_open("127.0.0.1", port, "", &localport, 1, msg), -1);
    const auto waited = Clock::now() - start;
    EXPECT_STREQ(msg, "Server on 127.0.0.1 not running");
    // Three pauses of 50 ms lie between the four tries.
    EXPECT_GE(waited, std::chrono::milliseconds(150));
}

TEST(TcpOpen, RetriesReachAServerThatStartsLate) {
    const int port = unusedPort();
    int listener = -1;
    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        listener = holdPort(port);
        EXPECT_EQ(listen(listener, 1), 0);
    });
    char msg[TCP_MSG_SIZE] = "";
    int localport = 0;
    const int sock = tcp_open("127.0.0.1", port, "", &localport, 1, msg);
    late.join();
    EXPECT_GE(sock, 0) << msg;
    if (sock >= 0)
        tcp_close(sock, msg);
    close(listener);
}

// Port 0: no bind, the system picks.
TEST(TcpOpen, PortZeroLetsTheSystemPick) {
    FakePeer peer({PeerStep{}});
    char msg[TCP_MSG_SIZE] = "";
    int localport = 0;
    int sock = tcp_open("127.0.0.1", peer.port(), "127.0.0.1", &localport, 3, msg);
    ASSERT_GE(sock, 0) << msg;
    // The port that the system picked is written back over the zero.
    EXPECT_GT(localport, 0);
    tcp_close(sock, msg);
}

// Without a local address the port is not bound either.
TEST(TcpOpen, NoLocalAddressBindsNoPort) {
    FakePeer peer({PeerStep{}});
    // The port is chosen free on purpose: had it been bound, the bind would have succeeded and
    // localport would still equal first. A different number therefore shows that no bind took
    // place.
    const int first = freePortRun(1);
    ASSERT_GT(first, 0);
    char msg[TCP_MSG_SIZE] = "";
    int localport = first;
    int sock = tcp_open("127.0.0.1", peer.port(), "", &localport, 3, msg);
    ASSERT_GE(sock, 0) << msg;
    EXPECT_NE(localport, first);
    tcp_close(sock, msg);
}

// The first two ports of a range are taken: a range of three uses the third, a range of
// two runs out.
TEST(TcpOpen, LocalPortRangeSkipsTakenPorts) {
    FakePeer peer({PeerStep{}});
    const int first = freePortRun(3);
    ASSERT_GT(first, 0);
    // Releases the port at the end of the scope, also when an assertion leaves the test early.
    struct HeldPort {
        int fd;
        ~HeldPort() { close(fd); }
    };
    const HeldPort a{holdPort(first)}, b{holdPort(first + 1)};
    char msg[TCP_MSG_SIZE] = "";
    int localport = first;
    // A range of two covers first and first + 1, and both are held.
    EXPECT_EQ(tcp_open("127.0.0.1", peer.port(), "127.0.0.1", &localport, 2, msg), -1);
    EXPECT_STREQ(msg, "Cannot bind socket: Address already in use");
    // The argument is both input and output, so the range is started again from its first port.
    localport = first;
    int sock = tcp_open("127.0.0.1", peer.port(), "127.0.0.1", &localport, 3, msg);
    ASSERT_GE(sock, 0) << msg;
    EXPECT_EQ(localport, first + 2);
    tcp_close(sock, msg);
}

TEST(TcpRecv, WaitsReceivesAndReportsTheEnd) {
    FakePeer peer({PeerStep{"hello", std::chrono::milliseconds(1200)}});
    const int sock = connectTo(peer.port());
    char msg[TCP_MSG_SIZE] = "";
    // The nine bytes are the two lines without the terminating zero.
    ASSERT_EQ(tcp_send(sock, "<x>\n</x>\n", 9, msg), 0) << msg;
    EXPECT_EQ(tcp_ready(sock, 1, msg), 0); // the peer answers after 1.2 s
    // With -1 the wait goes on until the answer is there, beyond the one second of the call above.
    EXPECT_EQ(tcp_ready(sock, -1, msg), 1);
    char buf[64];
    EXPECT_EQ(tcp_recv(sock, buf, sizeof buf, msg), 5);
    EXPECT_EQ(std::string(buf, 5), "hello");
    // The end of the connection is a result of 0, not -1, yet it still leaves a message.
    EXPECT_EQ(tcp_recv(sock, buf, sizeof buf, msg), 0);
    EXPECT_EQ(msg, "EOF from recv on socket " + std::to_string(sock));
    EXPECT_EQ(tcp_close_read(sock, msg), 0) << msg;
    EXPECT_EQ(peer.received().at(0), "<x>\n</x>\n");
}

TEST(TcpClose, ClosingFailuresNameTheSocket) {
    char msg[TCP_MSG_SIZE] = "";
    // A socket of -1 counts as nothing to close and succeeds, while 999 and 998 stand for
    // descriptors that are not open. The text "Bad file number" differs from what strerror gives
    // in glibc, "Bad file descriptor".
    EXPECT_EQ(tcp_deinit(-1, msg), 0);
    EXPECT_EQ(tcp_deinit(999, msg), -1);
    EXPECT_STREQ(msg, "Cannot close main socket 999: Bad file number");
    EXPECT_EQ(tcp_close_read(998, msg), -1);
    EXPECT_STREQ(msg, "Cannot close socket 998: Bad file number");
}

TEST(TcpTrace, TextDumpShowsLongDataByItsEnds) {
    // Up to 63 bytes are shown whole. At 64 the dump becomes the first 32 bytes, three dots and
    // everything from index 31 on, which is 33 bytes, so the byte at index 31 appears on both
    // sides.
    std::string sixtyThree;
    for (int i = 0; i < 63; ++i)
        sixtyThree += char('A' + i % 26);
    EXPECT_EQ(tcp_format_dump(1, sixtyThree.data(), 63), sixtyThree + "\n");

    const std::string sixtyFour = sixtyThree + "!";
    EXPECT_EQ(tcp_format_dump(1, sixtyFour.data(), 64),
              sixtyFour.substr(0, 32) + "..." + sixtyFour.substr(31) + "\n");

    // Line ends and tabs are escaped so that the dump stays on one line, and the backslash is
    // doubled to tell it from an escape.
    const std::string special = "a\tb\nc\rd\\e";
    EXPECT_EQ(tcp_format_dump(1, special.data(), special.size()), "a\\tb\\nc\\rd\\\\e\n");
    EXPECT_EQ(tcp_format_dump(0, special.data(), special.size()), "");
}

TEST(TcpTrace, HexDumpAboveLevelOne) {
    // These are sixteen bytes, exactly one row: twelve of text and four that cannot be printed and
    // show as dots.
    std::string data = "<obj-cmdrsp>\n\t\x01\xff";
    EXPECT_EQ(tcp_format_dump(2, data.data(), data.size()),
              "000000  3c6f626a 2d636d64 7273703e 0a0901ff <obj-cmdrsp>....\n");
    // Eighteen bytes leave two for a second row at offset 000010, which is 16 in hex. Its hex part
    // is padded so that the text column stays aligned.
    data = "0123456789abcdefXY";
    EXPECT_EQ(tcp_format_dump(3, data.data(), data.size()),
              "000000  30313233 34353637 38396162 63646566 0123456789abcdef\n"
              "000010  5859                                XY\n");
}

TEST(TcpTrace, EachSideWritesItsOwnFile) {
    ScratchFolder scratch;
    // The trace files are created in the current directory, so the test moves into the scratch
    // folder first.
    CurrentDir inScratch(scratch.path());
    // Under this mask a file created in the usual way would be readable by everyone, mode 0644.
    // The check for 0600 below thus shows that the mode does not come from the caller's mask.
    const mode_t umaskBefore = umask(022);
    // The levels differ on purpose: 1 gives the text dump in the read file and 2 the hex dump in
    // the send file.
    tcp_trace_reads(1);
    tcp_trace_sends(2);
    umask(umaskBefore);
    FakePeer peer({PeerStep{"answer"}});
    const int sock = connectTo(peer.port());
    char msg[TCP_MSG_SIZE];
    ASSERT_EQ(tcp_send(sock, "<a>\n</a>\n", 9, msg), 0);
    char buf[16];
    ASSERT_EQ(tcp_recv(sock, buf, sizeof buf, msg), 6);
    tcp_close(sock, msg);
    // Back to level 0, so that the tests that follow do not go on tracing.
    tcp_trace_reads(0);
    tcp_trace_sends(0);

    const std::string reads = xmltest::readFile(traceFile(scratch, "rd%05d.dbg"));
    const std::string sends = xmltest::readFile(traceFile(scratch, "wr%05d.dbg"));
    // The dumps hold the password hash of every command: no one else may read them.
    for (const char* pattern : {"rd%05d.dbg", "wr%05d.dbg"}) {
        struct stat st {};
        ASSERT_EQ(stat(traceFile(scratch, pattern).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << pattern;
    }

    // "======= YYYY/MM/DD hh:mm:ss recv 6 bytes", then the text dump.
    EXPECT_NE(reads.find(" recv 6 bytes\nanswer\n"), std::string::npos) << reads;
    EXPECT_EQ(reads.compare(0, 8, "======= "), 0) << reads;
    // The marker takes eight characters and the year four, which puts the first slash at index 12.
    EXPECT_EQ(reads[12], '/');
    EXPECT_NE(sends.find(" open IP 127.0.0.1 port " + std::to_string(peer.port()) + " from port "),
              std::string::npos)
        << sends;
    EXPECT_NE(sends.find(" send 9 bytes\n000000  3c613e0a 3c2f613e 0a"), std::string::npos)
        << sends;
    EXPECT_NE(sends.find(" shut\n"), std::string::npos) << sends;
    EXPECT_NE(sends.find(" close\n"), std::string::npos) << sends;
}

TEST(TcpSend, SendGivesUpOnAPeerThatNeverReads) {
    ShortTransportWaits oneRound;
    FakePeer peer({PeerStep{"", std::chrono::milliseconds(0), false}});
    const int sock = connectTo(peer.port());
    // Far more than the loopback buffers of both ends hold.
    const std::vector<char> bytes(64u << 20, 'x');
    char msg[TCP_MSG_SIZE] = "";
    EXPECT_EQ(tcp_send(sock, bytes.data(), bytes.size(), msg), -1);
    EXPECT_STREQ(msg, "Timed out 1 times");
    dropHard(sock);
}

TEST(TcpTrace, FailuresAndWaitsAreTracedAsWorded) {
    ScratchFolder scratch;
    CurrentDir inScratch(scratch.path());
    tcp_trace_reads(4); // above 3: every wait is traced as well
    tcp_trace_sends(1);
    char out[16], msg[TCP_MSG_SIZE];
    tcp_getIP("127.1", out, msg);
    tcp_getIP("", out, msg);
    int localport = 0;
    const int refused = refusingPort();
    tcp_open("127.0.0.1", refused, "", &localport, 1, msg);
    FakePeer peer({PeerStep{"x"}});
    const int sock = connectTo(peer.port());
    tcp_send(sock, "<a>\n</a>\n", 9, msg);
    tcp_ready(sock, 5, msg);
    char buf[16];
    tcp_recv(sock, buf, sizeof buf, msg);
    tcp_recv(sock, buf, sizeof buf, msg); // the peer has closed
    tcp_close_read(sock, msg);
    tcp_deinit(999, msg);
    tcp_trace_reads(0);
    tcp_trace_sends(0);

    const std::string reads = xmltest::readFile(traceFile(scratch, "rd%05d.dbg"));
    const std::string sends = xmltest::readFile(traceFile(scratch, "wr%05d.dbg"));
    const std::string s = std::to_string(sock);
    const std::string stamp = "======= [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} ";
    const struct {
        const std::string& file;
        std::string line;
    } expected[] = {
        {reads, "getIP: 127\\.1 is 127\\.0\\.0\\.1"},
        {reads, "getIP: No hostname supplied"},
        {reads, "tcp_ready: checking " + s},
        {reads, "recv: EOF from recv on socket " + s},
        {reads, "close"},
        {reads, "deinit: Cannot close main socket 999: Bad file number"},
        {sends, "open: Server on 127\\.0\\.0\\.1 not running"},
    };
    for (const auto& e : expected)
        EXPECT_TRUE(std::regex_search(e.file, std::regex("(^|\n)" + stamp + e.line + "\n")))
            << e.line << " in\n"
            << e.file;
}

TEST(TcpSend, PeerThatResetsTheConnectionIsASendError) {
    const int listener = holdPort(0);
    ASSERT_GE(listener, 0);
    ASSERT_EQ(listen(listener, 1), 0);
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    const int sock = connectTo(ntohs(addr.sin_port));
    dropHard(accept(listener, nullptr, nullptr));
    char msg[TCP_MSG_SIZE] = "";
    ASSERT_EQ(tcp_ready(sock, 5, msg), 1); // the reset has arrived
    EXPECT_EQ(tcp_send(sock, "<a>\n</a>\n", 9, msg), -1);
    EXPECT_TRUE(
        std::regex_match(msg, std::regex("Send error on socket " + std::to_string(sock) + ": .+")))
        << msg;
    close(sock);
    close(listener);
}
