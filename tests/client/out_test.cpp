// The outgoing connection's chunking: which pieces reach the transport, and when.
#include "client/out.h"
#include "client/tcp.h"
#include "protocol_peer.h"
#include "support/ScratchFolder.h"
#include "xml_support.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The sizes of the pieces handed to the socket, from the sending trace.
std::vector<int> sentPieces(const ScratchFolder& scratch) {
    // The process id is padded to five digits, so 42 gives wr00042.dbg. The trace is looked for in
    // the scratch folder, so a test must make that folder current before anything is sent.
    char name[32];
    std::snprintf(name, sizeof name, "wr%05d.dbg", int(getpid()));
    std::istringstream lines(xmltest::readFile(scratch.file(name)));
    std::vector<int> pieces;
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find(" send ");
        // Only lines that start with seven equals signs and contain " send " count; the number
        // right after those six characters is the piece's size.
        if (line.rfind("=======", 0) == 0 && at != std::string::npos)
            pieces.push_back(std::stoi(line.substr(at + 6)));
    }
    return pieces;
}

std::string command(std::size_t size) {
    // The tags and line feeds take 9 characters, so 100 gives 91 x's; a size below 9 would wrap
    // around in the unsigned subtraction.
    std::string text = "<c>\n" + std::string(size - 9, 'x') + "</c>\n";
    return text;
}

} // namespace

TEST(OutChunk, SizeFollowsTheSocketBufferAndTheLimit) {
    // A limit counts only above zero and does not lift the chunk over the socket buffer: 20000
    // with 8192 gives 8192. Results stay between 1024 and 16384, so a limit of 512 and a buffer of
    // 500 both give 1024.
    struct Case {
        int buflen, limit, chunk;
    } cases[] = {
        {8192, 512, 1024}, {8192, 0, 8192},    {8192, -1, 8192},    {100000, 0, 16384},
        {500, 0, 1024},    {8192, 4000, 4000}, {8192, 20000, 8192},
    };
    for (const Case& c : cases)
        EXPECT_EQ(out_chunk_size(c.buflen, c.limit), c.chunk) << c.buflen << " / " << c.limit;
}

TEST(OutWrite, SmallWritesWaitForTheFlush) {
    ScratchFolder scratch;
    CurrentDir inScratch(scratch.path());
    tcp_trace_sends(1);
    FakePeer peer({PeerStep{}});
    char msg[TCP_MSG_SIZE] = "";
    OutConn* out = out_open("127.0.0.1", peer.port(), "", 0, 1, 0, msg);
    ASSERT_NE(out, nullptr) << msg;
    const std::string bytes = command(100);
    ASSERT_EQ(out_write(out, bytes.data(), bytes.size(), msg), 0) << msg;
    EXPECT_EQ(out->fill, 100);
    EXPECT_TRUE(sentPieces(scratch).empty());
    ASSERT_EQ(out_flush(out, msg), 0) << msg;
    EXPECT_EQ(out->fill, 0);
    tcp_close(out->sock, msg);
    out_free(out);
    tcp_trace_sends(0);
    EXPECT_EQ(sentPieces(scratch), std::vector<int>{100});
    EXPECT_EQ(peer.received().at(0), bytes);
}

TEST(OutWrite, WholeChunksGoStraightThrough) {
    ScratchFolder scratch;
    CurrentDir inScratch(scratch.path());
    tcp_trace_sends(1);
    PeerStep hold;
    // The scripted reading stops at the first closing tag; holding the connection lets the peer
    // drain what is written after it.
    hold.hold = true;
    FakePeer peer({hold});
    char msg[TCP_MSG_SIZE] = "";
    OutConn* out = out_open("127.0.0.1", peer.port(), "", 0, 1, 0, msg);
    ASSERT_NE(out, nullptr) << msg;
    out->chunk = 16384; // whatever this machine's socket buffer is
    const std::string bytes = command(40000);
    ASSERT_EQ(out_write(out, bytes.data(), bytes.size(), msg), 0) << msg;
    // 40000 bytes are two chunks of 16384, sent at once, and 7232 left waiting.
    EXPECT_EQ(out->fill, 7232);
    EXPECT_EQ(sentPieces(scratch), (std::vector<int>{16384, 16384}));
    ASSERT_EQ(out_flush(out, msg), 0) << msg;
    EXPECT_EQ(sentPieces(scratch), (std::vector<int>{16384, 16384, 7232}));

    // With bytes waiting, a following write tops the buffer up to a chunk first.
    ASSERT_EQ(out_write(out, bytes.data(), 100, msg), 0);
    // The 100 waiting bytes take 16284 more to fill a chunk, which is sent; the last 100 stay
    // behind.
    ASSERT_EQ(out_write(out, bytes.data() + 100, 16384, msg), 0);
    EXPECT_EQ(out->fill, 100);
    EXPECT_EQ(sentPieces(scratch).back(), 16384);
    tcp_close(out->sock, msg);
    out_free(out);
    tcp_trace_sends(0);
    // Only the start is compared, since the peer's last read may also have caught bytes of the
    // later writes.
    const std::string& got = peer.received().at(0);
    EXPECT_TRUE(got.compare(0, bytes.size(), bytes) == 0) << got.size() << " bytes received";
}

TEST(OutOpen, FailureLeavesTheTransportsMessage) {
    char msg[TCP_MSG_SIZE] = "";
    EXPECT_EQ(out_open("127.0.0.1", refusingPort(), "", 0, 1, 0, msg), nullptr);
    EXPECT_STREQ(msg, "Server on 127.0.0.1 not running");
}
