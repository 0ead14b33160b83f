/*
 * Checks the allocation layer by what it writes: a body misuses or damages blocks under chosen
 * environment switches, and the complete log is compared with literal text. Bodies run in a
 * process of their own, so what they find out comes back through files and not through variables
 * or assertions. A body notes its addresses and answers, then the parent reads the files, replaces
 * what differs from run to run and compares. The files are appended to, so a test that runs
 * several cases has to remove them in between.
 */
#include "client/alloc.h"
#include "client/alloc_state.h"
#include "support_fixture.h"

#include <cstdint>
#include <cstring>
#include <regex>
#include <thread>

// The helpers agree on file names: logOf reads "log" and normalised reads "ptrs", both under
// path(). A body that wants its addresses replaced has to note them in path("ptrs").
class AllocTest : public SupportFixture {
protected:
    // Runs body in a fresh process with the switches given (and the messages going to the
    // log file); the log comes back with the process id cut, the start-up time as TIME and
    // every address body recorded as P1, P2 ….
    std::string logOf(std::vector<std::string> switches, const std::function<void()>& body,
                      int status = 0) {
        ::setenv("V_MALLOC_DBGFILE", path("log").c_str(), 1);
        // The switches are set in the parent before the process starts, so that the child finds
        // them in its environment, and they are cleared afterwards so that a later run in the same
        // test begins without them.
        for (const auto& name : switches)
            ::setenv(name.c_str(), "1", 1);
        // The status is what the process must end with; a body that is meant to be ended by the
        // library passes something other than 0.
        inFreshProcess(body, status);
        for (const auto& name : switches)
            ::unsetenv(name.c_str());
        ::unsetenv("V_MALLOC_DBGFILE");
        return normalised(readFile(path("log")));
    }

    std::string normalised(std::string text) {
        // Cuts a number and colon only at the very start of a line. The rows of a listing, such as
        // "     1:      2", begin with spaces and keep their numbers.
        text = std::regex_replace(text, std::regex("(^|\n)[0-9]+: "), "$1");
        text = std::regex_replace(text, std::regex("[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9:]{8}"), "TIME");
        std::istringstream pointers(readFile(path("ptrs")));
        std::string address;
        // The position in the file gives the number: the second address noted becomes P2 wherever
        // it occurs. An address noted twice keeps its first number, because by the second pass it
        // has already been replaced.
        for (int n = 1; std::getline(pointers, address); ++n)
            text = std::regex_replace(text, std::regex(address), "P" + std::to_string(n));
        return text;
    }

    // For bodies: notes an address so that the log can name it.
    static void note(const std::string& ptrs, const void* p) {
        // The format has to match the way the log prints an address, at least 8 lower-case hex
        // digits, or the replacement would not find it. A 64-bit address takes 16 digits, so with
        // the newline and the end mark 18 of the 32 bytes are used.
        char text[32];
        std::snprintf(text, sizeof text, "%08lx\n",
                      static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(p)));
        // The stream is closed at the end of the statement, so the line is in the file even if the
        // body then leaves through an exit call.
        std::ofstream(ptrs, std::ios::app) << text;
    }
    // Adds one line per call, so the order of the calls in a body is the order of the lines that
    // the test expects.
    static void answer(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::app) << text << "\n";
    }
};

