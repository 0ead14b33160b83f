// tarn-faxd against hostile clients that have not logged in: stalled and slow
// connections, commands that cost more than their size, files sent without a session,
// password guessing. Each case is one way the server was once taken down.
#include "client/obj_ptr.h"
#include "faxd_client.h"

#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <string>
#include <thread>
#include <vector>

using namespace faxdtest;

namespace {

// Sockets that connect, send a beginning and then say nothing more.
struct StalledClients {
    StalledClients(int port, int count, const std::string& beginning) {
        for (int i = 0; i < count; ++i) {
            int fd = connectTo(port);
            if (fd >= 0)
                ::send(fd, beginning.data(), beginning.size(), MSG_NOSIGNAL);
            fds.push_back(fd);
        }
    }
    ~StalledClients() {
        for (int fd : fds)
            if (fd >= 0)
                ::close(fd);
    }
    std::vector<int> fds;
};

// Stores a page of that name without images for the client.
bool putPage(Client& client, const char* name) {
    obj_ptr page(obj_create("obj-cvrinfo"));
    obj_set_str(page.get(), "cvrname", name);
    obj_set_str(page.get(), "pglength", "letter");
    return req_putcvr(client.conn(), page.get()) == 0;
}

// A command is answered while more stalled connections than workers are open: reading
// holds no worker. (Once every worker waited out each one's 30 s first.)
TEST(FaxdAttack, StalledConnectionsDelayNoCommand) {
    FaxdProcess server;
    ASSERT_TRUE(server.start({"--workers", "4"}));
    StalledClients stalled(server.port(), 40, "<obj-cmdrsp>");
    StalledClients silent(server.port(), 8, "");
    Client client(server, server.scratchRoot() + "/client"); // gives up after 5 s
    EXPECT_EQ(client.login("demo", "demo"), 0) << client.error();
    EXPECT_EQ(req_noop(client.conn()), 0) << client.error();
}

// A client that keeps its command coming a byte at a time is closed at the read time-out,
// counted from its connection, however often it sends (once every byte renewed its time,
// and each such client held a worker); others are served meanwhile.
TEST(FaxdAttack, TricklingClientsAreClosedAtTheReadTimeOut) {
    using Clock = std::chrono::steady_clock;
    FaxdProcess server;
    ASSERT_TRUE(server.start({"--workers", "2", "--read-timeout", "2"}));
    constexpr int tricklers = 8;
    std::vector<double> openFor(tricklers, -1); // seconds until the server closed it
    std::latch trickling(tricklers);
    std::vector<std::thread> threads;
    for (int i = 0; i < tricklers; ++i)
        threads.emplace_back([&, i] {
            const int fd = connectTo(server.port());
            const auto connected = Clock::now();
            ::send(fd, "<obj-cmdrsp>", 12, MSG_NOSIGNAL);
            trickling.count_down();
            while (Clock::now() - connected < std::chrono::seconds(6)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                char byte = ' ';
                if (::send(fd, &byte, 1, MSG_NOSIGNAL) != 1 ||
                    ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0) {
                    openFor[std::size_t(i)] =
                        std::chrono::duration<double>(Clock::now() - connected).count();
                    break;
                }
            }
            ::close(fd);
        });
    trickling.wait(); // the client comes after every trickler has begun its command
    Client client(server, server.scratchRoot() + "/client");
    EXPECT_EQ(client.login("demo", "demo"), 0) << client.error();
    EXPECT_EQ(req_noop(client.conn()), 0) << client.error();
    for (std::thread& thread : threads)
        thread.join();
    for (double seconds : openFor) {
        EXPECT_GE(seconds, 1.9) << "closed before its time";
        EXPECT_LT(seconds, 3.5) << "kept open past its time (-1: never closed)";
    }
    EXPECT_NE(server.log().find(" - - 0 timed out"), std::string::npos) << server.log();
}

// At the connection cap the incomplete connection idle longest is closed to make room.
TEST(FaxdAttack, ConnectionCapDropsTheIdlestIncompleteConnection) {
    FaxdProcess server;
    ASSERT_TRUE(server.start({"--max-connections", "4"}));
    StalledClients oldest(server.port(), 1, "<obj-cmdrsp>");
    ::usleep(200 * 1000);
    StalledClients newer(server.port(), 3, "<obj-cmdrsp>");
    Client client(server, server.scratchRoot() + "/client");
    EXPECT_EQ(client.login("demo", "demo"), 0) << client.error();
    char byte;
    EXPECT_EQ(::recv(oldest.fds[0], &byte, 1, 0), 0) << "the idlest connection was closed";
    EXPECT_NE(server.log().find("dropped (connection cap)"), std::string::npos) << server.log();
}

// Clients that come back as fast as they are closed do not push out one that has just
// connected and not yet sent its command: the newcomers wait to be taken until it has had
// a moment (once it was closed unanswered, the idlest as soon as it came).
TEST(FaxdAttack, ConnectionCapSparesAClientThatHasJustConnected) {
    FaxdProcess server;
    ASSERT_TRUE(server.start({"--max-connections", "4"}));
    StalledClients older(server.port(), 3, "<obj-cmdrsp>");
    ::usleep(300 * 1000);
    const int fd = connectTo(server.port());
    StalledClients newer(server.port(), 5, "<obj-cmdrsp>");
    const auto dropped = [&] {
        std::size_t count = 0;
        const std::string log = server.log();
        const std::string drop = "dropped (connection cap)";
        for (std::size_t at = log.find(drop); at != std::string::npos; at = log.find(drop, at + 1))
            ++count;
        return count;
    };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (dropped() < 3 && std::chrono::steady_clock::now() < giveUp)
        ::usleep(1000);
    const std::string noop =
        "<obj-cmdrsp><cmdtype>cmd-noop</cmdtype><iscmd>true</iscmd></obj-cmdrsp>";
    const std::string answer = exchangeOn(fd, noop);
    EXPECT_NE(answer.find("</obj-cmdrsp>"), std::string::npos) << "closed unanswered\n"
                                                               << server.log();
}

// Out of descriptors, the server neither spins on the clients it cannot take (once a
// whole core, and a noop went unanswered for 90 s) nor lets stalled connections shut out
// a command, even when they come back as fast as they are closed: the idlest make room,
// and the workers keep descriptors for their files.
TEST(FaxdAttack, RunningOutOfDescriptorsShutsOutNoCommand) {
    FaxdProcess server;
    server.setDescriptorLimit(40);
    ASSERT_TRUE(server.start({"--workers", "4"}));
    Client client(server, server.scratchRoot() + "/client"); // gives up after 5 s
    ASSERT_EQ(client.login("demo", "demo"), 0) << client.error();
    ASSERT_TRUE(putPage(client, "Memo")) << client.error();

    StalledClients stalled(server.port(), 60, "<obj-cmdrsp>");
    ASSERT_TRUE(server.waitForLog(" accept: out of descriptors (limit 40)")) << server.log();
    const long ticksBefore = cpuTicks(server.pid());
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cores =
        double(cpuTicks(server.pid()) - ticksBefore) / double(::sysconf(_SC_CLK_TCK)) / seconds;
    EXPECT_LT(cores, 0.5) << "of one core while out of descriptors";

    std::atomic<bool> done{false};
    std::thread returning([&] {
        stallConnections(server.port(), 60, "<obj-cmdrsp>", done, std::chrono::milliseconds(5));
    });
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(req_noop(client.conn()), 0) << client.error();
        EXPECT_NE(obj_ptr(req_getcvr(client.conn(), "Memo")), nullptr) << client.error();
    }
    done = true;
    returning.join();
    const std::string log = server.log();
    EXPECT_NE(log.find(" descriptors: the limit of 40 leaves room for "), std::string::npos) << log;
    EXPECT_NE(log.find(" accept: out of descriptors (limit 40)"), std::string::npos) << log;
    EXPECT_NE(log.find(" dropped (out of descriptors)"), std::string::npos) << log;
}

