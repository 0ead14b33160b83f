// tarn-faxd under load and attack at once, for SOAK_SECONDS (default 20): 32 clients log
// in, list, store, fetch (checking every byte) and delete pages while attackers send the
// commands that once took the server down, those of a logged-in attacker among them.
// Reports the legitimate latencies and the server's memory and CPU; every legitimate
// command must succeed and every page stay whole. scripts/soak-faxd runs it alone, for a
// minute unless told otherwise.
#include "client/cmd.h"
#include "client/enums.h"
#include "client/lst.h"
#include "faxd_client.h"
#include "kit/imaging/MonoBitmap.h"
#include "kit/imaging/SECTiff.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

using namespace faxdtest;

namespace {

using Clock = std::chrono::steady_clock;

// Each of these is a thread with its own connection and its own page, Soak0 to Soak31. All log in
// as demo, so only the differing page names keep one thread's put or delete from touching what
// another is fetching.
constexpr int legitimateClients = 32;
constexpr int imagesPerPage = 5;

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int soakSeconds() {
    const char* text = std::getenv("SOAK_SECONDS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : 20;
}

// Takes a copy because it sorts. The index is p times the size, cut to a whole number and held to
// the last element: of five values p 0.5 picks index 2, while p 1 gives 5 and is held to 4, the
// maximum. No values give 0.
double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

TEST(FaxdSoak, LegitimateClientsAreServedWhileAttacked) {
    FaxdProcess server({{"demo", "demo"}, {"mallory", "mallory"}});
    ASSERT_TRUE(server.start());
    const std::string images = server.scratchRoot() + "/images";
    fs::create_directories(images);
    std::mt19937 random(19);
    std::vector<std::string> imagePaths;
    for (int i = 0; i < imagesPerPage; ++i) {
        CMonoBitmap bitmap(640, 640); // noise: some 50 KiB in any encoding
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 640; ++x)
                bitmap.setBlack(x, y, random() & 1);
        imagePaths.push_back(images + "/Soak-Image" + std::to_string(i + 1) + ".tif");
        ASSERT_TRUE(SECTiff().saveBilevel(bitmap, QString::fromStdString(imagePaths.back())));
    }

    std::atomic<bool> done{false};
    std::mutex mutex;
    std::vector<double> noops, gets;
    std::vector<std::string> failures;
    std::atomic<long> commands{0};
    std::atomic<int> loggedIn{
        0}; // legitimate clients past their login, which the guessers wait for
    auto failed = [&](const std::string& what) {
        std::lock_guard lock(mutex);
        failures.push_back(what);
    };

    std::vector<std::thread> threads;
    for (int c = 0; c < legitimateClients; ++c) {
        threads.emplace_back([&, c] {
            Client client(server, server.scratchRoot() + "/client" + std::to_string(c));
            // As long as the designer waits: a legitimate command fails only when the
            // designer's user would see it fail; the percentiles tell how long they waited.
            obj_set_word(client.conn(), "timeout", CMD_DEFAULT_TIMEOUT);
            const bool in = client.login("demo", "demo") == 0;
            ++loggedIn;
            if (!in)
                return failed("login: " + client.error());
            const std::string name = "Soak" + std::to_string(c);
            obj_ptr cover(obj_create("obj-cvrinfo"));
            obj_set_str(cover.get(), "cvrname", name.c_str());
            obj_set_str(cover.get(), "pglength", "letter");
            obj_t* bitmaps = nullptr;
            for (int i = 0; i < imagesPerPage; ++i) {
                obj_t* entry = obj_create("obj-bitmap");
                obj_set_word(entry, "tagid", i + 1);
                obj_set_str(entry, "pathname", imagePaths[std::size_t(i)].c_str());
                obj_set_word(entry, "top", 200 * i);
                obj_set_word(entry, "width", 320);
                obj_set_word(entry, "height", 200);
                bitmaps = lst_append(bitmaps, lst_node(entry));
            }
            obj_set_ref(cover.get(), "bitmaps", bitmaps);
            std::vector<double> myNoops, myGets;
            for (int round = 0; !done; ++round) {
                auto start = Clock::now();
                if (req_noop(client.conn()) != 0)
                    failed("noop: " + client.error());
                myNoops.push_back(millisecondsSince(start));
                if (!obj_ptr(req_reslist(client.conn(), LST_COVERS, nullptr, nullptr)))
                    failed("list: " + client.error());
                if (req_putcvr(client.conn(), cover.get()) != 0)
                    failed("put: " + client.error());
                start = Clock::now();
                obj_ptr got(req_getcvr(client.conn(), name.c_str()));
                myGets.push_back(millisecondsSince(start));
                if (!got) {
                    failed("get: " + client.error());
                } else {
                    int i = 0;
                    for (obj_t* node = obj_get_ref(got.get(), "bitmaps"); node;
                         node = lst_next(node), ++i)
                        if (i >= imagesPerPage ||
                            fileBytes(obj_get_str(lst_element(node), "pathname")) !=
                                fileBytes(imagePaths[std::size_t(i)]))
                            failed("get: image " + std::to_string(i + 1) + " differs");
                    if (i != imagesPerPage)
                        failed("get: " + std::to_string(i) + " images");
                }
                if (round % 4 == 3 && req_delcvr(client.conn(), name.c_str()) != 0)
                    failed("delete: " + client.error());
                commands += round % 4 == 3 ? 5 : 4;
            }
            std::lock_guard lock(mutex);
            noops.insert(noops.end(), myNoops.begin(), myNoops.end());
            gets.insert(gets.end(), myGets.begin(), myGets.end());
        });
    }

    const int port = server.port();
    std::string manyAttributes = "<obj-cmdrsp";
    for (int i = 0; i < 80000; ++i)
        manyAttributes += " a" + std::to_string(i) + "=\"\"";
    manyAttributes += "><cmdtype>cmd-noop</cmdtype></obj-cmdrsp>";
    std::string manyElements = "<obj-cmdrsp>";
    for (int i = 0; i < 200000; ++i)
        manyElements += "<a/>";
    const std::string hugeAttribute = "<obj-cmdrsp v=\"" + std::string(10'000'000, 'x') + "\">";
    const std::string unauthenticatedFile =
        "<obj-cmdrsp><clientid>demo</clientid><sessionid>1</sessionid><cmdtype>cmd-putcvr"
        "</cmdtype><objptr><obj-cvrinfo><bitmaps><obj-bitmap><pathname filename=\"f.tif\">" +
        std::string(1 << 20, 'x');
    for (const std::string* attack : {&std::as_const(manyAttributes), &std::as_const(manyElements),
                                      &hugeAttribute, &unauthenticatedFile})
        threads.emplace_back([&, attack] {
            while (!done)
                exchangeRaw(port, *attack);
        });
    threads.emplace_back([&] { stallConnections(port, 64, "<obj-cmdrsp>", done); });
    // A logged-in attacker: pages without end, one image named 400 times, previews of a
    // huge tiled image and of one file named 40 times, and commands of tiny elements left
    // incomplete.
    Client mallory(server, server.scratchRoot() + "/mallory");
    Client malloryPages(server, server.scratchRoot() + "/mallory-pages");
    ASSERT_EQ(mallory.login("mallory", "mallory"), 0) << mallory.error();
    ASSERT_EQ(malloryPages.login("mallory", "mallory"), 0) << malloryPages.error();
    // Password guesses that do not wait for their answers, once the legitimate clients
    // have logged in (the guesses slow down every login of their client id and peer).
    while (loggedIn < legitimateClients)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (int i = 0; i < 16; ++i)
        threads.emplace_back([&] { guessLogins(port, done); });
    const std::string hugeTiled = images + "/Huge.tif";
    ASSERT_TRUE(writeHugeTiledImage(hugeTiled));
    threads.emplace_back([&] {
        for (int n = 0; !done; ++n) {
            obj_ptr cover(pageNaming("Flood" + std::to_string(n), {}));
            req_putcvr(malloryPages.conn(), cover.get());
        }
    });
    threads.emplace_back([&] {
        obj_ptr many(pageNaming("Many", std::vector<std::string>(400, imagePaths[0])));
        obj_ptr huge(pageNaming("Huge", {hugeTiled}));
        obj_ptr copies(pageNaming("Copies", std::vector<std::string>(40, imagePaths[1])));
        obj_ptr envelope(obj_create("obj-env"));
        while (!done) {
            req_putcvr(mallory.conn(), many.get());
            // Both are refused; their answers are dropped unread.
            const obj_ptr hugeAnswer(req_image(mallory.conn(), envelope.get(), huge.get()));
            const obj_ptr copiesAnswer(req_image(mallory.conn(), envelope.get(), copies.get()));
        }
    });
    std::string tinyElements;
    for (int i = 0; i < 100000; ++i)
        tinyElements += "<a/>";
    std::string heldIncomplete = rawCommand(mallory, "cmd-noop", "<obj-reqlst>" + tinyElements);
    heldIncomplete.resize(heldIncomplete.size() - std::strlen("</objptr></obj-cmdrsp>"));
    threads.emplace_back([&] { stallConnections(port, 16, heldIncomplete, done); });
    threads.emplace_back(
        [&] { stallConnections(port, 16, "<obj-cmdrsp><a content-length=\"67108864\">x", done); });

    const long ticksBefore = cpuTicks(server.pid());
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(soakSeconds()));
    done = true;
    for (std::thread& thread : threads)
        thread.join();
    const double seconds = millisecondsSince(start) / 1000;
    const double cpu =
        double(cpuTicks(server.pid()) - ticksBefore) / double(::sysconf(_SC_CLK_TCK));
    const long rssMax = peakResidentKiB(server.pid());

    std::printf("soak: %.0f s, %ld legitimate commands, %zu failed\n"
                "soak: noop p50 %.1f ms, p99 %.1f ms, max %.1f ms (%zu)\n"
                "soak: getcvr of %d images p50 %.1f ms, p99 %.1f ms, max %.1f ms (%zu)\n"
                "soak: server RSS at most %.0f MB, CPU %.0f%% of one core\n",
                seconds, commands.load(), failures.size(), percentile(noops, 0.5),
                percentile(noops, 0.99), percentile(noops, 1), noops.size(), imagesPerPage,
                percentile(gets, 0.5), percentile(gets, 0.99), percentile(gets, 1), gets.size(),
                double(rssMax) / 1024, 100 * cpu / seconds);
    for (std::size_t i = 0; i < failures.size() && i < 10; ++i)
        ADD_FAILURE() << failures[i];
    EXPECT_TRUE(failures.empty());
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps freed memory in quarantine: the budget holds for real builds.
    EXPECT_LT(rssMax, 512 * 1024);
#endif
}

} // namespace