TEST_F(AllocTest, DoubleReleaseIsCaught) {
    const std::string ptrs = path("ptrs");
    const auto releaseTwice = [ptrs] {
        void* p = lib_malloc(10, "cover.cpp", 12);
        // Keeps one allocation outstanding during both releases of p. A release with none pending
        // has a message of its own, which MisuseMessages covers.
        void* other = lib_malloc(4);
        note(ptrs, p);
        lib_free(p, "cover.cpp", 20);
        lib_free(p, "cover.cpp", 30);
        lib_free(other);
    };
    // Kept released blocks are listed with their release.
    EXPECT_EQ(logOf({"V_MALLOC_NOFREE", "V_MALLOC_CHKFREE"}, releaseTwice),
              "MALLOC interface initialized at TIME\n"
              "address P1: file cover.cpp: line 30: attempt to free already freed data\n"
              "     0:      1      12  P1  alloc at    12  cover.cpp\n"
              "             1                    freed at    20  cover.cpp\n");
    // A block given back to the system is known by its address alone.
    std::remove(ptrs.c_str());
    // The log is appended to as well; without this the second comparison would see the output of
    // both runs.
    std::remove(path("log").c_str());
    EXPECT_EQ(logOf({"V_MALLOC_CHKFREE"}, releaseTwice),
              "MALLOC interface initialized at TIME\n"
              "address P1: file cover.cpp: line 30: attempt to free already freed data\n");
}

// Releases an address in the middle of a static array. The bytes just before it belong to the
// array and are zero, so no state mark is found where a header would have it, and the report has
// no row for the block.
TEST_F(AllocTest, PointerFromElsewhereIsNotTouched) {
    const std::string ptrs = path("ptrs");
    const std::string log = logOf({"V_MALLOC_TRACE"}, [ptrs] {
        lib_malloc(4);
        static char foreign[64];
        note(ptrs, foreign + 32);
        lib_free(foreign + 32, "w.cpp", 8);
    });
    EXPECT_EQ(log, "MALLOC interface initialized at TIME\n"
                   "address P1: file w.cpp: line 8: corrupted data header\n");
}

TEST_F(AllocTest, CorruptedTrailerIsReportedByCheckAndRelease) {
    const std::string ptrs = path("ptrs");
    const std::string answers = path("answers");
    const std::string log = logOf({"V_MALLOC_CHAIN"}, [ptrs, answers] {
        auto* p = static_cast<char*>(lib_malloc(6, "page.cpp", 40));
        note(ptrs, p);
        // Bytes 6 and 7 are padding, and writing there would go unnoticed; the damage has to begin
        // at offset 8.
        std::memset(p + 8, 'X', 4); // the request rounds up to 8; the trailer follows
        char why[128];
        // The check returns the number of the first bad entry, here 1, and puts the reason into
        // the buffer. It writes nothing to the log, which begins with the report of the release.
        answer(answers, std::to_string(lib_alloc_check(why, sizeof why)) + " " + why);
        lib_free(p, "page.cpp", 41);
        answer(answers, lib_alloc_stats());
    });
    EXPECT_EQ(readFile(answers), "1 invalid trailer\n"
                                 "mallocs = 1  frees = 0  cur = 8  max = 8\n");
    // The refused release prints the block as entry 0, on its own, and V_MALLOC_CHAIN adds the
    // listing of the chain, where the same block is entry 1. A row gives entry, serial number,
    // size and address. The listing breaks off at the damaged block. The counters above still show
    // no release.
    EXPECT_EQ(log, "MALLOC interface initialized at TIME\n"
                   "address P1: file page.cpp: line 41: corrupted data trailer\n"
                   "     0:      1       8  P1  alloc at    40  page.cpp  *** TAIL CORRUPTED\n"
                   "=====================\n"
                   "number of entries: 1\n"
                   "     1:      1       8  P1  alloc at    40  page.cpp  *** TAIL CORRUPTED\n"
                   "*** break\n"
                   "=====================\n");
}

// Damages the first block and lets a later, harmless request find it, because V_MALLOC_CHKALLOC
// has the chain checked when memory is asked for.
TEST_F(AllocTest, CorruptedHeaderFailsTheCheckAtAllocation) {
    const std::string ptrs = path("ptrs");
    const std::string log = logOf({"V_MALLOC_CHKALLOC"}, [ptrs] {
        auto* p = static_cast<std::uint32_t*>(lib_malloc(16));
        note(ptrs, p);
        void* q = lib_malloc(4, "tag.cpp", 7);
        note(ptrs, q);
        // The state mark is the header's first word.
        auto* header = reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(p) -
                                                        sizeof(alloc_internal::BlockHeader));
        // The mark is kept and put back, so that the chain is whole again when the body ends.
        const std::uint32_t saved = *header;
        *header = 0;
        lib_malloc(4, "tag.cpp", 9);
        *header = saved;
    });
    EXPECT_EQ(log, "MALLOC interface initialized at TIME\n"
                   "address 00000000: file tag.cpp: line 9: check at malloc failed at entry 1: "
                   "invalid header\n");
}