// Shapes that once cost minutes of CPU or gigabytes of memory (64 MiB of elements once
// peaked at 6.5 GB) get an error answer; the soak holds the server's memory to its figure
// under them.
TEST(FaxdAttack, CostlyCommandsGetAnErrorAnswer) {
    FaxdProcess server;
    ASSERT_TRUE(server.start());
    std::string attributes = "<obj-cmdrsp";
    for (int i = 0; i < 80000; ++i)
        attributes += " a" + std::to_string(i) + "=\"\"";
    attributes += "><cmdtype>cmd-noop</cmdtype></obj-cmdrsp>";
    std::string elements = "<obj-cmdrsp>";
    elements.reserve(64u << 20);
    while (elements.size() < (64u << 20) - 16)
        elements += "<a/>";
    struct Case {
        const char* name;
        std::string bytes;
        const char* result;
    } cases[] = {
        {"80 000 attributes", attributes, "<result>20</result>"},
        {"64 MiB of elements", elements, "<result>47</result>"},
        {"a 10 MB attribute value",
         "<obj-cmdrsp v=\"" + std::string(10'000'000, 'x') + "\"><cmdtype>cmd-noop</cmdtype>",
         "<result>20</result>"},
    };
    for (const Case& c : cases) {
        std::string answer = exchangeRaw(server.port(), c.bytes);
        EXPECT_NE(answer.find(c.result), std::string::npos)
            << c.name << ": " << answer.substr(0, 300);
    }
}