TEST_F(AllocTest, MisuseMessages) {
    // One misuse with its switches and the text expected after the start-up line. An empty text
    // means that the misuse must pass without a message.
    struct Case {
        const char* name;
        std::vector<std::string> switches;
        std::function<void(const std::string& ptrs)> body;
        const char* expected;
    };
    const Case cases[] = {
        {"null release reported",
         {"V_MALLOC_NULLCHK"},
         [](const std::string&) {
             lib_malloc(4);
             lib_free(nullptr, "n.cpp", 3);
         },
         "address 00000000: file n.cpp: line 3: free called with NULL pointer\n"},
        {"null release ignored",
         {"V_MALLOC_CHKFREE"},
         [](const std::string&) {
             lib_malloc(4);
             lib_free(nullptr, "n.cpp", 3);
         },
         ""},
        {"size zero",
         {"V_MALLOC_TRACE"},
         [](const std::string&) {
             // An assertion in the child would not reach this process, so a wrong result ends the
             // child with status 2, which differs from the expected 0.
             if (lib_malloc(0, "z.cpp", 5) != nullptr)
                 ::_exit(2);
         },
         "address 00000000: file z.cpp: line 5: malloc called with size 0\n"},
        {"nothing pending",
         {"V_MALLOC_TRACE"},
         [](const std::string& ptrs) {
             // A valid address that did not come from lib_malloc. Nothing has been allocated in
             // this process, and that is what the message reports.
             static int x;
             note(ptrs, &x);
             lib_free(&x);
         },
         "address P1: free called with no mallocs pending\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ptrs = path("ptrs");
        std::remove(path("log").c_str());
        std::remove(ptrs.c_str());
        // The child's function holds a reference to the body, which is enough because logOf
        // returns only after the process has ended.
        const auto& body = c.body;
        const std::string log = logOf(c.switches, [&body, ptrs] { body(ptrs); });
        EXPECT_EQ(log, "MALLOC interface initialized at TIME\n" + std::string(c.expected));
    }
}

// Logs each call as it happens and then lists what is left. The sizes 10, 20 and 4 round up to 12,
// 20 and 4, so the peak is 36, and releasing the first block leaves 24.
TEST_F(AllocTest, DumpsEveryAllocationAndReleaseAndListsTheRest) {
    const std::string ptrs = path("ptrs");
    const std::string listing = path("listing");
    const std::string log = logOf({"V_MALLOC_DMPALLOC", "V_MALLOC_DMPFREE"}, [ptrs, listing] {
        void* a = lib_malloc(10, "s.cpp", 5);
        void* b = lib_malloc(20, "s.cpp", 6);
        void* c = lib_malloc(4);
        note(ptrs, a);
        note(ptrs, b);
        note(ptrs, c);
        // Exactly 20 bytes, to cover a full dump row of 16 and a rest of 4, which begins at hex
        // offset 10. The final newline, byte 0a, has to appear as a dot in the text column.
        std::memcpy(b, "ABCDEFGHIJKLMNOPQRS\n", 20);
        std::memcpy(c, "wxyz", 4);
        lib_free(a, "s.cpp", 7);
        std::FILE* out = std::fopen(listing.c_str(), "w");
        // The second argument turns the dump on. The last one sets the lowest serial number to be
        // listed: 2 gives blocks 2 and 3, while 3 in the next call leaves just block 3. The
        // heading still counts both blocks, and the row keeps its place in the whole chain.
        lib_alloc_list(out, 1, 0, 2);
        lib_alloc_list(out, 0, 0, 3);
        std::fclose(out);
        answer(listing, lib_alloc_stats());
    });
    EXPECT_EQ(log, "MALLOC interface initialized at TIME\n"
                   "alloc:\t     1\t    12\tP1  at     5  s.cpp\n"
                   "alloc:\t     2\t    20\tP2  at     6  s.cpp\n"
                   "alloc:\t     3\t     4\tP3\n"
                   "free:\t     1\t    12\tP1  at     7  s.cpp\n");
    EXPECT_EQ(normalised(readFile(listing)),
              "=====================\n"
              "number of entries: 2\n"
              "     1:      2      20  P2  alloc at     6  s.cpp\n"
              "      000000 41424344 45464748 494a4b4c 4d4e4f50 ABCDEFGHIJKLMNOP\n"
              "      000010 5152530a                            QRS.\n"
              "     2:      3       4  P3\n"
              "      000000 7778797a                            wxyz\n"
              "=====================\n"
              "=====================\n"
              "number of entries: 2\n"
              "     2:      3       4  P3\n"
              "=====================\n"
              "mallocs = 3  frees = 1  cur = 24  max = 36\n");
}

// Damages the header of the second block in one way after another, so that the number 2 in the
// answers proves that the check passed the first block and stopped at the right one.
TEST_F(AllocTest, ChainCheckNamesTheFirstBadBlock) {
    const std::string answers = path("answers");
    logOf({"V_MALLOC_TRACE"}, [answers] {
        using alloc_internal::BlockHeader;
        auto headerOf = [](void* p) {
            return reinterpret_cast<BlockHeader*>(static_cast<char*>(p) - sizeof(BlockHeader));
        };
        void* first = lib_malloc(8);
        void* second = lib_malloc(8);
        BlockHeader* h = headerOf(second);
        // A copy of the whole header, which repairs the damage to any of its fields in one
        // assignment.
        const BlockHeader saved = *h;
        // Each damage is made, checked and repaired in turn.
        const std::vector<std::function<void()>> damages = {
            [] {},
            [h] { h->state = 0; },
            [h] { h->trailer = nullptr; },
            [h] { *h->trailer = 0; },
            [h] { h->serial = 0; },
            [h] { h->serial = 3; },
            [&] { headerOf(first)->next = nullptr; },
        };
        // The first entry does nothing and shows that the chain is good to begin with. Serial
        // numbers 0 and 3 are refused because two allocations were made. Cutting the chain after
        // the first block leaves no bad block to name, so that answer is -1 with the counters: 2
        // outstanding, 1 in the chain.
        for (const auto& damage : damages) {
            damage();
            char why[128];
            const int result = lib_alloc_check(why, sizeof why);
            answer(answers, std::to_string(result) + " " + why);
            // The order matters: the saved header brings back the trailer pointer, which one
            // damage sets to null, and only then can the mark be written through it.
            headerOf(first)->next = h;
            *h = saved;
            *h->trailer = alloc_internal::kTrailerMark;
        }
        // Both releases succeed only if the repairs were complete; the counters end at 2 and 2,
        // with a peak of 8 + 8 = 16.
        lib_free(second);
        lib_free(first);
        answer(answers, lib_alloc_stats());
    });
    EXPECT_EQ(readFile(answers), "0 \n"
                                 "2 invalid header\n"
                                 "2 invalid trailer pointer\n"
                                 "2 invalid trailer\n"
                                 "2 invalid entry count 0\n"
                                 "2 invalid entry count 3\n"
                                 "-1 counters: malloc (2) free (0) outstanding (2) chain (1)\n"
                                 "mallocs = 2  frees = 2  cur = 0  max = 16\n");
}

// Releases an undamaged block while another is damaged. V_MALLOC_CHKFREE checks the chain first
// and finds p, and V_MALLOC_ABORT makes that report end the process with status 1. Were the
// release to return, the body would end with 0 and the status would not match.
TEST_F(AllocTest, CheckAtReleaseAndTheAbortSwitch) {
    const std::string log = logOf(
        {"V_MALLOC_CHKFREE", "V_MALLOC_ABORT"},
        [] {
            auto* p = static_cast<char*>(lib_malloc(4, "a.cpp", 1));
            void* q = lib_malloc(4, "a.cpp", 2);
            p[4] = 0; // into p's trailer
            lib_free(q, "a.cpp", 3);
            ::_exit(0); // not reached: the report ends the program
        },
        1);
    // Looks for the one message that matters and leaves the rest of the log open.
    EXPECT_NE(log.find("file a.cpp: line 3: check at free failed at entry 1: invalid trailer\n"),
              std::string::npos)
        << log;
}

// Leaves one block unreleased and ends through std::exit, since _exit would skip the handlers. The
// totals come first, then V_MALLOC_CHAIN adds the listing; 30 bytes are counted as 32.
TEST_F(AllocTest, ExitReportListsWhatIsLeft) {
    const std::string ptrs = path("ptrs");
    const std::string log = logOf({"V_MALLOC_ATEXIT", "V_MALLOC_CHAIN"}, [ptrs] {
        note(ptrs, lib_malloc(30, "left.cpp", 99));
        std::exit(0); // through the exit handlers
    });
    EXPECT_EQ(log, "MALLOC interface initialized at TIME\n"
                   "mallocs = 1  frees = 0  cur = 32  max = 32\n"
                   "=====================\n"
                   "number of entries: 1\n"
                   "     1:      1      32  P1  alloc at    99  left.cpp\n"
                   "=====================\n");
}

// Asks for a listing before anything was allocated: the frame and the count are still printed. The
// stream stays open after the call, so the caller closes it.
TEST_F(AllocTest, EmptyListing) {
    const std::string listing = path("listing");
    logOf({"V_MALLOC_TRACE"}, [listing] {
        std::FILE* out = std::fopen(listing.c_str(), "w");
        lib_alloc_list(out, 0, 0, 0);
        std::fclose(out);
    });
    EXPECT_EQ(readFile(listing), "=====================\n"
                                 "number of entries: 0\n"
                                 "no blocks allocated\n"
                                 "=====================\n");
}

// Four threads with 300 pairs each make 1200 allocations and as many releases, of 1 to 40 bytes.
// V_MALLOC_CHKALLOC walks the chain at each allocation, so a link seen half changed would leave a
// message in the log.
TEST_F(AllocTest, ThreadsShareTheChainUnderTheLock) {
    const std::string answers = path("answers");
    logOf({"V_MALLOC_CHKALLOC"}, [answers] {
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([] {
                for (int i = 0; i < 300; ++i)
                    lib_free(lib_malloc(static_cast<std::size_t>(1 + i % 40)));
            });
        for (auto& thread : threads)
            thread.join();
        char why[128];
        answer(answers, std::to_string(lib_alloc_check(why, sizeof why)) + " " + lib_alloc_stats());
    });
    // The comparison stops before the peak, which depends on how the threads happen to overlap.
    const std::string expected = "0 mallocs = 1200  frees = 1200  cur = 0  max = ";
    EXPECT_EQ(readFile(answers).substr(0, expected.size()), expected);
    // One start-up line and nothing else: the threads together start the interface once, and no
    // check failed.
    EXPECT_EQ(normalised(readFile(path("log"))), "MALLOC interface initialized at TIME\n");
}

TEST_F(AllocTest, WithoutStandardErrorMessagesGoToTheTrace) {
    const std::string out = path("trace");
    ::setenv("V_MALLOC_NOSTDERR", "1", 1);
    ::setenv("V_NO_THREADS", "1", 1);
    ::setenv("TARN_DEBUG_TRACE", "1", 1);
    // Standard error is captured inside the child, before the first call into the library, so the
    // start-up line is caught too. The text then has to go through a file to reach the parent.
    inFreshProcess([out] {
        ::testing::internal::CaptureStderr();
        // A request for 0 bytes gives null, and releasing that adds no line because this test does
        // not set V_MALLOC_NULLCHK.
        lib_free(lib_malloc(0, "z.cpp", 1));
        writeFile(out, ::testing::internal::GetCapturedStderr());
    });
    // The trace puts its own prefix before each line and ends it with a carriage return and a
    // newline, unlike the log file, so logOf's clean-up does not fit here.
    EXPECT_EQ(
        std::regex_replace(std::regex_replace(readFile(out), std::regex("T *[0-9]+: [0-9]+: "), ""),
                           std::regex("[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9:]{8}"), "TIME"),
        "MALLOC interface initialized at TIME\r\n"
        "address 00000000: file z.cpp: line 1: malloc called with size 0\r\n");
}

// Damages a block of 4 bytes and tries to release it. Without V_MALLOC_CHAIN the report has just
// the row of the block itself. How much the row shows depends on the damage: with the mark gone it
// leaves out where the block was allocated, with a moved trailer pointer it still says so.
TEST_F(AllocTest, ReleaseOfADamagedBlockIsRefused) {
    using alloc_internal::BlockHeader;
    struct Case {
        const char* name;
        std::function<void(BlockHeader*)> damage;
        const char* expected;
    };
    const Case cases[] = {
        {"header mark overwritten", [](BlockHeader* h) { h->state = 0; },
         "address P1: file d.cpp: line 6: corrupted data header\n"
         "     0:      1       4  P1  *** HEAD CORRUPTED\n"},
        {"trailer pointer moved", [](BlockHeader* h) { ++h->trailer; },
         "address P1: file d.cpp: line 6: corrupted trailer pointer\n"
         "     0:      1       4  P1  alloc at     5  d.cpp  *** TAIL PTR CORRUPTED\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ptrs = path("ptrs");
        const std::string answers = path("answers");
        // The three files are appended to and must go before each case; an old address would
        // otherwise take the name P1.
        std::remove(path("log").c_str());
        std::remove(ptrs.c_str());
        std::remove(answers.c_str());
        const auto& damage = c.damage;
        const std::string log = logOf({"V_MALLOC_TRACE"}, [&damage, ptrs, answers] {
            void* p = lib_malloc(4, "d.cpp", 5);
            note(ptrs, p);
            // The header lies directly before the address that lib_malloc returned.
            damage(reinterpret_cast<BlockHeader*>(static_cast<char*>(p) - sizeof(BlockHeader)));
            lib_free(p, "d.cpp", 6);
            answer(answers, lib_alloc_stats()); // the block is still counted as live
        });
        EXPECT_EQ(log, "MALLOC interface initialized at TIME\n" + std::string(c.expected));
        EXPECT_EQ(readFile(answers), "mallocs = 1  frees = 0  cur = 4  max = 4\n");
    }
}

// Changes the layer's own counters and chain head, for disagreements that damage to a single block
// cannot produce. No entry is at fault, so the result is -1.
TEST_F(AllocTest, CountersThatDisagreeWithTheChainFailTheCheck) {
    const std::string answers = path("answers");
    logOf({"V_MALLOC_TRACE"}, [answers] {
        alloc_internal::AllocState& s = alloc_internal::state();
        void* p = lib_malloc(8);
        auto checked = [&] {
            char why[128];
            const int result = lib_alloc_check(why, sizeof why);
            answer(answers, std::to_string(result) + " " + why);
        };
        // One allocation against two releases. It is set back before the next step, so that each
        // answer has one cause.
        s.frees = 2;
        checked();
        s.frees = 0;
        // The head is kept so that the chain can be joined again. The third answer, 0, shows that
        // both changes were undone, and the release needs that too.
        auto* head = s.live.head;
        s.live.head = nullptr;
        checked();
        s.live.head = head;
        checked();
        lib_free(p);
    });
    EXPECT_EQ(readFile(answers), "-1 malloc count (1) < free count (2)\n"
                                 "-1 empty chain with malloc count = 1\n"
                                 "0 \n");
}

// Sets how many bytes of a block the listing dumps: 3 shows ABC out of the 8, while 0 and -1 show
// the whole block. The variable is set here and not through logOf, which gives its switches the
// value 1.
TEST_F(AllocTest, DumpSwitchSetsHowMuchOfEachBlockIsListed) {
    struct Case {
        const char* value;
        const char* dumpLine;
    };
    const Case cases[] = {
        {"3", "      000000 414243                              ABC\n"},
        {"0", "      000000 41424344 45464748                   ABCDEFGH\n"},
        {"-1", "      000000 41424344 45464748                   ABCDEFGH\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string ptrs = path("ptrs");
        std::remove(path("log").c_str());
        std::remove(ptrs.c_str());
        ::setenv("V_MALLOC_DUMP", c.value, 1);
        const std::string log = logOf({"V_MALLOC_ATEXIT", "V_MALLOC_CHAIN"}, [ptrs] {
            void* p = lib_malloc(8, "d.cpp", 1);
            note(ptrs, p);
            std::memcpy(p, "ABCDEFGH", 8);
            // The report is printed on the way out, so the block is left unreleased and its bytes
            // are still there to be dumped.
            std::exit(0);
        });
        ::unsetenv("V_MALLOC_DUMP");
        EXPECT_EQ(log, "MALLOC interface initialized at TIME\n"
                       "mallocs = 1  frees = 0  cur = 8  max = 8\n"
                       "=====================\n"
                       "number of entries: 1\n"
                       "     1:      1       8  P1  alloc at     1  d.cpp\n" +
                           std::string(c.dumpLine) + "=====================\n");
    }
}

// Puts a line into the log before the process starts and expects it to be still there, ahead of
// the new ones. Its "42: " is cut like any process number. The release of null is the first call
// into the library here and is enough to start it.
TEST_F(AllocTest, MessagesAreAppendedToTheDebugFile) {
    writeFile(path("log"), "42: from an earlier run\n");
    EXPECT_EQ(logOf({"V_MALLOC_NULLCHK"}, [] { lib_free(nullptr); }),
              "from an earlier run\n"
              "MALLOC interface initialized at TIME\n"
              "address 00000000: free called with NULL pointer\n");
}

TEST_F(AllocTest, DebugFileThatCannotBeOpenedLeavesTheMessagesToTheTrace) {
    const std::string out = path("trace");
    ::setenv("V_MALLOC_NULLCHK", "1", 1);
    ::setenv("TARN_DEBUG_TRACE", "1", 1);
    // The variable is set by hand for each name, because logOf would put its own usable path
    // there. The directory "missing" is not created by this test, so opening a file in it fails.
    for (const std::string& file : {std::string(), path("missing/log")}) {
        SCOPED_TRACE(file);
        ::setenv("V_MALLOC_DBGFILE", file.c_str(), 1);
        inFreshProcess([out] {
            ::testing::internal::CaptureStderr();
            lib_free(nullptr);
            writeFile(out, ::testing::internal::GetCapturedStderr());
        });
        // Nothing is lost when the file cannot be opened: the start-up line and the message both
        // arrive in the trace, with its line ends.
        EXPECT_EQ(std::regex_replace(
                      std::regex_replace(readFile(out), std::regex("T *[0-9]+: [0-9]+: "), ""),
                      std::regex("[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9:]{8}"), "TIME"),
                  "MALLOC interface initialized at TIME\r\n"
                  "address 00000000: free called with NULL pointer\r\n");
    }
    ::unsetenv("V_MALLOC_DBGFILE");
    ::unsetenv("V_MALLOC_NULLCHK");
}