// Before anyone has logged in, a command's parse stays small: 20 connections each holding
// 1.36 MB of tiny elements once took the server to 1.27 GB. Past 64 KiB a command must
// come from a live session: one naming another session is refused as its worker would
// refuse it, one naming none as too large.
TEST(FaxdAttack, CommandsStaySmallUntilTheirCredentialsCheckOut) {
    FaxdProcess server;
    ASSERT_TRUE(server.start());
    std::string tiny;
    for (int i = 0; i < 340000; ++i)
        tiny += "<a/>";
    struct Case {
        const char* name;
        std::string beginning;
        const char* result;
        const char* text;
    } cases[] = {
        {"no session", "<obj-cmdrsp><cmdtype>cmd-login</cmdtype>", "<result>47</result>",
         "command holds more than 65536 bytes of elements before its sender has logged in"},
        {"a session that is not live",
         "<obj-cmdrsp><clientid>demo</clientid><sessionid>7</sessionid><cmdtype>cmd-noop"
         "</cmdtype>",
         "<result>12</result>", "Not logged in"},
    };
    for (const Case& c : cases) {
        // The answer comes before the rest of the command, which never does.
        std::string answer = exchangeRaw(server.port(), c.beginning + "<objptr>" + tiny);
        EXPECT_NE(answer.find(c.result), std::string::npos) << c.name << ": " << answer;
        EXPECT_NE(answer.find(c.text), std::string::npos) << c.name << ": " << answer;
    }

    // A logged-in client's command of that size is read and answered.
    Client client(server, server.scratchRoot() + "/client");
    ASSERT_EQ(client.login("demo", "demo"), 0) << client.error();
    std::string answer = exchangeRaw(
        server.port(),
        rawCommand(client, "cmd-noop", "<obj-reqlst>" + tiny.substr(0, 40000) + "</obj-reqlst>"));
    EXPECT_NE(answer.find("<result>0</result>"), std::string::npos) << answer.substr(0, 300);
}

// The memory of all incomplete commands together is bounded (a setting): a command that
// would take more is told the server is busy, and taken once the others have gone.
TEST(FaxdAttack, IncompleteCommandsTogetherHoldBoundedMemory) {
    FaxdProcess server;
    ASSERT_TRUE(server.start({"--pending-memory", "8388608"}));
    Client client(server, server.scratchRoot() + "/client");
    ASSERT_EQ(client.login("demo", "demo"), 0) << client.error();
    std::string elements; // some 5 MiB as the parse holds them
    for (int i = 0; i < 15000; ++i)
        elements += "<a/>";
    const std::string command =
        rawCommand(client, "cmd-noop", "<obj-reqlst>" + elements + "</obj-reqlst>");
    const std::string beginning = command.substr(0, command.size() - 40);
    auto holder = std::make_unique<StalledClients>(server.port(), 1, beginning);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string answer = exchangeRaw(server.port(), command);
    EXPECT_NE(answer.find("<result>67</result>"), std::string::npos) << answer.substr(0, 300);
    EXPECT_NE(answer.find("Server is busy: the commands being received hold all the memory it "
                          "gives them"),
              std::string::npos)
        << answer.substr(0, 300);
    holder.reset();
    // The holder's command, cut off, is refused as malformed (result 20); once that is
    // logged the server has let go of it and of its memory.
    ASSERT_TRUE(server.waitForLog(" - - 20 answered")) << server.log();
    answer = exchangeRaw(server.port(), command);
    EXPECT_NE(answer.find("<result>0</result>"), std::string::npos) << answer.substr(0, 300);
}

// Declared lengths allocate nothing: sixteen stalled 64 MiB blocks once held 1 GB (the
// soak holds the server's memory to its figure under them), and a login is still served.
TEST(FaxdAttack, DeclaredLengthsCostNoMemory) {
    FaxdProcess server;
    ASSERT_TRUE(server.start());
    StalledClients blocks(server.port(), 16, "<obj-cmdrsp><a content-length=\"67108864\">x");
    Client client(server, server.scratchRoot() + "/client");
    EXPECT_EQ(client.login("demo", "demo"), 0) << client.error(); // all of it has been read
}

// A file in a command without a session is refused when it starts: nothing is written,
// and the answer comes at once, before the rest of the command.
TEST(FaxdAttack, FilesWithoutASessionAreNeverWritten) {
    FaxdProcess server;
    ASSERT_TRUE(server.start());
    std::string start = "<obj-cmdrsp><clientid>demo</clientid><sessionid>1</sessionid>"
                        "<cmdtype>cmd-putcvr</cmdtype><objptr><obj-cvrinfo><bitmaps><obj-bitmap>"
                        "<pathname filename=\"fill.tif\">" +
                        std::string(4096, 'x');
    std::string answer = exchangeRaw(server.port(), start); // the rest never comes
    EXPECT_NE(answer.find("<result>12</result>"), std::string::npos) << answer;
    EXPECT_NE(answer.find("Not logged in"), std::string::npos) << answer;
    for (const auto& entry : fs::recursive_directory_iterator(server.dataDir() + "/tmp"))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

// Password guessing is slowed down after five failures, without holding a worker: other
// clients are served meanwhile.
TEST(FaxdAttack, FailedLoginsAreAnsweredLater) {
    FaxdProcess server;
    ASSERT_TRUE(server.start({"--workers", "1"}));
    Client guesser(server, server.scratchRoot() + "/guesser");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(guesser.login("demo", "guess"), -1);
    std::thread slowed([&] {
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(guesser.login("demo", "guess"), -1);
        EXPECT_EQ(guesser.result(), 8) << guesser.error();
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    });
    ::usleep(100 * 1000);
    Client other(server, server.scratchRoot() + "/other");
    EXPECT_EQ(req_noop(other.conn()), 0) << other.error();
    EXPECT_NE(server.log().find(" demo cmd-login 8 answered"), std::string::npos);
    slowed.join();
}

// A flood of password guesses costs few password checks (some 40 ms of CPU and 16 MiB
// each, once one for every guess, 16 at once): while the client id or peer waits out a
// failure, a guess is refused unchecked, and only a few checks run at once, so that
// another user is served meanwhile.
TEST(FaxdAttack, LoginFloodsCostFewPasswordChecks) {
    FaxdProcess server({{"demo", "demo"}, {"alice", "secret"}});
    ASSERT_TRUE(server.start());
    Client client(server, server.scratchRoot() + "/client"); // gives up after 5 s
    ASSERT_EQ(client.login("alice", "secret"), 0) << client.error();
    ASSERT_TRUE(putPage(client, "Memo")) << client.error();

    std::atomic<bool> done{false};
    std::vector<std::thread> guessers;
    for (int i = 0; i < 64; ++i)
        guessers.emplace_back([&] { guessLogins(server.port(), done); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(req_noop(client.conn()), 0) << client.error();
        EXPECT_NE(obj_ptr(req_getcvr(client.conn(), "Memo")), nullptr) << client.error();
    }
    done = true;
    for (std::thread& guesser : guessers)
        guesser.join();
    server.stop(); // the answers still waiting are logged on the way out

    const std::string log = server.log();
    auto lines = [&](const std::string& text) {
        std::size_t count = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    };
    const std::size_t checked = lines(" demo cmd-login 8 "), refused = lines(" demo cmd-login 12 ");
    EXPECT_LT(checked, 20u);
    EXPECT_GT(refused, 100u);
}

} // namespace
